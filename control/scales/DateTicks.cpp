#include "scales/DateTicks.h"

#include "platform/Format.h"
#include "scales/Ticks.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace Orvane4_4 {

namespace {

// The mean length of a month of the Gregorian calendar, in days.
constexpr double kDaysPerMonth = 365.2425 / 12;
// The widest step a scale takes, in days: as wide as the drawable dates.
constexpr double kWidestStepDays = 5000 * 366.0;

const QDate& oleOrigin()
{
    static const QDate origin(1899, 12, 30);
    return origin;
}

// The day whose midnight-to-midnight span holds the value on the scale (the days
// before the origin run from their midnight at the more negative whole number).
QDate dayOf(double v)
{
    return oleOrigin().addDays(std::int64_t(std::floor(v)));
}

double oleOf(const QDate& d)
{
    return double(oleOrigin().daysTo(d));
}

// The first of the month counted as month m from the first month of year 0; a date
// outside what QDate keeps is invalid.
QDate monthStart(std::int64_t m)
{
    const std::int64_t year = m >= 0 ? m / 12 : -((-m + 11) / 12);
    const int month = int(m - year * 12) + 1;
    if (year == 0 || year < -9999 || year > 9999)
        return {};
    return QDate(int(year), month, 1);
}

std::int64_t monthIndex(const QDate& d)
{
    return std::int64_t(d.year()) * 12 + d.month() - 1;
}

// The finest field of the labels, counting "fff" as milliseconds past the seconds.
enum class Unit { None, Year, Quarter, Month, Day, Hour, Minute, Second, Millisecond };

Unit finestUnit(const QString& pattern)
{
    if (pattern.contains(QLatin1String("fff")))
        return Unit::Millisecond;
    switch (platform::finestDateField(pattern)) {
    case platform::DateField::None: return Unit::None;
    case platform::DateField::Year: return Unit::Year;
    case platform::DateField::Quarter: return Unit::Quarter;
    case platform::DateField::Month: return Unit::Month;
    case platform::DateField::Weekday: case platform::DateField::Day: return Unit::Day;
    case platform::DateField::Hour: return Unit::Hour;
    case platform::DateField::Minute: return Unit::Minute;
    case platform::DateField::Second: return Unit::Second;
    }
    return Unit::None;
}

// The length of a unit of a day or shorter, in seconds.
double unitSeconds(Unit u)
{
    switch (u) {
    case Unit::Millisecond: return 0.001;
    case Unit::Second: return 1;
    case Unit::Minute: return 60;
    case Unit::Hour: return 3600;
    default: return kSecondsPerDay;
    }
}

// Whether step is a whole number of units of the given length.
bool wholeUnits(double step, double unit)
{
    const double n = step / unit;
    return n >= 1 - 1e-9 && std::fabs(n - std::round(n)) <= 1e-6 * n;
}

// Steps of a day or shorter, in seconds, each a whole number of every unit it is as
// long as.
constexpr double kClockSteps[] = {0.001, 0.002, 0.005, 0.01, 0.02,  0.05,  0.1,   0.2,   0.5,   1,
                                  2,     5,     10,    15,   30,    60,    120,   300,   600,   900,
                                  1800,  3600,  7200,  10800, 21600, 43200, 86400, 2 * 86400, 7 * 86400, 14 * 86400};

// A step of whole seconds (or a part of one), or of whole months from the first of one.
struct DateStep {
    double seconds = 0;
    int months = 0;
    double days() const { return months > 0 ? months * kDaysPerMonth : seconds / kSecondsPerDay; }
};

// The cycle the labels of a pattern repeat in, by its coarsest field: a year for a month
// or a quarter, a month for a day of the month, a week for a weekday, a day for hours,
// an hour for minutes, a minute for seconds; none (0) for a pattern that shows a year.
DateStep cycleOf(platform::DateField coarsest)
{
    switch (coarsest) {
    case platform::DateField::Quarter: case platform::DateField::Month: return {0, 12};
    case platform::DateField::Weekday: return {7 * kSecondsPerDay, 0};
    case platform::DateField::Day: return {0, 1};
    case platform::DateField::Hour: return {kSecondsPerDay, 0};
    case platform::DateField::Minute: return {3600, 0};
    case platform::DateField::Second: return {60, 0};
    default: return {};
    }
}

// Whether a step of the given days is a whole number of the cycle's: exactly for a cycle
// of seconds, within three days for one of months, whose length varies by as much.
bool wholeCycles(double days, const DateStep& cycle)
{
    if (cycle.months == 0)
        return cycle.seconds > 0 && wholeUnits(days, cycle.days());
    const double n = std::round(days / cycle.days());
    return n >= 1 && std::fabs(days - n * cycle.days()) < 3;
}

// The steps the labels of a unit can take, finest first: those of the clock that are a
// whole number of the unit, then 1, 2, 3 and 6 months (3 and 6 for quarters), then
// 1, 2, 5, 10, 20, 50, ... years, up to the width of the drawable days. Where the
// labels repeat in a cycle, no step is a whole number of cycles, so that neighbouring
// labels differ: the steps shorter than the cycle, then odd numbers of half cycles
// (3, 5, 11, 21, 51, 101, ...), whose labels alternate between two values. Such a step
// of weeks or of days of the month (half a week, half a month) is cut down to whole
// days, so that its ticks stay on midnight; it still lies days away from any whole
// number of cycles.
std::vector<DateStep> makeSteps(Unit u, const DateStep& cycle)
{
    const double cycleDays = cycle.days();
    std::vector<DateStep> steps;
    if (u >= Unit::Day) {
        for (const double seconds : kClockSteps)
            if (seconds >= unitSeconds(u) && wholeUnits(seconds, unitSeconds(u))
                && (cycleDays == 0 || seconds / kSecondsPerDay < cycleDays))
                steps.push_back({seconds, 0});
    }
    for (const int m : {1, 2, 3, 6})
        if ((u >= Unit::Month || (u == Unit::Quarter && m % 3 == 0)) && (cycleDays == 0 || m < cycle.months))
            steps.push_back({0, m});
    if (cycleDays > 0) {
        const double half = cycleDays / 2;
        for (double tens = 1; half * tens <= kWidestStepDays; tens *= 10)
            for (const double f : {1.0, 2.0, 5.0}) {
                const double n = f * tens;
                const double odd = std::fmod(n, 2) == 0 ? n + 1 : n;
                if (odd <= 1)
                    continue;
                if (cycle.months > 0 && cycle.months % 2 == 0) {
                    steps.push_back({0, int(odd) * cycle.months / 2});
                } else {
                    const double unit = cycleDays >= 7 ? kSecondsPerDay : unitSeconds(u);
                    steps.push_back({std::floor(odd * half * kSecondsPerDay / unit + 1e-6) * unit, 0});
                }
            }
        return steps;
    }
    for (int years = 1; years <= 1000; years *= 10)
        for (const int f : {1, 2, 5})
            steps.push_back({0, 12 * f * years});
    return steps;
}

// The steps of a pattern's labels (makeSteps), made once for each unit and coarsest field.
const std::vector<DateStep>& stepsOf(Unit unit, platform::DateField coarsest)
{
    constexpr int kFields = int(platform::DateField::Second) + 1;
    static const auto all = [] {
        std::vector<std::vector<std::vector<DateStep>>> byUnit;
        for (int u = 0; u <= int(Unit::Millisecond); ++u) {
            byUnit.emplace_back();
            for (int f = 0; f < kFields; ++f)
                byUnit.back().push_back(makeSteps(Unit(u), cycleOf(platform::DateField(f))));
        }
        return byUnit;
    }();
    return all[std::size_t(unit)][std::size_t(coarsest)];
}

// A uniform block of the given step, in days.
ScaleTicks uniformTicks(double step, double min, double max, short labelCount)
{
    return CalcScaleTicks(false, true, true, step, min, max, labelCount);
}

// Ticks on the first of every `months`th month, counted from January of year 0, from
// the one nearest min to the one nearest max. Where a tick would fall outside the
// dates QDate keeps, the same mean step in whole days.
ScaleTicks calendarTicks(std::int64_t months, double min, double max, short labelCount)
{
    const auto nearestStart = [&](double v, std::int64_t& index) {
        const QDate day = dayOf(v);
        if (!day.isValid())
            return false;
        const std::int64_t m = monthIndex(day);
        const std::int64_t below = (m >= 0 ? m / months : -((-m + months - 1) / months)) * months;
        const QDate a = monthStart(below);
        const QDate b = monthStart(below + months);
        if (!a.isValid() || !b.isValid())
            return false;
        index = v - oleOf(a) <= oleOf(b) - v ? below : below + months;
        return true;
    };
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!(std::isfinite(min) && std::isfinite(max) && nearestStart(min, first) && nearestStart(max, last)))
        return uniformTicks(std::round(double(months) * kDaysPerMonth), min, max, labelCount);
    ScaleTicks t;
    t.FirstTick = oleOf(monthStart(first));
    t.LastTick = oleOf(monthStart(last));
    t.Interval = double(months) * kDaysPerMonth;
    t.NumTicks = int((last - first) / months + 1);
    t.CalendarMonths = int(months);
    t.Min = min;
    t.Max = max;
    return t;
}

