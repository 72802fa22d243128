/*
 * Turns a displayed window into scroll bar settings and assigns them while UpdatingScrollbars is
 * set, so that notifications from the bar move no scale. SetStackBar takes its window from the
 * stack's first Y scale and hands it to SetBar.
 */
#include "render/ScrollbarSettings.h"

#include "state/ChartState.h"
#include "platform/ScrollBar.h"
#include "scales/WindowMath.h"

namespace Orvane4_4 {

UpdatingBars::UpdatingBars(ChartState& s) : m_s(s)
{
    m_s.UpdatingScrollbars = true;
}

UpdatingBars::~UpdatingBars()
{
    // Clears the flag outright instead of restoring its earlier value, so a nested guard would end
    // the outer one's cover.
    m_s.UpdatingScrollbars = false;
}

void SetBar(ChartState& s, platform::ScrollBar& bar, double a0, double a1, double d0, double d1, double t, bool log,
            bool vertical)
{
    const window::BarSettings b = window::barSettings(a0, a1, d0, d1, t, log, vertical);
    UpdatingBars guard(s);
    // A new maximum below the value makes the bar clamp and notify; the guard
    // keeps that notification from moving any scale.
    bar.setMin(0);
    bar.setMax(b.Max);
    bar.setValueChecked(b.Value);
    bar.setLargeChange(b.LargeChange);
    bar.setSmallChange(b.SmallChange);
}

bool SetStackBar(ChartState& s, int stack)
{
    const std::size_t j = std::size_t(s.FirstYScaleOfStack.at(std::size_t(stack)));
    const window::BarInputs in =
        window::barInputs({s.AbsMinY.at(j), s.AbsMaxY.at(j), s.YLogScale.at(j)}, s.YScaleState.at(j).Ticks);
    // With the whole range on display the bar keeps its previous settings.
    if (window::fullWindow(in.a0, in.a1, in.d0, in.d1))
        return false;
    SetBar(s, *s.VScroll1.at(std::size_t(stack)), in.a0, in.a1, in.d0, in.d1, in.tick, in.log, true);
    return true;
}

} // namespace Orvane4_4
