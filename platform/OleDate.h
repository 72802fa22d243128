#pragma once
// OLE Automation dates: days since midnight of 30 December 1899 as a double, the
// fraction giving the time of day. For negative values the whole part counts the
// days back and the fraction still runs forward within that day
// (-1.25 is 29 December 1899, 06:00).

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform {

constexpr double OleDateMin = -657434.0;          // 1 January 100
constexpr double OleDateMax = 2958465.99999999;   // 31 December 9999, end of day

struct OleParts {
    QDate date;
    int hour = 0, minute = 0, second = 0;
    int millisecond = 0;
};

// Splits an OLE date into calendar parts. With roundToSeconds the time is rounded
// to the nearest whole second (carrying into the next day), as text conversion does.
// A value outside OleDateMin..OleDateMax (or not finite) raises error 6 (overflow).
OleParts oleToParts(double ole, bool roundToSeconds);
QDateTime oleToDateTime(double ole);
double dateTimeToOle(const QDateTime& dt);
double dateToOle(const QDate& d);
double timeToOle(int hour, int minute, int second, int millisecond = 0);
bool oleInRange(double ole);

} // namespace platform
