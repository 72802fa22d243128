#pragma once
// Decimal digits of a double as the runtime's number-to-text conversions see it:
// the value taken to 15 significant digits, then rounded to a count of decimals
// with halves away from zero. Internal to the platform layer's number texts.

namespace platform::detail {

struct DecimalDigits {
    // Significant digits ('0'..'9'), no leading or trailing zeros; count 0 means zero.
    char digits[24] = {};
    int count = 0;
    // Digits before the decimal point: the value is 0.d1d2d3... × 10^point.
    int point = 0;
    bool negative = false;

    bool isZero() const { return count == 0; }
    // Digit at a position counted from the decimal point: 0 is the first digit after
    // it, -1 the units digit, -2 the tens and so on.
    char at(int pos) const
    {
        const int i = point + pos;
        return (i >= 0 && i < count) ? digits[i] : '0';
    }
    // Digits after the decimal point up to the last non-zero one.
    int decimalsUsed() const { return count > point ? count - point : 0; }
};

// The 15 significant digits of a finite value (correctly rounded from its binary value).
DecimalDigits toDigits15(double v);

// Rounds to the given count of decimals, halves away from zero.
void roundToDecimals(DecimalDigits& d, int decimals);

} // namespace platform::detail
