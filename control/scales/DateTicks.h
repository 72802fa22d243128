#pragma once
// The major ticks of a linear date-time scale: steps no finer than the finest field its
// labels show, so that neighbouring labels differ and each names the tick it stands at.

#include "state/ScaleState.h"

#include <QString>

#include <optional>

namespace Orvane4_4 {

inline constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;

// Chooses the major ticks of a date-time range for about labelCount intervals, its
// labels written with pattern ("fff" shows milliseconds). The step of the date-time
// tables (CalcScaleTicks) stays where it is a whole number of the pattern's finest
// field, of a day or shorter. Any other becomes the first step at least as wide that
// the field can take: 1, 2, 5, 10, 20, 50, 100, 200 and 500 ms, 1, 2, 5, 10, 15 and
// 30 s, the same in minutes, 1, 2, 3, 6 and 12 hours, 1, 2, 7 and 14 days (those that
// are a whole number of the field), then 1, 2, 3 and 6 months (3 and 6 for a quarter,
// none for a year) and 1, 2, 5, 10, 20, 50, ... years, whose ticks stand on the first
// of January and of every month of the step (CalendarMonths). A pattern without a
// date field takes the tables' step. With keepInterval the previous block's step is
// kept, in months where it was in months.
ScaleTicks CalcDateTimeTicks(const QString& pattern, bool keepInterval, const ScaleTicks& previous, double min,
                             double max, short labelCount);

// The ticks of the widest step of that list narrower than the block's step (Interval),
// over min..max; none where there is none.
std::optional<ScaleTicks> FinerDateTimeTicks(const QString& pattern, const ScaleTicks& ticks, double min, double max);

// The value of major tick k of a block that steps by whole months.
double CalendarTickValue(const ScaleTicks& ticks, int k);

// How far major tick k lies from the first, in steps of Interval: k, but on a block that
// steps by whole months its distance in days over the block's mean step.
double MajorTickSteps(const ScaleTicks& ticks, int k);

} // namespace Orvane4_4