ScaleTicks ticksOf(const DateStep& step, double min, double max, short labelCount)
{
    return step.months > 0 ? calendarTicks(step.months, min, max, labelCount)
                           : uniformTicks(step.seconds / kSecondsPerDay, min, max, labelCount);
}

} // namespace

ScaleTicks CalcDateTimeTicks(const QString& pattern, bool keepInterval, const ScaleTicks& previous, double min,
                             double max, short labelCount)
{
    if (keepInterval && previous.CalendarMonths > 0)
        return calendarTicks(previous.CalendarMonths, min, max, labelCount);
    const bool kept = keepInterval && std::isfinite(previous.Interval) && previous.Interval > 0;
    const ScaleTicks tables = CalcScaleTicks(false, true, kept, previous.Interval, min, max, labelCount);
    const Unit unit = finestUnit(pattern);
    if (kept || unit == Unit::None)
        return tables;
    const platform::DateField coarsest = platform::coarsestDateField(pattern);
    if (unit >= Unit::Day && wholeUnits(tables.Interval, unitSeconds(unit) / kSecondsPerDay)
        && !wholeCycles(tables.Interval, cycleOf(coarsest)))
        return tables;
    const std::vector<DateStep>& steps = stepsOf(unit, coarsest);
    for (const DateStep& step : steps)
        if (step.days() >= tables.Interval * (1 - 1e-9))
            return ticksOf(step, min, max, labelCount);
    return ticksOf(steps.back(), min, max, labelCount);
}

std::optional<ScaleTicks> FinerDateTimeTicks(const QString& pattern, const ScaleTicks& ticks, double min, double max)
{
    const Unit unit = finestUnit(pattern);
    if (unit == Unit::None)
        return std::nullopt;
    const std::vector<DateStep>& steps = stepsOf(unit, platform::coarsestDateField(pattern));
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        if (step->days() < ticks.Interval * (1 - 1e-9))
            return ticksOf(*step, min, max, 0);
    return std::nullopt;
}

double CalendarTickValue(const ScaleTicks& ticks, int k)
{
    return oleOf(dayOf(ticks.FirstTick).addMonths(k * ticks.CalendarMonths));
}

double MajorTickSteps(const ScaleTicks& ticks, int k)
{
    if (ticks.CalendarMonths <= 0)
        return k;
    return (CalendarTickValue(ticks, k) - ticks.FirstTick) / ticks.Interval;
}

} // namespace Orvane4_4
