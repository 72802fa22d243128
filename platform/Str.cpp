#include "platform/Str.h"

#include "platform/DecimalDigits.h"
#include "platform/LocaleSymbols.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace platform {

QString decimalSeparator()
{
    // Formatting 0.5 and taking the character after the leading zero (cached per locale).
    return localeSymbols().decimal;
}

QString doubleToText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (v == 0)
        return QStringLiteral("0");

    // 15 significant digits give the digits and the exponent.
    const detail::DecimalDigits d = detail::toDigits15(v);
    const QString& sep = localeSymbols().decimal;
    const int exponent = d.point - 1;

    QChar buf[48];
    int n = 0;
    auto put = [&](char c) { buf[n++] = QLatin1Char(c); };
    auto putSep = [&] {
        for (QChar c : sep)
            buf[n++] = c;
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
    return QString(buf, n);
}

std::optional<double> parseNumber(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;

    if (t.size() > 2 && t[0] == QLatin1Char('&')) {
        const QChar kind = t[1].toUpper();
        bool ok = false;
        long long v = 0;
        if (kind == QLatin1Char('H'))
            v = t.mid(2).toLongLong(&ok, 16);
        else if (kind == QLatin1Char('O'))
            v = t.mid(2).toLongLong(&ok, 8);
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
