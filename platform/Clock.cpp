/*
 * Serves the current time through one replaceable function and turns date-time values into the
 * locale's default text. now() asks that function on every call, and secondsSinceMidnight() goes
 * through now(), so both follow a clock given to setClock().
 */
#include "platform/Clock.h"

#include "platform/LocaleSymbols.h"
#include "platform/OleDate.h"

#include <QLocale>

namespace platform {
namespace {
std::function<QDateTime()>& clockFn()
{
    static std::function<QDateTime()> fn;
    return fn;
}

QString shortDate(const QDate& d)
{
    return QLocale().toString(d, QLocale::ShortFormat);
}

// The locale's long time without a time-zone name.
QString longTime(const QTime& t)
{
    const LocaleSymbols& loc = localeSymbols();
    return loc.locale.toString(t, loc.longTimeFormat);
}
} // namespace

QDateTime now()
{
    return clockFn() ? clockFn()() : QDateTime::currentDateTime();
}

double secondsSinceMidnight()
{
    return now().time().msecsSinceStartOfDay() / 1000.0;
}

void setClock(std::function<QDateTime()> clock)
{
    clockFn() = std::move(clock);
}

QString dateTimeText(const QDateTime& dt)
{
    const QTime t = dt.time();
    // Milliseconds are dropped before the midnight test, so 00:00:00.400 counts as midnight and
    // gives the date alone.
    const QTime whole(t.hour(), t.minute(), t.second());
    if (whole == QTime(0, 0))
        return shortDate(dt.date());
    return shortDate(dt.date()) + QLatin1Char(' ') + longTime(whole);
}

QString dateTimeText(double oleDate)
{
    const OleParts p = oleToParts(oleDate, true);
    const QTime t(p.hour, p.minute, p.second);
    // Day zero is tested before midnight, so the value 0.0 gives a time of zero hours, not a date.
    if (p.date == QDate(1899, 12, 30))
        return longTime(t);
    if (t == QTime(0, 0))
        return shortDate(p.date);
    return shortDate(p.date) + QLatin1Char(' ') + longTime(t);
}

} // namespace platform
