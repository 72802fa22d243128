#include "scales/DateTicks.h"

#include "platform/Convert.h"
#include "platform/Format.h"
#include "platform/RuntimeError.h"
#include "scales/Ticks.h"

#include <QDate>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace Orvane4_4 {

namespace {

constexpr double kSecond = 1000; // milliseconds
constexpr double kMinute = 60 * kSecond;
constexpr double kHour = 60 * kMinute;
constexpr double kDay = 24 * kHour;
constexpr double kWeek = 7 * kDay;
// The mean length of a month of the Gregorian calendar, in days.
constexpr double kDaysPerMonth = 365.2425 / 12;
// The widest step a scale takes, in days: as wide as the drawable dates.
constexpr double kWidestStepDays = 5000 * 366.0;

// A step on the calendar: whole milliseconds, each tick a whole number of them from the
// date origin, or whole months, each tick on the first of a month. Neither: no step.
struct DateStep {
    double ms = 0;
    int months = 0;
    double days() const { return months > 0 ? months * kDaysPerMonth : ms / kDay; }
};

// Every step a date-time scale takes, finest first. A step of the clock is a whole
// number of every clock unit it is as long as, so its ticks stand on the start of each
// (30 s on whole half minutes, 6 h on midnight, 6:00, 12:00 and 18:00), but for two and a
// half minutes, on whole half minutes, which only a pattern that shows seconds takes
// (between the two and the five minutes its labels are too wide for); days count from
// the date origin, weeks from the Sunday after it. A step of months stands on the first
// of a month: quarters on 1 January, 1 April, 1 July and 1 October, years on 1 January
// of every year the step counts (every fifth year for a step of five).
constexpr DateStep kDateSteps[] = {
    {1}, {2}, {5}, {10}, {20}, {50}, {100}, {200}, {500},                                  // milliseconds
    {kSecond}, {2 * kSecond}, {5 * kSecond}, {10 * kSecond}, {15 * kSecond}, {30 * kSecond}, // seconds
    {kMinute}, {2 * kMinute}, {150 * kSecond}, {5 * kMinute}, {10 * kMinute}, {15 * kMinute}, // minutes
    {30 * kMinute},
    {kHour}, {2 * kHour}, {3 * kHour}, {6 * kHour}, {12 * kHour},                           // hours
    {kDay}, {2 * kDay}, {kWeek}, {2 * kWeek},                                               // days and weeks
    {0, 1}, {0, 2}, {0, 3}, {0, 6},                                                         // months, quarters
    {0, 12}, {0, 24}, {0, 60}, {0, 120}, {0, 240}, {0, 600},                                // years
    {0, 1200}, {0, 2400}, {0, 6000}, {0, 12000}, {0, 24000}, {0, 60000},
};

// What the labels of a pattern ask of a step: the shortest step whose ticks stand on
// the start of its finest field (`field`), and the cycle its labels repeat in, by its
// coarsest field (`cycle`; none for a pattern that shows the year).
struct PatternFields {
    DateStep field;
    DateStep cycle;
};

DateStep fieldStep(platform::DateField finest, bool milliseconds)
{
    using platform::DateField;
    if (milliseconds)
        return {1};
    switch (finest) {
    case DateField::None: return {};
    case DateField::Year: case DateField::YearOfCentury: return {0, 12};
    case DateField::Quarter: return {0, 3};
    case DateField::Month: return {0, 1};
    case DateField::Week: return {kWeek};
    case DateField::Weekday: case DateField::Day: return {kDay};
    case DateField::HalfDay: return {12 * kHour};
    case DateField::Hour: return {kHour};
    case DateField::Minute: return {kMinute};
    case DateField::Second: return {kSecond};
    }
    return {};
}

// A century for a year of two digits, a year for a month, a quarter or a week of the
// year, a week for a weekday, a month for a day of the month, a day for hours or the half
// of the day, an hour for minutes, a minute for seconds.
DateStep cycleOf(platform::DateField coarsest)
{
    using platform::DateField;
    switch (coarsest) {
    case DateField::YearOfCentury: return {0, 1200};
    case DateField::Quarter: case DateField::Month: case DateField::Week: return {0, 12};
    case DateField::Weekday: return {kWeek};
    case DateField::Day: return {0, 1};
    case DateField::HalfDay: case DateField::Hour: return {kDay};
    case DateField::Minute: return {kHour};
    case DateField::Second: return {kMinute};
    default: return {};
    }
}

// The one rule of which steps a pattern takes: a step that is a whole number of its
// finest field (whole months count as whole days, and the label of a week names the
// week the first of a month lies in), and, where its labels repeat in a cycle, shorter
// than the cycle, so that neighbouring labels differ.
bool takes(const DateStep& step, const PatternFields& p)
{
    const bool whole = p.field.months > 0 ? step.months > 0 && step.months % p.field.months == 0
                                          : step.months > 0 || std::fmod(step.ms, p.field.ms) == 0;
    return whole && (p.cycle.days() == 0 || step.days() < p.cycle.days());
}

// The steps of a pattern, finest first: those of kDateSteps it takes, then, where its
// labels repeat in a cycle, odd numbers of half cycles (3, 5, 7, 11, 21, 31, 51, 71, ...),
// whose labels alternate between two values, up to the width of the drawable days.
// Such a step of weeks or of days of the month (half a week, half a month) is cut down
// to whole days, one of the clock to whole finest fields, so that its ticks stay on
// their starts; it still lies days away from any whole number of cycles.
std::vector<DateStep> makeSteps(const PatternFields& p)
{
    std::vector<DateStep> steps;
    for (const DateStep& step : kDateSteps)
        if (takes(step, p))
            steps.push_back(step);
    const double cycleDays = p.cycle.days();
    if (cycleDays == 0)
        return steps;
    const double half = cycleDays / 2;
    double last = 1;
    for (double tens = 1; half * tens <= kWidestStepDays; tens *= 10)
        for (const double f : {1.0, 2.0, 3.0, 5.0, 7.0}) {
            const double n = f * tens;
            const double odd = std::fmod(n, 2) == 0 ? n + 1 : n;
            if (odd <= last)
                continue;
            last = odd;
            if (p.cycle.months > 0 && p.cycle.months % 2 == 0) {
                steps.push_back({0, int(odd) * p.cycle.months / 2});
            } else {
                const double unit = cycleDays >= 7 ? kDay : p.field.ms;
                steps.push_back({std::floor(odd * half * kDay / unit + 1e-6) * unit});
            }
        }
    return steps;
}

// The fields of a pattern and its steps (makeSteps), made once for each finest and
// coarsest field.
struct PatternSteps {
    PatternFields fields;
    const std::vector<DateStep>* steps = nullptr;
};

PatternSteps patternSteps(const QString& pattern)
{
    constexpr int kFields = int(platform::DateField::Second) + 1;
    // Index kFields of the finest field stands for milliseconds.
    static const auto all = [] {
        std::vector<std::vector<std::vector<DateStep>>> byFinest(kFields + 1);
        for (int finest = 0; finest <= kFields; ++finest)
            for (int coarsest = 0; coarsest < kFields; ++coarsest)
                byFinest[std::size_t(finest)].push_back(
                    makeSteps({fieldStep(platform::DateField(finest % kFields), finest == kFields),
                               cycleOf(platform::DateField(coarsest))}));
        return byFinest;
    }();
    const bool milliseconds = pattern.contains(QLatin1String("fff"));
    const platform::DateField finest = platform::finestDateField(pattern);
    if (!milliseconds && finest == platform::DateField::None)
        return {};
    const platform::DateField coarsest = platform::coarsestDateField(pattern);
    return {{fieldStep(finest, milliseconds), cycleOf(coarsest)},
            &all[std::size_t(milliseconds ? kFields : int(finest))][std::size_t(coarsest)]};
}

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

// Where the ticks of a step of ms milliseconds count from, in milliseconds from the
// date origin: whole weeks from the Sunday after it (31 December 1899), so that each
// tick starts a week of the year; any other step from the origin.
double clockOrigin(double ms)
{
    return std::fmod(ms, kWeek) == 0 ? kDay : 0;
}

// Ticks every ms milliseconds, counted from clockOrigin, from the one nearest min to
// the one nearest max. Each tick is computed from its count, not by adding steps, so
// that a tick on a whole day is a whole number also before the date origin (where the
// day just after -2 is the end of 29 December 1899, not the start of the 28th).
ScaleTicks clockTicks(double ms, double min, double max)
{
    if (!(std::isfinite(min) && std::isfinite(max)))
        throw platform::RuntimeError(platform::err::Overflow);
    const double origin = clockOrigin(ms);
    const double first = std::round((min * kDay - origin) / ms);
    const double last = std::round((max * kDay - origin) / ms);
    ScaleTicks t;
    t.NumTicks = platform::CInt32(last - first + 1);
    t.FirstTick = (origin + first * ms) / kDay;
    t.LastTick = (origin + last * ms) / kDay;
    t.Interval = ms / kDay;
    t.ClockMs = ms;
    t.Min = min;
    t.Max = max;
    return t;
}

// Ticks on the first of every `months`th month, counted from January of year 0, from
// the one nearest min to the one nearest max; where the nearest lies outside the dates
// QDate keeps, the one on the other side. Where neither is a date, the same mean step in
// whole days.
ScaleTicks calendarTicks(std::int64_t months, double min, double max)
{
    const auto nearestStart = [&](double v, std::int64_t& index) {
        const QDate day = dayOf(v);
        if (!day.isValid())
            return false;
        const std::int64_t m = monthIndex(day);
        const std::int64_t below = (m >= 0 ? m / months : -((-m + months - 1) / months)) * months;
        const QDate a = monthStart(below);
        const QDate b = monthStart(below + months);
        if (!a.isValid() && !b.isValid())
            return false;
        // A long step's tick before the first date a date holds (in the year 0, which the
        // calendar lacks) or after the last: the one on the other side.
        index = !a.isValid() ? below + months : !b.isValid() || v - oleOf(a) <= oleOf(b) - v ? below : below + months;
        return true;
    };
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!(std::isfinite(min) && std::isfinite(max) && nearestStart(min, first) && nearestStart(max, last)))
        return clockTicks(std::round(double(months) * kDaysPerMonth) * kDay, min, max);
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

ScaleTicks ticksOf(const DateStep& step, double min, double max)
{
    return step.months > 0 ? calendarTicks(step.months, min, max) : clockTicks(step.ms, min, max);
}

} // namespace

