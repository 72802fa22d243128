#include "interact/ZoomWindow.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/StepTrap.h"
#include "interact/Axes.h"
#include "interact/CallGuard.h"
#include "interact/Scrollbars.h"
#include "platform/ScrollBar.h"
#include "platform/Str.h"
#include "platform/Toolbar.h"
#include "render/Layout.h"
#include "render/RenderDriver.h"
#include "scales/Ticks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace Orvane4_4 {
namespace {

using namespace window;

// Checks a 1-based scale index against the count; out of range it is reported
// and replaced by 1.
short checkedIndex(ChartState& s, short index, short count, const QString& name)
{
    if (index >= 1 && index <= count)
        return index;
    s.log.ErrorMessage = name + QStringLiteral(" value (") + QString::number(index) +
                         QStringLiteral(") out of range, defaulting index to 1.");
    LogErrorMessage(s.log, QStringLiteral("SetZoomWindow"), s.log.ErrorMessage);
    return 1;
}

// Orders one axis's ends and cuts them at the named scale's absolute range
// [absMin, absMax]. Returns why the window cannot be set: an end that is not a
// number, a window wholly beyond the range, or one cut down to a single value.
std::optional<QString> clampToRange(double& lo, double& hi, double absMin, double absMax, const QString& axis, int scale)
{
    if (std::isnan(lo) || std::isnan(hi))
        return QStringLiteral("new%1Min or new%1Max is not a number.").arg(axis);
    if (lo > hi)
        std::swap(lo, hi);
    const double given[2] = {lo, hi};
    lo = lo < absMin ? absMin : lo;
    hi = hi > absMax ? absMax : hi;
    if (lo > hi)
        return QStringLiteral("the %1 window (%2 to %3) lies outside the range of %1 scale %4 (%5 to %6).")
            .arg(axis, platform::doubleToText(given[0]), platform::doubleToText(given[1]))
            .arg(scale + 1)
            .arg(platform::doubleToText(absMin), platform::doubleToText(absMax));
    if (lo == hi)
        return QStringLiteral("new%1Min = new%1Max.").arg(axis);
    return std::nullopt;
}

// The windows of the used scales of one axis that give each the share of its
// absolute range that [lo, hi] takes of scale k's.
std::vector<Window> shareOfAxis(ChartState& s, const AxisArrays& ax, int used, int k, double lo, double hi,
                                double plotLength)
{
    std::vector<Window> w;
    for (int i = 0; i < used; ++i) {
        s.log.StepText = QStringLiteral("Obtain ") + ax.letter + QStringLiteral(" axis values for index ") + QString::number(i);
        w.push_back(sameShare(ax.extent(k), lo, hi, ax.extent(i), plotLength));
    }
    return w;
}

// Fills the span and grid-factor work arrays the way the zoom used them.
void storeFactors(const AxisArrays& ax, int used, double plotLength, Ten<double>& spans, Ten<double>& factors)
{
    for (int i = 0; i < used; ++i) {
        spans[std::size_t(i)] = absoluteSpan(ax.extent(i));
        factors[std::size_t(i)] = plotLength / spans[std::size_t(i)];
    }
}

// Sets a bar from scale j: the scale's displayed window is taken back from the
// ticks just generated, so the bar shows the range drawn.
void setBarFromTicks(ChartState& s, platform::ScrollBar& bar, AxisArrays& ax, int j, bool vertical, const QString& barText)
{
    s.log.StepText = QStringLiteral("Get current min/max");
    const ScaleTicks& t = ax.State[AxisArrays::index(j)].Ticks;
    ax.setWork(j, {t.Min, t.Max});
    if (!barText.isEmpty())
        s.log.StepText = barText;
    const Extent e = ax.extent(j);
    SetBar(s, bar, position(e.AbsMin, e.Log), position(e.AbsMax, e.Log), position(t.Min, e.Log), position(t.Max, e.Log),
           t.Interval, e.Log, vertical);
}

} // namespace

