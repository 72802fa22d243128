#include "interact/Pan.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/CheckedMath.h"
#include "state/ErrorLog.h"
#include "state/StepTrap.h"
#include "interact/Axes.h"
#include "interact/Scrollbars.h"
#include "platform/ScrollBar.h"
#include "render/RenderDriver.h"

#include <algorithm>

namespace Orvane4_4 {
namespace {

using namespace window;

// The name the pan window's steps report under.
const QString kDisplayPan = QStringLiteral("DisplayPanWindow");

void panScale(ChartState& s, AxisArrays ax, double delta, short i, Steps& trap, const QString& setText,
              const QString& updateText)
{
    if (i < 0 || i >= kMaxScales) {
        trap([] { throw platform::RuntimeError(platform::err::SubscriptOutOfRange); });
        return;
    }
    s.log.StepText = QStringLiteral("Get current min/max");
    ax.reload(i);
    const QString number = QString::number(i + 1);
    s.log.StepText = setText + number;
    Window moved;
    if (!trap([&] { moved = shifted(ax.work(i), ax.extent(i), delta); }))
        return;
    s.log.StepText = updateText + number;
    ax.setWork(i, moved);
    ScaleState& rec = ax.State[std::size_t(i)];
    rec.Min = moved.Min;
    rec.Max = moved.Max;
    rec.KeepInterval = true;
    trap([&] { ax.generate(s, i); });
}

// The debug log is opened for appending and closed again once per drag, on the
// first proportional step, so that it exists (empty) afterwards. It lies beside the
// library, which its users often may not write (an installed library): a log that
// cannot be made is passed over without a report, since the user never asked for it,
// and the pan goes on.
void touchDebugLog(ChartState& s)
{
    if (s.DebugLogTouched)
        return;
    s.DebugLogTouched = true;
    OpenDebugLog();
    CloseDebugLog();
}

// Moves scales first..last of an axis by d, a shift in units of scale `first`'s
// shown span, scaled from that span to each scale's own.
void panShare(ChartState& s, AxisArrays ax, double d, int first, int last, bool x)
{
    Steps displayPan{s, kDisplayPan};
    double ref = 0;
    if (!displayPan([&] { ref = span(ax.work(first), ax.Log[AxisArrays::index(first)]); }))
        return;
    for (int i = first; i <= last && i < kMaxScales; ++i) {
        double delta = 0;
        if (!displayPan([&] { delta = checked::mul(checked::div(d, ref), span(ax.work(i), ax.Log[AxisArrays::index(i)])); }))
            continue;
        touchDebugLog(s);
        x ? PanXScale(s, delta, short(i)) : PanYScale(s, delta, short(i));
    }
}

// A bar's value from scale f of an axis: thousandths of the absolute range from
// its minimum (horizontal) or its maximum (vertical), in decades on a log scale.
void setBarValue(ChartState& s, platform::ScrollBar& bar, const AxisArrays& ax, int f, bool vertical)
{
    Steps displayPan{s, kDisplayPan};
    displayPan([&] {
        const Extent e = ax.extent(f);
        const Window w = ax.work(f);
        const double a0 = position(e.AbsMin, e.Log), a1 = position(e.AbsMax, e.Log);
        const double v = vertical ? window::perMille(a1 - position(w.Max, e.Log), a1 - a0)
                                  : window::perMille(position(w.Min, e.Log) - a0, a1 - a0);
        const std::int16_t value = roundBar(v);
        UpdatingBars updating(s);
        bar.setValueChecked(value);
    });
}

} // namespace

void PanXScale(ChartState& s, double delta, short index)
{
    Steps trap{s, QStringLiteral("PanXScale")};
    panScale(s, xArrays(s), delta, index, trap, QStringLiteral("XScale Pan - Set min and max for index "),
             QStringLiteral("XScale Pan - Update min/max for index "));
}

void PanYScale(ChartState& s, double delta, short index)
{
    Steps trap{s, QStringLiteral("PanYScale")};
    panScale(s, yArrays(s), delta, index, trap, QStringLiteral("YScale Pan - Set min and max Y for index "),
             QStringLiteral("YScale Pan - Update min/max for index "));
}

double TickSpan(const ScaleState& rec, bool log)
{
    return log ? rec.Ticks.LogMax - rec.Ticks.LogMin : rec.Ticks.Max - rec.Ticks.Min;
}

void DisplayPanWindow(ChartState& s, double dX, double dY, bool plotPan)
{
    Steps displayPan{s, kDisplayPan};
    s.log.StepText = QString();
    AxisArrays xa = xArrays(s);
    AxisArrays ya = yArrays(s);
    s.log.StepText = QStringLiteral("Get current min/max X");
    xa.reloadAll();
    s.log.StepText = QStringLiteral("Get current min/max Y");
    ya.reloadAll();

    if (plotPan) {
        if (!s.HScroll1->isHidden())
            displayPan([&] { SyncAllXScales(s, dX); });
        else
            panShare(s, xa, dX, 0, s.NumXScales - 1, true);

        // With stacking the dragged stack's own bar tells whether its axis follows a bar.
        const int stack = s.YStacking ? std::clamp<int>(s.DragIndex, 0, kMaxStacks - 1) : 0;
        if (!s.VScroll1[std::size_t(stack)]->isHidden()) {
            displayPan([&] { SyncAllYScales(s, dY); });
        } else {
            int first = 0, last = s.NumYScales - 1;
            if (s.YStacking) {
                first = s.FirstYScaleOfStack[std::size_t(stack)];
                last = first + s.YStack[std::size_t(stack)]->NumYScales() - 1;
            }
            if (first >= 0 && first < kMaxScales)
                panShare(s, ya, dY, first, last, false);
        }
    } else {
        if (s.XScaleDrag) {
            PanXScale(s, dX, s.DragIndex);
            setBarValue(s, *s.HScroll1, xa, 0, false);
        }
        if (s.YScaleDrag) {
            int bar = 0, f = 0;
            if (s.YStacking && s.DragIndex >= 0 && s.DragIndex < kMaxScales) {
                bar = std::clamp<int>(s.StackOfYScale[std::size_t(s.DragIndex)], 0, kMaxStacks - 1);
                f = s.FirstYScaleOfStack[std::size_t(bar)];
            }
            PanYScale(s, dY, s.DragIndex);
            setBarValue(s, *s.VScroll1[std::size_t(bar)], ya, f, true);
        }
    }
    s.log.StepText = QStringLiteral("RedrawGridsNPlot");
    displayPan([&] { RedrawGridsNPlot(s, RedrawReason::Pan); });
    // The moved scales are drawn: what they kept for the move (the picture's width and
    // overhang) is no input to any drawing after it, whoever called the step.
    ClearKeepInterval(s);
}

void ClearKeepInterval(ChartState& s)
{
    xArrays(s).clearKeepInterval();
    yArrays(s).clearKeepInterval();
}

} // namespace Orvane4_4
