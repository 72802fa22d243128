#include "platform/Str.h"

#include "platform/DecimalDigits.h"
#include "platform/LocaleSymbols.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <type_traits>

namespace platform {

QString decimalSeparator()
{
    // Cached per locale.
    return localeSymbols().decimal;
}

namespace {

// Writes v with at most `digits` significant digits, no trailing zeros and no
// grouping; exponent form when the decimal exponent is below -4 or `digits` or more.
QString realToText(double v, int digits)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (v == 0)
        return QStringLiteral("0");

    // The scientific form rounded to `digits` significant digits gives the digits
    // and the exponent (after rounding, so 999999999999999.9 becomes 1E+15).
    // std::to_chars ignores the C library's locale, which the application object
    // sets from the environment.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    const QString s = QString::fromLatin1(buf, int(res.ptr - buf));
    const int ePos = s.indexOf(QLatin1Char('e'));
    const int exponent = s.mid(ePos + 1).toInt();
    QString mant = s.left(ePos);
    const bool negative = mant.startsWith(QLatin1Char('-'));
    if (negative)
        mant.remove(0, 1);
    QString all = mant.left(1) + mant.mid(2); // the digits without the point
    while (all.size() > 1 && all.endsWith(QLatin1Char('0')))
        all.chop(1);

    const QString& sep = localeSymbols().decimal;
    QString out;
    if (exponent < -4 || exponent >= digits) {
        out = all.left(1);
        if (all.size() > 1)
            out += sep + all.mid(1);
        out += QLatin1Char('E');
        out += exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
        out += QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
    } else if (exponent < 0) {
        out = QStringLiteral("0") + sep + QString(-exponent - 1, QLatin1Char('0')) + all;
    } else {
        const int intDigits = exponent + 1;
        if (all.size() <= intDigits)
            out = all + QString(intDigits - all.size(), QLatin1Char('0'));
        else
            out = all.left(intDigits) + sep + all.mid(intDigits);
    }
    return negative ? QStringLiteral("-") + out : out;
}

bool isRadixDigit(QChar c, int base)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0' < base;
    if (base == 16)
        return (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    return false;
}

// The hot path: exact 15-digit decimal conversion without intermediate strings.
// Writes the default text of v into buf as characters of type Ch (QChar or UTF-8
// bytes), with the decimal separator given as a run of such characters; returns the
// count written (at most 27 plus the separator's length).
template <class Ch>
int writeDoubleText(double v, const Ch* sep, int sepLen, Ch* buf)
{
    int n = 0;
    auto put = [&](char c) {
        if constexpr (std::is_same_v<Ch, QChar>)
            buf[n++] = QLatin1Char(c);
        else
            buf[n++] = c;
    };
    auto putText = [&](const char* t) {
        while (*t)
            put(*t++);
    };
    if (std::isnan(v)) {
        putText("NaN");
        return n;
    }
    if (std::isinf(v)) {
        putText(v < 0 ? "-Inf" : "Inf");
        return n;
    }
    if (v == 0) {
        put('0');
        return n;
    }

    // 15 significant digits give the digits and the exponent.
    const detail::DecimalDigits d = detail::toDigits15(v);
    const int exponent = d.point - 1;
    auto putSep = [&] {
        for (int i = 0; i < sepLen; ++i)
            buf[n++] = sep[i];
    };
    if (d.negative)
        put('-');
    if (exponent < -4 || exponent >= 15) {
        put(d.digits[0]);
        if (d.count > 1) {
            putSep();
            for (int i = 1; i < d.count; ++i)
                put(d.digits[i]);
        }
        put('E');
        put(exponent < 0 ? '-' : '+');
        const int e = std::abs(exponent);
        if (e >= 100)
            put(char('0' + e / 100));
        put(char('0' + (e / 10) % 10));
        put(char('0' + e % 10));
    } else if (exponent < 0) {
        put('0');
        putSep();
        for (int i = 0; i < -exponent - 1; ++i)
            put('0');
        for (int i = 0; i < d.count; ++i)
            put(d.digits[i]);
    } else {
        for (int i = 0; i < d.point; ++i)
            put(i < d.count ? d.digits[i] : '0');
        if (d.count > d.point) {
            putSep();
            for (int i = d.point; i < d.count; ++i)
                put(d.digits[i]);
        }
    }
    return n;
}

} // namespace

QString doubleToText(double v)
{
    const QString& sep = localeSymbols().decimal;
    QChar buf[48];
    const int n = writeDoubleText(v, sep.constData(), int(sep.size()), buf);
    return QString(buf, n);
}

int doubleToUtf8(double v, const QByteArray& separator, char* out)
{
    return writeDoubleText(v, separator.constData(), int(separator.size()), out);
}

QString singleToText(float v)
{
    return realToText(double(v), 7);
}

std::optional<double> parseNumber(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;

    if (t.size() > 2 && t[0] == QLatin1Char('&')) {
        const QChar kind = t[1].toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base == 0)
            return std::nullopt;
        // Digits only: no sign and no blanks after the prefix.
        const QString body = t.mid(2);
        for (const QChar c : body) {
            if (!isRadixDigit(c, base))
                return std::nullopt;
        }
        bool ok = false;
        const long long v = body.toLongLong(&ok, base);
        if (!ok)
            return std::nullopt;
        return double(v);
    }

    const QLocale loc;
    const QString dec = decimalSeparator();
    const QString group = loc.groupSeparator();

    // Normalise to the C form: digits, one '.', an exponent with 'e'.
    QByteArray c;
    int i = 0;
    const int n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        c += char(t[i].toLatin1());
        ++i;
        while (i < n && t[i].isSpace())
            ++i;
    }
    int digits = 0;
    bool seenDec = false;
    for (; i < n; ++i) {
        const QChar ch = t[i];
        if (ch.isDigit() && ch.unicode() < 128) {
            c += char(ch.toLatin1());
            ++digits;
        } else if (!seenDec && t.mid(i, dec.size()) == dec) {
            c += '.';
            seenDec = true;
            i += dec.size() - 1;
        } else if (!seenDec && !group.isEmpty() && digits > 0 && t.mid(i, group.size()) == group) {
            i += group.size() - 1;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E') || t[i] == QLatin1Char('d') || t[i] == QLatin1Char('D'))) {
        QByteArray e = "e";
        int j = i + 1;
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-')))
            e += char(t[j++].toLatin1());
        int ed = 0;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128) {
            e += char(t[j++].toLatin1());
            ++ed;
        }
        if (ed == 0)
            return std::nullopt;
        c += e;
        i = j;
    }
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double v = c.toDouble(&ok); // independent of the C library's locale
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace platform
