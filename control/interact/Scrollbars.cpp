/*
 * Keeps the scrollbars and the shown windows of the X and Y scales in step, in both directions.
 * SetScrollProps derives the bars from the scale records, while HScroll and VScroll turn a bar's
 * value into new windows, redraw the plot and raise the scroll event. The two SyncAll functions
 * shift the windows by a delta and then place the bar to match. Each of these moves loads the axis
 * into work windows, places the reference scale, lines up the followers and writes everything back
 * to the records. Steps run inside traps, so a failing scale or bar does not stop the ones after
 * it.
 */
#include "interact/Scrollbars.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/CheckedMath.h"
#include "state/StepTrap.h"
#include "interact/Axes.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"
#include "platform/draw/PictureBox.h"
#include "render/RenderDriver.h"
#include "render/ScrollbarSettings.h"

#include <functional>

namespace Orvane4_4 {
namespace {

using namespace window;

// The window comes from the record's Ticks, not from its Min and Max, so a newly written Min or
// Max does not by itself reach the bar.
BarInputs barInputs(const AxisArrays& ax, int j)
{
    return window::barInputs(ax.extent(j), ax.State[AxisArrays::index(j)].Ticks);
}

// One bar of SetScrollProps: hidden when its window is the whole range, else set
// and shown when `shown`. Returns whether the axis is zoomed there.
bool setPropsOfBar(ChartState& s, platform::ScrollBar& bar, const BarInputs& in, bool vertical, bool shown)
{
    // A bar over the whole range would have nothing to scroll, so it is hidden whatever `shown`
    // says.
    if (fullWindow(in.a0, in.a1, in.d0, in.d1)) {
        bar.hide();
        return false;
    }
    SetBar(s, bar, in.a0, in.a1, in.d0, in.d1, in.tick, in.log, vertical);
    // The axis counts as zoomed even when the bar stays invisible: the result and the Pan button
    // depend on the window, not on the scrollbar settings.
    bar.setVisible(shown);
    s.PicToolbar->setButtonEnabled(QStringLiteral("Pan"), true);
    return true;
}


// Writes the work windows of all ten scales of an axis back into their records
// with KeepInterval set and regenerates them.
void writeBack(ChartState& s, AxisArrays& ax, Steps& trap, const QString& generateText)
{
    // Scales the bar does not drive are written too; they keep their values because the callers
    // run reloadAll before changing any work window. KeepInterval stays set afterwards, so whoever
    // starts the move has to clear it once done.
    for (short i = 0; i < kMaxScales; ++i) {
        trap([&] {
            ScaleState& r = ax.State[std::size_t(i)];
            r.Min = ax.Min[std::size_t(i)];
            r.Max = ax.Max[std::size_t(i)];
            r.KeepInterval = true;
            if (!generateText.isEmpty())
                s.log.StepText = generateText + QString::number(i);
            ax.generate(s, i);
        });
    }
}

// Lines the followers up below their absolute maxima by gap / refSpan of their
// own ranges; a scale that cannot be placed keeps its window.
void placeFollowers(ChartState& s, AxisArrays& ax, const std::vector<int>& followers, double gap, double refSpan,
                    Steps& trap, const std::function<QString(int)>& stepText)
{
    // Example: with gap 20 and refSpan 100, a linear follower ranging from 0 to 10 gets its
    // window's top 2 below its maximum, at 8. A pinned follower is skipped and keeps its window.
    for (int f : followers) {
        s.log.StepText = stepText(f);
        if (ax.pinned(f))
            continue;
        trap([&] { ax.setWork(f, follower(ax.work(f), ax.extent(f), gap, refSpan)); });
    }
}

// Shifts the reference scale by `delta`, aligns the followers with it and moves the bar to the
// result. A delta of 0 shifts nothing but still realigns followers and bar. KeepInterval is left
// set for the caller to clear.
void syncAxis(ChartState& s, AxisArrays& ax, const AxisScales& scales, platform::ScrollBar& bar, bool vertical,
              double delta, Steps& trap, const std::function<QString(int)>& followerText, const QString& barText)
{
    s.log.StepText = QStringLiteral("Get current min/max");
    ax.reloadAll();
    const int r = scales.reference;
    s.log.StepText = QStringLiteral("Sync all - Set min and max ") + ax.letter;
    trap([&] { ax.setWork(r, shifted(ax.work(r), ax.extent(r), delta)); });

    // These are taken after the shift, through position(), so that linear and logarithmic scales
    // are both measured as distances along the axis. If this fails, `placed` stays false:
    // followers and bar are left alone, but the write-back still runs.
    double a = 0, b = 0, m = 0, top = 0;
    bool placed = false;
    trap([&] {
        const bool log = ax.Log[std::size_t(r)];
        a = position(ax.AbsMin[std::size_t(r)], log);
        b = position(ax.AbsMax[std::size_t(r)], log);
        m = position(ax.Min[std::size_t(r)], log);
        top = position(ax.Max[std::size_t(r)], log);
        placed = true;
    });
    if (placed)
        placeFollowers(s, ax, scales.followers, b - top, b - a, trap, followerText);

    s.log.StepText = QStringLiteral("Sync all - Update min/max ") + ax.letter;
    writeBack(s, ax, trap, QStringLiteral("Sync all - Generate") + ax.letter + QStringLiteral("Scale "));

    if (!barText.isEmpty())
        s.log.StepText = barText;
    if (placed)
        trap([&] {
            // Setting the value can call the scroll handlers, which return early while
            // UpdatingScrollbars is set; the guard covers the change so that it is not taken for a
            // user's scroll.
            UpdatingBars guard(s);
            // A vertical bar counts from the top. For a linear range of 0 to 100 with the window
            // 25 to 50, the horizontal bar gets 25 of 100 and the vertical one 50 of 100.
            const double fraction = vertical ? perMille(b - top, b - a) : perMille(m - a, b - a);
            bar.setValueChecked(roundBar(fraction));
        });
}

// Moves every scale of an axis from a bar's value: the end cases put each window
// at its own end; in between the reference is placed from the value and the
// followers line up with it.
void scrollAxis(ChartState& s, AxisArrays& ax, const AxisScales& scales, platform::ScrollBar& bar, bool vertical,
                Steps& trap)
{
    s.log.StepText = QStringLiteral("Get current min/max");
    ax.reloadAll();
    const QString setText = QStringLiteral("Set min and max ") + ax.letter;
    s.log.StepText = setText;
    int v = 0, max = 0;
    trap([&] {
        v = bar.Value();
        max = bar.Max();
    });
    std::vector<int> all{scales.reference};
    all.insert(all.end(), scales.followers.begin(), scales.followers.end());
    auto text = [&](const QString& prefix, int i) {
        return prefix + setText + (vertical ? QStringLiteral(" for scale index ") : QStringLiteral(" for index ")) +
               QString::number(i);
    };

    // At the ends each scale is placed against its own limit with its own width, so no rounding of
    // the bar's value can leave a window just short of it.
    if (v == 0 || v == max) {
        // Value 0 is the bar's start: the minimum horizontally, the top vertically.
        const bool toTop = (v == 0) == vertical;
        const QString prefix = toTop ? QStringLiteral("(At max) ") : QStringLiteral("(At min) ");
        for (int k : all) {
            s.log.StepText = text(prefix, k);
            trap([&] {
                const Extent e = ax.extent(k);
                const double w = span(ax.work(k), e.Log);
                ax.setWork(k, toTop ? toMax(e, w) : toMin(e, w));
            });
        }
    } else {
        const int r = scales.reference;
        s.log.StepText = text(QString(), r);
        double gap = 0, a = 0;
        bool placed = false;
        trap([&] {
            const Extent e = ax.extent(r);
            const Window w = fromBar(ax.work(r), e, v, vertical);
            ax.setWork(r, w);
            // The followers need only the ratio of these two. A linear reference of 0 to 200 whose
            // window ends at 150 gives 50 of 200, so each follower sits a quarter of its range
            // below its maximum.
            a = position(e.AbsMax, e.Log) - position(e.AbsMin, e.Log);
            gap = position(e.AbsMax, e.Log) - position(w.Max, e.Log);
            placed = true;
        });
        if (placed)
            placeFollowers(s, ax, scales.followers, gap, a, trap, [&](int f) { return text(QString(), f); });
    }

    s.log.StepText = QStringLiteral("Update min/max");
    writeBack(s, ax, trap, QString());
    if (s.CrosshairsMode)
        s.PlotScrolled = true;
    s.log.StepText = QStringLiteral("RedrawGridsNPlot");
    trap([&] { RedrawGridsNPlot(s, vertical ? RedrawReason::VerticalScroll : RedrawReason::HorizontalScroll); });
    // Cleared only after the redraw, so the kept intervals hold while the plot is drawn.
    ax.clearKeepInterval();
}

} // namespace

// Reads the windows as they stand and changes none of them. XZoomed and YZoomed, set here, later
// decide what ApplyScrollbarSettings does.
void SetScrollProps(ChartState& s)
{
    Steps trap{s, QStringLiteral("SetScrollProps")};
    s.log.StepText = QString();
    AxisArrays x = xArrays(s);
    AxisArrays y = yArrays(s);

    trap([&] {
        const BarInputs in = barInputs(x, 0);
        s.log.StepText = QStringLiteral("Set HS scroll properties");
        s.XZoomed = setPropsOfBar(s, *s.HScroll1, in, false, s.m_Scrollbars->HorizontalVisible());
    });
    // All vertical bars go first, so one left from an earlier stack layout cannot stay on screen;
    // the code below shows again those still needed.
    trap([&] { HideVerticalBars(s); });

    if (s.YStacking) {
        bool anyVisibleZoomed = false;
        for (int i = 0; i < s.NumYStacks && i < kMaxStacks; ++i) {
            trap([&] {
                // A stack's bar follows the first Y scale of that stack. A hidden stack's bar is
                // still set, but it is not shown and does not count towards YZoomed.
                const int j = s.FirstYScaleOfStack[std::size_t(i)];
                const BarInputs in = barInputs(y, j);
                s.log.StepText = QStringLiteral("Y-Stacking - Set VS scroll properties");
                const bool visible = s.YStack[std::size_t(i)]->Visible();
                const bool shown = s.m_Scrollbars->VerticalVisible() && visible;
                if (setPropsOfBar(s, *s.VScroll1[std::size_t(i)], in, true, shown) && visible)
                    anyVisibleZoomed = true;
            });
        }
        s.YZoomed = anyVisibleZoomed;
    } else {
        trap([&] {
            const BarInputs in = barInputs(y, 0);
            s.log.StepText = QStringLiteral("Set VS scroll properties");
            s.YZoomed = setPropsOfBar(s, *s.VScroll1[0], in, true, s.m_Scrollbars->VerticalVisible());
        });
    }
}

void HideVerticalBars(ChartState& s)
{
    for (auto* v : s.VScroll1)
        v->hide();
}

// Only switches visibility; positions stay as they were, and the caller has to check that the axis
// is zoomed.
void ShowVerticalBars(ChartState& s)
{
    HideVerticalBars(s);
    if (!s.m_Scrollbars->VerticalVisible())
        return;
    if (!s.YStacking) {
        s.VScroll1[0]->show();
        return;
    }
    for (int i = 0; i < s.NumYStacks && i < kMaxStacks; ++i)
        if (s.YStack[std::size_t(i)]->Visible())
            s.VScroll1[std::size_t(i)]->show();
}

// Applies changed bar visibility without altering the zoom; an axis that is not zoomed is left
// untouched.
void ApplyScrollbarSettings(ChartState& s)
{
    Steps trap{s, QStringLiteral("ApplyScrollbarSettings")};
    s.log.StepText = QString();
    if (s.XZoomed) {
        if (s.m_Scrollbars->HorizontalVisible()) {
            trap([&] { s.HScroll1->show(); });
            SyncAllXScales(s, 0);
            xArrays(s).clearKeepInterval();
        } else {
            trap([&] { s.HScroll1->hide(); });
        }
    }
    if (!s.YZoomed)
        return;
    trap([&] { ShowVerticalBars(s); });
    // With stacking, SyncAllYScales handles just the stack in DragIndex, so the stacked bars are
    // shown without a sync.
    if (!s.m_Scrollbars->VerticalVisible() || s.YStacking)
        return;
    SyncAllYScales(s, 0);
    yArrays(s).clearKeepInterval();
}

void SyncAllXScales(ChartState& s, double delta)
{
    Steps trap{s, QStringLiteral("SyncAllXScales")};
    AxisArrays x = xArrays(s);
    syncAxis(s, x, xScalesOfBar(s), *s.HScroll1, false, delta, trap,
             [](int i) { return QStringLiteral("Sync all - Set min and max X for index ") + QString::number(i); }, QString());
}

void SyncAllYScales(ChartState& s, double delta)
{
    Steps trap{s, QStringLiteral("SyncAllYScales")};
    AxisArrays y = yArrays(s);
    // With stacking the bar is that of the stack in DragIndex, which must be set before the call;
    // an index out of range makes the call do nothing.
    const int bar = s.YStacking ? s.DragIndex : 0;
    if (bar < 0 || bar >= kMaxStacks)
        return;
    auto text = [&s, bar](int i) {
        return s.YStacking ? QStringLiteral("Sync all - Set min and max Y for scale index ") + QString::number(i) +
                                 QStringLiteral(", graph index = ") + QString::number(bar)
                           : QStringLiteral("Sync all - Set min and max Y for index ") + QString::number(i);
    };
    syncAxis(s, y, yScalesOfBar(s, bar), *s.VScroll1[std::size_t(bar)], true, delta, trap,
             text, QStringLiteral("Sync all - Update vertical scrollbar ") + QString::number(bar));
}

void HScroll(ChartState& s)
{
    Steps trap{s, QStringLiteral("HScroll")};
    s.log.StepText = QString();
    // The focus moves to the plot even when the value was changed by code and the handler returns
    // right after.
    trap([&] { s.GraphPictureVisible->setFocus(); });
    if (s.UpdatingScrollbars)
        return;
    AxisArrays x = xArrays(s);
    scrollAxis(s, x, xScalesOfBar(s), *s.HScroll1, false, trap);
    trap([&] { emit s.ctl->XScroll(); });
}

void VScroll(ChartState& s, short index)
{
    Steps trap{s, QStringLiteral("VScroll")};
    s.log.StepText = QString();
    trap([&] { s.GraphPictureVisible->setFocus(); });
    if (s.UpdatingScrollbars || index < 0 || index >= kMaxStacks)
        return;
    AxisArrays y = yArrays(s);
    scrollAxis(s, y, yScalesOfBar(s, index), *s.VScroll1[std::size_t(index)], true, trap);
    // The event numbers stacks from 1, so the bar at index 0 reports 1 with stacking; without
    // stacking the index is passed unchanged.
    trap([&] { emit s.ctl->YScroll(s.YStacking ? short(index + 1) : index); });
}

} // namespace Orvane4_4
