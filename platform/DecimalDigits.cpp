#include "platform/DecimalDigits.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace platform::detail {

namespace {

using u128 = unsigned __int128;

constexpr u128 pow10u128(int n)
{
    u128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

constexpr std::uint64_t kLow15 = 100000000000000ULL;   // 10^14
constexpr std::uint64_t kHigh15 = 1000000000000000ULL; // 10^15

// The 15 significant digits of a in [1e-7, 1e15) as a whole number q (10^14 <= q < 10^15)
// and the decimal exponent k of the leading digit, with exact integer arithmetic: a is
// m * 2^e with a 53-bit m, so q = m * 10^(14-k) / 2^-e rounded, halves to even, the same
// rounding as the correctly rounded conversion to text.
bool fastDigits15(double a, std::uint64_t& q, int& k)
{
    if (!(a >= 1e-7 && a < 1e15))
        return false;
    static constexpr u128 kPow10[] = {
        pow10u128(0), pow10u128(1), pow10u128(2), pow10u128(3), pow10u128(4), pow10u128(5),
        pow10u128(6), pow10u128(7), pow10u128(8), pow10u128(9), pow10u128(10), pow10u128(11),
        pow10u128(12), pow10u128(13), pow10u128(14), pow10u128(15), pow10u128(16), pow10u128(17),
        pow10u128(18), pow10u128(19), pow10u128(20), pow10u128(21), pow10u128(22)};
    // A normal double: a = m / 2^shift with the 53-bit significand m.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
    const int biased = int(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int shift = 1075 - biased; // >= 3 in this range
    const int exp2 = biased - 1022;  // a = mant * 2^exp2 with 0.5 <= mant < 1
    // log10 of a lies in [(exp2 - 1) * log10(2), exp2 * log10(2)): k is this or one more.
    k = int(std::floor((exp2 - 1) * 0.30102999566398120));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int p = 14 - k;
        if (p < 0 || p > 22 || shift <= 0 || shift >= 127)
            return false;
        const u128 n = u128(m) * kPow10[p];
        u128 r = n >> shift;
        const u128 rem = n - (r << shift);
        const u128 half = u128(1) << (shift - 1);
        if (rem > half || (rem == half && (r & 1)))
            ++r;
        if (r >= kHigh15) {
            ++k;
            continue;
        }
        if (r < kLow15) {
            --k;
            continue;
        }
        q = std::uint64_t(r);
        return true;
    }
    return false;
}

} // namespace

DecimalDigits toDigits15(double v)
{
    DecimalDigits d;
    d.negative = std::signbit(v) && v != 0;
    const double a = std::fabs(v);
    if (a == 0 || !std::isfinite(a))
        return d;
    std::uint64_t q = 0;
    int k = 0;
    if (fastDigits15(a, q, k)) {
        // Two digits at a time from the end.
        static constexpr char kPairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        for (int i = 13; i >= 1; i -= 2) {
            const unsigned pair = unsigned(q % 100);
            q /= 100;
            d.digits[i] = kPairs[2 * pair];
            d.digits[i + 1] = kPairs[2 * pair + 1];
        }
        d.digits[0] = char('0' + q);
        int n = 15;
        while (n > 0 && d.digits[n - 1] == '0')
            --n;
        d.count = n;
        d.point = k + 1;
        return d;
    }
    // "d.dddddddddddddde±x": one digit, the point, 14 digits, the exponent.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    const char* p = buf;
    d.digits[0] = *p++;
    ++p; // point
    int n = 1;
    while (p < res.ptr && *p != 'e')
        d.digits[n++] = *p++;
    ++p; // 'e'
    const bool negExp = *p == '-';
    ++p;
    int exponent = 0;
    while (p < res.ptr)
        exponent = exponent * 10 + (*p++ - '0');
    if (negExp)
        exponent = -exponent;
    while (n > 0 && d.digits[n - 1] == '0')
        --n;
    d.count = n;
    d.point = exponent + 1;
    return d;
}

void roundToDecimals(DecimalDigits& d, int decimals)
{
    if (d.count == 0)
        return;
    const int keep = d.point + decimals; // digits that stay
    if (keep >= d.count)
        return;
    if (keep < 0) {
        d.count = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            --i;
        if (i < 0) {
            // All nines (or nothing kept): the value becomes 1 in the next place up.
            d.digits[0] = '1';
            d.count = 1;
            d.point += 1;
            return;
        }
        d.digits[i] += 1;
        d.count = i + 1;
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
}

} // namespace platform::detail