ScaleTicks CalcDateTimeTicks(const QString& pattern, double min, double max, short labelCount)
{
    const PatternSteps p = patternSteps(pattern);
    if (!p.steps)
        return CalcScaleTicks(false, true, false, 0, min, max, labelCount);
    // The finest of the pattern's steps whose ticks, from the one nearest min to the one
    // nearest max, make at most labelCount intervals.
    const double span = max - min;
    for (const DateStep& step : *p.steps) {
        if (step.days() * (labelCount + 2) < span)
            continue;
        ScaleTicks ticks = ticksOf(step, min, max);
        if (ticks.NumTicks - 1 <= labelCount)
            return ticks;
    }
    return ticksOf(p.steps->back(), min, max);
}

std::optional<ScaleTicks> FinerDateTimeTicks(const QString& pattern, const ScaleTicks& ticks, double min, double max)
{
    const PatternSteps p = patternSteps(pattern);
    if (!p.steps)
        return std::nullopt;
    for (auto step = p.steps->rbegin(); step != p.steps->rend(); ++step)
        if (step->days() < ticks.Interval * (1 - 1e-9))
            return ticksOf(*step, min, max);
    return std::nullopt;
}

std::optional<ScaleTicks> CoarserDateTimeTicks(const QString& pattern, const ScaleTicks& ticks, double min,
                                               double max)
{
    const PatternSteps p = patternSteps(pattern);
    if (!p.steps)
        return std::nullopt;
    for (const DateStep& step : *p.steps)
        if (step.days() > ticks.Interval * (1 + 1e-9))
            return ticksOf(step, min, max);
    return std::nullopt;
}

double DateTickValue(const ScaleTicks& ticks, int k)
{
    if (ticks.CalendarMonths > 0)
        return oleOf(dayOf(ticks.FirstTick).addMonths(k * ticks.CalendarMonths));
    const double origin = clockOrigin(ticks.ClockMs);
    const double first = std::round((ticks.FirstTick * kDay - origin) / ticks.ClockMs);
    return (origin + (first + k) * ticks.ClockMs) / kDay;
}

double MajorTickSteps(const ScaleTicks& ticks, int k)
{
    if (ticks.CalendarMonths <= 0)
        return k;
    return (DateTickValue(ticks, k) - ticks.FirstTick) / ticks.Interval;
}

} // namespace Orvane4_4
