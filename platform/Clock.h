#pragma once
// The clock, replaceable in tests, and the default text of a date-time value.

#include <QDateTime>
#include <QString>
#include <functional>

namespace platform {

// Current local date and time (the injected clock when one is set).
QDateTime now();
// Seconds since midnight, with fractions (for throttling and pauses).
double secondsSinceMidnight();
// Replaces the clock; an empty function restores the system clock.
void setClock(std::function<QDateTime()> clock);

// The default conversion of a date-time value to text: the locale's short date, a
// blank and its long time; the date alone at exactly midnight, the time alone on
// day zero (30 December 1899).
QString dateTimeText(const QDateTime& dt);
QString dateTimeText(double oleDate);

} // namespace platform
