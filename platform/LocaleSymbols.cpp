#include "platform/LocaleSymbols.h"

#include <QRegularExpression>

#include <memory>

namespace platform {
namespace {

// The first character of a locale format that is neither a field letter nor a quote
// nor invisible: the right-to-left marks that some locales write around their
// separators ("d\u200F/M\u200F/yyyy") show nothing, so the separator is the next one.
QString separatorOf(const QString& format, QLatin1Char fallback)
{
    for (QChar c : format) {
        if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace() && c.category() != QChar::Other_Format)
            return QString(c);
    }
    return QString(fallback);
}

std::unique_ptr<LocaleSymbols> build(const QLocale& loc)
{
    auto s = std::make_unique<LocaleSymbols>();
    s->locale = loc;
    // The separator as the locale gives it, whole: a character cut from a formatted
    // number would be half of a digit where the locale writes digits outside the
    // basic plane (Chakma, Adlam).
    s->decimal = loc.decimalPoint();
    if (s->decimal.isEmpty())
        s->decimal = QStringLiteral(".");
    s->group = loc.groupSeparator();
    s->shortDateFormat = loc.dateFormat(QLocale::ShortFormat);
    s->longDateFormat = loc.dateFormat(QLocale::LongFormat);
    s->longTimeFormat = longTimeWithoutZone(loc.timeFormat(QLocale::LongFormat));
    s->dateSeparator = separatorOf(s->shortDateFormat, QLatin1Char('/'));
    s->timeSeparator = separatorOf(loc.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    s->am = loc.amText();
    s->pm = loc.pmText();
    for (int m = 1; m <= 12; ++m) {
        s->monthShort[m] = loc.monthName(m, QLocale::ShortFormat);
        s->monthLong[m] = loc.monthName(m, QLocale::LongFormat);
    }
    for (int d = 1; d <= 7; ++d) {
        const int qtDay = d == 1 ? 7 : d - 1; // Qt counts Monday as 1
        s->dayShort[d] = loc.dayName(qtDay, QLocale::ShortFormat);
        s->dayLong[d] = loc.dayName(qtDay, QLocale::LongFormat);
    }
    return s;
}

} // namespace

QString longTimeWithoutZone(QString format)
{
    // The zone with the brackets some locales write around it ("H:mm:ss (t)"), else
    // alone, and the comma some write before it ("HH:mm:ss, t"), which would be left
    // dangling at the end.
    static const QRegularExpression zone(QStringLiteral("[\\s,]*(\\(\\s*t+\\s*\\)|\\[\\s*t+\\s*\\]|\\bt+\\b)\\s*"));
    format.replace(zone, QStringLiteral(" "));
    return format.trimmed();
}

const LocaleSymbols& localeSymbols()
{
    thread_local std::unique_ptr<LocaleSymbols> cached;
    const QLocale current;
    if (!cached || cached->locale != current)
        cached = build(current);
    return *cached;
}

} // namespace platform
