#include "platform/OleDate.h"

#include "platform/RuntimeError.h"

#include <cmath>

namespace platform {
namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
}

bool oleInRange(double ole)
{
    return std::isfinite(ole) && ole >= OleDateMin && ole <= OleDateMax;
}

OleParts oleToParts(double ole, bool roundToSeconds)
{
    // Outside the calendar (NaN, infinite, beyond 31 December 9999) there is nothing
    // to split: the conversion overflows, as the runtime's date conversions do.
    if (!oleInRange(ole))
        throw RuntimeError(err::Overflow);
    OleParts p;
    double days = std::trunc(ole);
    double frac = std::fabs(ole - days);
    // Rounding to seconds works on the exact fraction: rounding to milliseconds first
    // would carry 0.4996 s up to the next second.
    long long ms = roundToSeconds ? llround(frac * 86400.0) * 1000LL : llround(frac * kMsPerDay);
    long long dayCarry = ms / 86400000LL;
    ms %= 86400000LL;
    // A carry moves forward in time: for negative dates the day number grows toward zero
    // while the time-of-day wraps, so one day forward is +1 in either case.
    long long dayNum = static_cast<long long>(days) + dayCarry;
    p.date = kEpoch.addDays(dayNum);
    p.hour = int(ms / 3600000LL);
    p.minute = int((ms / 60000LL) % 60);
    p.second = int((ms / 1000LL) % 60);
    p.millisecond = int(ms % 1000LL);
    return p;
}

QDateTime oleToDateTime(double ole)
{
    OleParts p = oleToParts(ole, false);
    return QDateTime(p.date, QTime(p.hour, p.minute, p.second, p.millisecond));
}

double dateToOle(const QDate& d)
{
    return double(kEpoch.daysTo(d));
}

double timeToOle(int hour, int minute, int second, int millisecond)
{
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / kMsPerDay;
}

double dateTimeToOle(const QDateTime& dt)
{
    double days = dateToOle(dt.date());
    QTime t = dt.time();
    double f = timeToOle(t.hour(), t.minute(), t.second(), t.msec());
    // Before the epoch the fraction is added away from zero.
    return days < 0 ? days - f : days + f;
}

} // namespace platform
