#include "platform/LocaleSymbols.h"

#include <QRegularExpression>

#include <memory>

namespace platform {
namespace {

// The first character of a locale format that is neither a field letter nor a quote.
QString separatorOf(const QString& format, QLatin1Char fallback)
{
    for (QChar c : format) {
        if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace())
            return QString(c);
    }
    return QString(fallback);
}

std::unique_ptr<LocaleSymbols> build(const QLocale& loc)
{
    auto s = std::make_unique<LocaleSymbols>();
    s->locale = loc;
    const QString half = loc.toString(0.5, 'f', 1);
    s->decimal = half.size() >= 2 ? half.mid(1, 1) : QStringLiteral(".");
    s->group = loc.groupSeparator();
    s->shortDateFormat = loc.dateFormat(QLocale::ShortFormat);
    s->longDateFormat = loc.dateFormat(QLocale::LongFormat);
    // The long time without a time-zone name.
    QString lt = loc.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    lt.replace(zone, QString());
    s->longTimeFormat = lt.trimmed();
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

const LocaleSymbols& localeSymbols()
{
    thread_local std::unique_ptr<LocaleSymbols> cached;
    const QLocale current;
    if (!cached || cached->locale != current)
        cached = build(current);
    return *cached;
}

} // namespace platform
