// Conversions between chart positions and scale values, and the stacking rule.

#include "shell/modOrvane.h"

#include "Orvane4_4.h"
#include "platform/Screen.h"

#include <cmath>

namespace tallowby {

using Orvane4_4::Orvane4Ctl;

namespace detail {

namespace {
// The range's ends on the axis's own line: the values, or their logarithms.
bool ends(bool log, double a, double b, double& from, double& to)
{
    // Log ends are kept as powers of ten, so a range of 1 to 1000 becomes 0 to 3. An end at or
    // below zero has no logarithm and fails the whole axis.
    if (log) {
        if (!(a > 0) || !(b > 0))
            return false;
        from = std::log(a) / std::log(10.0);
        to = std::log(b) / std::log(10.0);
    } else {
        from = a;
        to = b;
    }
    return std::isfinite(from) && std::isfinite(to);
}
} // namespace

AxisMap XAxisMap(const Orvane4Ctl& chart, short XScaleIndex)
{
    AxisMap m;
    const auto scale = chart.XScale(XScaleIndex);
    // Any scale type but linear is mapped as logarithmic; a scale that cannot be read counts as
    // linear.
    m.log = scale && scale->ScaleType() != Orvane4_4::stLinear;
    const auto stack = chart.YStack(1);
    m.origin = stack->Left();
    m.span = stack->Width();
    // One pixel to the left. ToTwips adds this shift and ToValue takes it off again, so the two
    // stay inverse.
    m.shift = -platform::twipsPerPixelX();
    if (!ends(m.log, chart.MinXValue(XScaleIndex), chart.MaxXValue(XScaleIndex), m.from, m.to))
        m.span = 0; // no line: every step on this axis fails
    return m;
}

AxisMap YAxisMap(const Orvane4Ctl& chart, short YScaleIndex, short stack)
{
    AxisMap m;
    const auto scale = chart.YScale(YScaleIndex);
    m.log = scale && scale->ScaleType() != Orvane4_4::stLinear;
    const auto place = chart.YStack(stack == 0 ? 1 : stack);
    // Without a stack the span stays 0, which makes ToTwips and ToValue fail on this axis.
    if (place) {
        m.origin = place->Top();
        m.span = place->Height();
    }
    // The top edge shows the range's maximum.
    if (!ends(m.log, chart.MaxYValue(YScaleIndex), chart.MinYValue(YScaleIndex), m.from, m.to))
        m.span = 0;
    return m;
}

// Inverse of ToTwips. With origin 1000, span 4000, shift -15 and a range of 0 to 50, position 1985
// gives r = 0.25 and the value 12.5. Positions outside the plot are not clamped but extrapolated.
bool ToValue(const AxisMap& axis, double twips, double& value)
{
    if (axis.span == 0)
        return false;
    const double r = (twips - axis.shift - axis.origin) / axis.span;
    double v = axis.from + (axis.to - axis.from) * r;
    if (axis.log)
        v = std::pow(10.0, v);
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace detail

bool YScaleInStack(const Orvane4Ctl& chart, short n, short k)
{
    if (!chart.YStacking())
        return true;
    // Counts the scales in the stacks before k. With stacks of 2 and 3 scales, stack 2 has before
    // = 2 and holds scales 3 to 5.
    int before = 0;
    for (short i = 1; i <= k; ++i) {
        const auto stack = chart.YStack(i);
        if (!stack)
            return true; // a stack that cannot be read counts as holding the scale
        const int count = stack->NumYScales();
        if (i == k)
            return before < n && n <= before + count;
        before += count;
    }
    // Reached only when k is below 1, as the loop returns at i == k.
    return false;
}

void ValueToTwips(short YScaleIndex, short stack, short XScaleIndex, double& xPos, double& yPos, double x, double y,
                  const Orvane4Ctl& chart)
{
    detail::ToTwips(detail::XAxisMap(chart, XScaleIndex), x, xPos);
    detail::ToTwips(detail::YAxisMap(chart, YScaleIndex, stack), y, yPos);
}

void TwipsToValue(short YScaleIndex, short stack, short XScaleIndex, double xPos, double yPos, double& x, double& y,
                  const Orvane4Ctl& chart)
{
    detail::ToValue(detail::XAxisMap(chart, XScaleIndex), xPos, x);
    detail::ToValue(detail::YAxisMap(chart, YScaleIndex, stack), yPos, y);
}

} // namespace tallowby