void SetZoomWindow(ChartState& s, double newXMin, double newXMax, short XScaleIndex, double newYMin, double newYMax,
                   short YScaleIndex)
{
    static const QString proc = QStringLiteral("SetZoomWindow");
    CallGuard guard(s, s.ZoomApplyRunning, proc);
    if (guard.refused())
        return;
    if (!s.ZoomMode) {
        LogErrorMessage(s.log, proc,
                        QStringLiteral("Unable to set zoom window since zoom mode is not set.  To set zoom mode call "
                                       "'SetZoom(True)'."));
        return;
    }
    const int k = checkedIndex(s, XScaleIndex, s.NumXScales, QStringLiteral("XScaleIndex")) - 1;
    const int m = checkedIndex(s, YScaleIndex, s.NumYScales, QStringLiteral("YScaleIndex")) - 1;
    const std::optional<QString> xRefused =
        clampToRange(newXMin, newXMax, s.AbsMinX[std::size_t(k)], s.AbsMaxX[std::size_t(k)], QStringLiteral("X"), k);
    const std::optional<QString> yRefused =
        clampToRange(newYMin, newYMax, s.AbsMinY[std::size_t(m)], s.AbsMaxY[std::size_t(m)], QStringLiteral("Y"), m);
    if (xRefused || yRefused) {
        LogErrorMessage(s.log, proc, QStringLiteral("Unable to set zoom window since ") + (xRefused ? *xRefused : *yRefused));
        return;
    }

    // Every window first: a failure leaves every range as it was.
    AxisArrays x = xArrays(s);
    AxisArrays y = yArrays(s);
    const int usedX = std::clamp<int>(s.NumXScales, 0, kMaxScales);
    const int usedY = std::clamp<int>(s.NumYScales, 0, kMaxScales);
    const double height = s.PlotHeight[std::size_t(s.YStacking ? std::clamp<int>(s.StackOfYScale[std::size_t(m)], 0, kMaxStacks - 1) : 0)];
    std::vector<Window> xs, ys;
    s.log.StepText = QString();
    const bool computed = Steps(s, proc)([&] {
        xs = shareOfAxis(s, x, usedX, k, newXMin, newXMax, s.PlotWidth);
        ys = shareOfAxis(s, y, usedY, m, newYMin, newYMax, height);
    });
    if (!computed)
        return;

    emit s.ctl->ZoomInSelected();
    storeFactors(x, usedX, s.PlotWidth, s.XSpan, s.XGridFactor);
    storeFactors(y, usedY, height, s.YSpan, s.YGridFactor);
    for (int i = 0; i < usedX; ++i)
        x.setWork(i, xs[std::size_t(i)]);
    for (int i = 0; i < usedY; ++i)
        y.setWork(i, ys[std::size_t(i)]);
    SetScalesWithNewMinMax(s);
}

void SetScalesWithNewMinMax(ChartState& s)
{
    static const QString proc = QStringLiteral("SetScalesWithNewMinMax");
    // Refused only when a host handler of ZoomInComplete zooms again; SetZoomWindow
    // holds the flag already when it calls in.
    bool& running = s.ZoomApplyRunning;
    const bool outer = !running;
    running = true;
    Steps step{s, proc};
    s.log.StepText = QString();
    AxisArrays x = xArrays(s);
    AxisArrays y = yArrays(s);
    for (short i = 0; i < s.NumXScales && i < kMaxScales; ++i)
        step([&] {
            s.XScaleState[std::size_t(i)].Min = s.MinX[std::size_t(i)];
            s.XScaleState[std::size_t(i)].Max = s.MaxX[std::size_t(i)];
            GenerateXScale(s, i);
        });
    for (short i = 0; i < s.NumYScales && i < kMaxScales; ++i)
        step([&] {
            s.YScaleState[std::size_t(i)].Min = s.MinY[std::size_t(i)];
            s.YScaleState[std::size_t(i)].Max = s.MaxY[std::size_t(i)];
            GenerateYScale(s, i);
        });

    step([&] { setBarFromTicks(s, *s.HScroll1, x, 0, false, QStringLiteral("Set HS scroll properties")); });
    if (s.YStacking) {
        for (int i = 0; i < s.NumYStacks && i < kMaxStacks; ++i) {
            s.log.StepText = QStringLiteral("Set VS scroll properties for graph ") + QString::number(i);
            step([&] { setBarFromTicks(s, *s.VScroll1[std::size_t(i)], y, s.FirstYScaleOfStack[std::size_t(i)], true, QString()); });
        }
    } else {
        step([&] { setBarFromTicks(s, *s.VScroll1[0], y, 0, true, QString()); });
    }
    s.XZoomed = true;
    s.YZoomed = true;
    step([&] { s.HScroll1->setVisible(s.m_Scrollbars->HorizontalVisible()); });
    step([&] { ShowVerticalBars(s); });
    step([&] { s.PicToolbar->setButtonEnabled(QStringLiteral("Pan"), true); });
    step([&] { PosSizeControls(s); });
    step([&] { GenerateChart(s); });
    step([&] { emit s.ctl->ZoomInComplete(); });
    if (outer)
        running = false;
}

} // namespace Orvane4_4
