#pragma once
// Range repair and tick generation of one scale.

#include "state/ScaleState.h"

namespace Orvane4_4 {

struct ChartState;

// Chooses the major ticks of a range: a step of 1, 2, 2.5 or 5 times a power of ten on
// a linear scale, a step in seconds, minutes, hours or days on a date-time scale, whole
// decades on a log scale (with a linear step for a range within one decade). With
// keepInterval the previous step (Interval, or DecadeStep on a log scale) is kept.
// The position fields of the block are left 0. Raises error 5 for a range it cannot
// take a logarithm of (empty or reversed, or a log minimum <= 0) and error 6 when a
// value leaves the range of a double.
ScaleTicks CalcScaleTicks(bool logScale, bool dateTimeScale, bool keepInterval, double previousStep, double min, double max,
                          short labelCount);

// The value of major tick k of a linear tick block: FirstTick + k x Interval, with a
// value that is zero up to the rounding of the steps taken as exactly 0; on a block
// that steps by whole months (CalendarMonths), the first of the month k steps on.
double MajorTickValue(const ScaleTicks& ticks, int k);

// Repairs the displayed range of X or Y scale i (0..9) where it is empty, zero,
// reversed or not positive on a log scale, limits a date-time range to the drawable
// days (reporting when it had to), and redraws the scale picture. A generation with
// the same inputs as the last one, on an untouched picture, only takes back the
// record that one left (state/ScaleMemo.h).
// An index outside 0..9 raises error 9; a repair whose product overflows raises error 6.
void GenerateXScale(ChartState& s, short i);
void GenerateYScale(ChartState& s, short i);

// Raises one of the chart's generation flags (RangePassGenerating, ScalePictureUnplaced)
// for as long as it lives.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RaisedFlag() { m_flag = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& m_flag;
};

} // namespace Orvane4_4
