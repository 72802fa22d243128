#include "platform/Str.h"

#include <QLocale>

#include <cmath>
#include <cstdio>

namespace platform {

QString decimalSeparator()
{
    // Formatting 0.5 and taking the character after the leading zero.
    QString s = QLocale().toString(0.5, 'f', 1);
    return s.size() >= 2 ? s.mid(1, 1) : QStringLiteral(".");
}

QString doubleToText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (v == 0)
        return QStringLiteral("0");

    // 15 significant digits in scientific form give the digits and the exponent.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    QString s = QString::fromLatin1(buf);
    const int ePos = s.indexOf(QLatin1Char('e'));
    int exponent = s.mid(ePos + 1).toInt();
    QString mant = s.left(ePos);
    const bool negative = mant.startsWith(QLatin1Char('-'));
    if (negative)
        mant.remove(0, 1);
    QString digits = mant.left(1) + mant.mid(2); // 15 digits, no point
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    const QString sep = decimalSeparator();
    QString out;
    if (exponent < -4 || exponent >= 15) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += sep + digits.mid(1);
        out += QLatin1Char('E');
        out += exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
        out += QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
    } else if (exponent < 0) {
        out = QStringLiteral("0") + sep + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else {
        const int intDigits = exponent + 1;
        if (digits.size() <= intDigits) {
            out = digits + QString(intDigits - digits.size(), QLatin1Char('0'));
        } else {
            out = digits.left(intDigits) + sep + digits.mid(intDigits);
        }
    }
    return negative ? QStringLiteral("-") + out : out;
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
