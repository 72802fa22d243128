#pragma once
// Procedures that relate positions on the chart to values of its scales. They
// keep no state: every call reads the chart's last layout, ranges and scale types.
//
// Positions are twips in the control's frame (origin at its top-left corner, y
// down), as the chart's plot mouse events give them. Values are in the units of
// the displayed ranges, after the scale factors. A stack index of 0 (Y stacking
// off) means stack 1. Each axis is a separate step: a step whose arithmetic fails
// (an empty range, a stack without size, a logarithm of a value <= 0, a result that
// is not finite) leaves that output as it was and the other axis is still done.

#include <cmath>

namespace Orvane4_4 {
class Orvane4Ctl;
}

namespace tallowby {

// The chart's NULL sample value: a sample holding it is not drawn, and a NULL Y
// breaks its profile's line.
inline constexpr double NullValue = 1.79E+308;

// True when Y scale `n` belongs to stack `k`: always with stacking off; else the
// scales are numbered across the stacks in order, stack k holding its NumYScales.
bool YScaleInStack(const Orvane4_4::Orvane4Ctl& chart, short n, short k);

// From the values (x, y) to the position (xPos, yPos).
void ValueToTwips(short YScaleIndex, short stack, short XScaleIndex, double& xPos, double& yPos, double x, double y,
                  const Orvane4_4::Orvane4Ctl& chart);
// From the position (xPos, yPos) to the values (x, y).
void TwipsToValue(short YScaleIndex, short stack, short XScaleIndex, double xPos, double yPos, double& x, double& y,
                  const Orvane4_4::Orvane4Ctl& chart);

// The sample nearest on screen to (xPos, yPos) among the visible profiles whose Y
// scale lies in the stack (every visible profile with stacking off). Values come
// out scaled. Samples without a screen position (NULL, <= 0 on a log scale) take
// no part. Ties go to the lower profile, then the lower sample.
bool FindNearestDataPoint(short stack, double xPos, double yPos, short& profile, int& sample, double& x, double& y,
                          const Orvane4_4::Orvane4Ctl& chart);
// Puts the crosshairs on that sample unless they already sit on it.
void SnapCrosshairsToNearestPoint(short stack, double xPos, double yPos, Orvane4_4::Orvane4Ctl& chart);

namespace detail {
// One axis of the plot as a line from values to twips, read from the chart once.
struct AxisMap {
    bool log = false;
    double origin = 0; // twips of the range's start (left edge, or top edge for Y)
    double span = 0;   // twips across the range (width, or height)
    double from = 0;   // value (or log10 value) at the origin
    double to = 0;     // value (or log10 value) at the far end
    double shift = 0;  // twips added after the mapping (the pixel correction of X)
};
AxisMap XAxisMap(const Orvane4_4::Orvane4Ctl& chart, short XScaleIndex);
AxisMap YAxisMap(const Orvane4_4::Orvane4Ctl& chart, short YScaleIndex, short stack);
// The position of a value, or false when it has none. Inline: the nearest-point
// search runs it for every sample.
inline bool ToTwips(const AxisMap& axis, double value, double& twips)
{
    if (axis.span == 0 || axis.to == axis.from)
        return false;
    double v = value;
    if (axis.log) {
        if (!(value > 0))
            return false;
        v = std::log(value) / std::log(10.0);
    }
    const double t = axis.origin + (v - axis.from) / (axis.to - axis.from) * axis.span + axis.shift;
    if (!std::isfinite(t))
        return false;
    twips = t;
    return true;
}
bool ToValue(const AxisMap& axis, double twips, double& value);
} // namespace detail

} // namespace tallowby
