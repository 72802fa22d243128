#pragma once
// Numbers as text the way the runtime's default conversions write and read them.

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// The locale's decimal separator ("." or "," in most locales), as a whole string.
QString decimalSeparator();

// The default text of a double: at most 15 significant digits, no trailing zeros,
// no grouping, the locale's decimal separator; exponent form ("1E-05", "1.79E+308")
// when the decimal exponent is below -4 or 15 or more.
QString doubleToText(double v);

// The same text as UTF-8 bytes into out (room for 28 bytes plus the separator),
// with the separator given as UTF-8 (decimalSeparator().toUtf8(), taken once by a
// caller that writes many numbers). Returns the count of bytes written.
int doubleToUtf8(double v, const QByteArray& separator, char* out);

// The default text of a single-precision value: the same form with at most 7
// significant digits, and exponent form from 1E+07.
QString singleToText(float v);

// Numeric text in the locale: blanks around, a sign, digits with the locale's
// grouping, its decimal separator, an exponent (E or D), or &H / &O forms.
// Returns nothing when the text is not a number.
std::optional<double> parseNumber(const QString& text);

} // namespace platform
