#pragma once
// The major ticks of a linear date-time scale: steps no finer than the finest field its
// labels show, on the calendar (whole milliseconds to weeks counted from the date
// origin, whole months from the first of one), so that neighbouring labels differ and
// each names the tick it stands at.

#include "state/ScaleState.h"

#include <QString>

#include <optional>

namespace Orvane4_4 {

inline constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;

// Chooses the major ticks of a date-time range for about labelCount intervals, its
// labels written with pattern ("fff" shows milliseconds): the finest step of the
// pattern's (kDateSteps and the rule of which a pattern takes, DateTicks.cpp) whose
// ticks make at most labelCount intervals. A pattern without a date field takes the
// step of the date-time tables (CalcScaleTicks).
ScaleTicks CalcDateTimeTicks(const QString& pattern, double min, double max, short labelCount);

// The ticks of the widest step of the pattern's narrower than the block's step
// (Interval), over min..max; none where there is none.
std::optional<ScaleTicks> FinerDateTimeTicks(const QString& pattern, const ScaleTicks& ticks, double min, double max);

// The ticks of the narrowest step of the pattern's wider than the block's step, over
// min..max; none where there is none.
std::optional<ScaleTicks> CoarserDateTimeTicks(const QString& pattern, const ScaleTicks& ticks, double min,
                                               double max);

// The value of major tick k of a block that steps on the calendar (CalendarMonths or
// ClockMs): the first of the month k steps on, or the tick k whole steps on, as exact
// as a double holds it (a whole day is a whole number, also before the date origin).
double DateTickValue(const ScaleTicks& ticks, int k);

// How far major tick k lies from the first, in steps of Interval: k, but on a block that
// steps by whole months its distance in days over the block's mean step.
double MajorTickSteps(const ScaleTicks& ticks, int k);

} // namespace Orvane4_4
