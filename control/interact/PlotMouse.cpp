#include "interact/PlotMouse.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/CheckedMath.h"
#include "state/StepTrap.h"
#include "interact/Axes.h"
#include "render/Crosshairs.h"
#include "interact/Pan.h"
#include "interact/Scrollbars.h"
#include "interact/ZoomWindow.h"
#include "platform/Clock.h"
#include "platform/draw/PictureBox.h"
#include "render/Layout.h"
#include "render/PlotComposition.h"
#include "render/RenderDriver.h"
#include "scales/Ticks.h"

#include <algorithm>
#include <utility>

namespace Orvane4_4 {
namespace {

using namespace window;

// The name the mouse-up handler's steps report under.
const QString kMouseUp = QStringLiteral("GraphPictureVisible_MouseUp");

// Mouse positions and the bounds they are compared with are single precision.
bool between(double lo, double v, double hi)
{
    return float(lo) < float(v) && float(v) < float(hi);
}

void storeMousePosition(ChartState& s, double x, double y)
{
    StoreMousePosition(s, *s.GraphPictureVisible, x, y);
}

// The hit test of a move or a release: with stacking only a hit inside a band
// counts, so a position beside the plot is outside.
void hitForMoveOrRelease(ChartState& s, const PlotHit& hit)
{
    s.HitIndex = 0;
    s.HitOutside = false;
    if (!s.YStacking)
        return;
    s.HitOutside = !hit.inside;
    if (hit.inside)
        s.HitIndex = short(hit.stack + 1);
}

// The band from the press point to (x, y), kept as the drag's state, so that every
// composition of the plot (a redraw's, a capture's) draws it again.
void drawBand(ChartState& s, double x, double y)
{
    s.ZoomBandX = x;
    s.ZoomBandY = y;
    s.ZoomBandShown = true;
    DrawZoomBand(s);
}

void reloadAll(AxisArrays& ax)
{
    for (int i = 0; i < kMaxScales; ++i)
        ax.setWork(i, ax.ticks(i));
}

// The band's windows of every scale of an axis. A scale in use that cannot take
// the band fails the whole zoom; an unused one keeps its window.
std::vector<Window> bandWindows(const AxisArrays& ax, int used, double lo, double hi, double length)
{
    std::vector<Window> w;
    for (int i = 0; i < kMaxScales; ++i) {
        if (i < used) {
            w.push_back(bandWindow(ax.work(i), ax.extent(i), lo, hi, length));
        } else {
            Window keep = ax.work(i);
            Steps::quietly([&] { keep = bandWindow(ax.work(i), ax.extent(i), lo, hi, length); });
            w.push_back(keep);
        }
    }
    return w;
}

// Left release of a rubber band: the rectangle from the press point to (x, y)
// becomes every scale's window. Every window is computed before any is stored.
void zoomToBand(ChartState& s, double x, double y)
{
    Steps upStep{s, kMouseUp};
    s.log.StepText = QStringLiteral("ZoomStarted");
    if (float(s.ZoomStartX) == float(x) || float(s.ZoomStartY) == float(y))
        return;
    if (s.ZoomStartX > x)
        std::swap(s.ZoomStartX, x);
    if (s.ZoomStartY > y)
        std::swap(s.ZoomStartY, y);

    const std::size_t f = std::size_t(s.YStacking ? s.FirstVisibleStack : 0);
    if (s.YStacking) {
        // The band's place within its own stack, as a share of that stack's
        // height, carried over to the first visible stack.
        bool ok = upStep([&] {
            const double t = s.GraphPictureVisible->Top();
            const platform::PictureBox& first = *s.GraphPicture[f];
            const platform::PictureBox& own = *s.GraphPicture[std::size_t(std::clamp<int>(s.CrosshairsStack, 0, kMaxStacks - 1))];
            if (s.CrosshairsStack != short(f)) {
                const double r = checked::div(first.Height(), own.Height());
                const double o = own.Top() - t;
                y = (y - s.ZoomStartY) * r + (s.ZoomStartY - o) * r;
                s.ZoomStartY = (s.ZoomStartY - o) * r;
            }
            const double bottom = first.Top() + first.Height() - t;
            if (y > bottom)
                y = bottom;
        });
        if (!ok)
            return;
    }

    AxisArrays xa = xArrays(s);
    AxisArrays ya = yArrays(s);
    s.log.StepText = QStringLiteral("Obtain required values");
    reloadAll(xa);
    reloadAll(ya);
    const double height = s.PlotHeight[f];
    std::vector<Window> xs, ys;
    s.log.StepText = QStringLiteral("Obtain X axis values");
    if (!upStep([&] {
            xs = bandWindows(xa, s.NumXScales, s.ZoomStartX - s.PlotLeft, x - s.PlotLeft, s.PlotWidth);
            s.log.StepText = QStringLiteral("Obtain Y axis values");
            ys = bandWindows(ya, s.NumYScales, height - (y - s.PlotTop), height - (s.ZoomStartY - s.PlotTop), height);
        }))
        return;
    for (int i = 0; i < kMaxScales; ++i) {
        xa.setWork(i, xs[std::size_t(i)]);
        ya.setWork(i, ys[std::size_t(i)]);
    }
    s.log.StepText = QStringLiteral("Check delta");
    SetScalesWithNewMinMax(s);
}

// One zoom-out step of every scale record: three times the span, cut at the
// absolute range.
void zoomOutAxis(ChartState& s, AxisArrays& ax, const QString& generateText)
{
    Steps upStep{s, kMouseUp};
    for (short i = 0; i < kMaxScales; ++i) {
        upStep([&] {
            const Window w = zoomedOut(ax.ticks(i), ax.extent(i));
            ax.State[std::size_t(i)].Min = w.Min;
            ax.State[std::size_t(i)].Max = w.Max;
        });
        s.log.StepText = generateText;
        upStep([&] { ax.generate(s, i); });
        s.log.StepText = QStringLiteral("vbRightButton");
    }
}

void zoomOutStep(ChartState& s)
{
    Steps upStep{s, kMouseUp};
    upStep([&] { emit s.ctl->ZoomOutSelected(); });
    s.log.StepText = QStringLiteral("vbRightButton");
    AxisArrays xa = xArrays(s);
    AxisArrays ya = yArrays(s);
    zoomOutAxis(s, xa, QStringLiteral("GenerateXScale"));
    zoomOutAxis(s, ya, QStringLiteral("GenerateYScale"));
    s.log.StepText = QStringLiteral("SetScrollProps");
    upStep([&] { SetScrollProps(s); });
    s.log.StepText = QStringLiteral("PosSizeControls");
    upStep([&] { PosSizeControls(s); });
    s.log.StepText = QStringLiteral("GenerateChart");
    upStep([&] { GenerateChart(s); });
    upStep([&] { emit s.ctl->ZoomOutComplete(); });
}

// Whether a crosshair update would come within 0.01 s of the last one. The clock
// is read in single precision, twice as the comparison is made; a clock that has
// passed midnight (below the stored reading) lets the update through.
bool crosshairsTooEarly(const ChartState& s)
{
    const float last = float(s.LastCrosshairsMoveTime);
    return last + 0.01f >= float(platform::secondsSinceMidnight()) && last <= float(platform::secondsSinceMidnight());
}

// The crosshairs follow a left-button move: to the pointer inside a band; between
// or beside the bands of a stacked plot only the vertical line and the X values.
void followWithCrosshairs(ChartState& s, const PlotHit& hit, double x)
{
    if (hit.inside) {
        s.CrosshairsY = hit.stackY;
        s.CrosshairsStack = hit.stack;
    } else if (!(s.YStacking && hit.xInRange)) {
        return;
    }
    s.CrosshairsX = x;
    Steps::quietly([&] { DisplayCrosshairsNCoords(s, s.CrosshairsX, s.CrosshairsY, s.CrosshairsStack); });
    Steps::quietly([&] { emit s.ctl->CrossHairsMove(); });
    s.CrossHairsLeaveRaised = false;
    s.LastCrosshairsMoveTime = float(platform::secondsSinceMidnight());
}

// One step of a plot pan: the content follows the pointer by the movement since
// the anchor. A step whose shifts cannot be computed (a plot of no size) is left
// out and the anchor stays.
void panStep(ChartState& s, double x, double y)
{
    if (s.CrosshairsMode)
        s.PlotScrolled = true;
    const int stack = s.YStacking ? std::clamp<int>(s.DragIndex, 0, kMaxStacks - 1) : 0;
    const int ref = s.YStacking ? s.FirstYScaleOfStack[std::size_t(stack)] : 0;
    const bool ok = Steps::quietly([&] {
        const ScaleState& yRec = checked::at(s.YScaleState, ref);
        const double dx = checked::mul(checked::div(s.PanAnchorX - x, s.PlotWidth), TickSpan(s.XScaleState[0], s.XLogScale[0]));
        const double dy = -checked::mul(checked::div(s.PanAnchorY - y, s.PlotHeight[std::size_t(stack)]),
                                        TickSpan(yRec, s.YLogScale[std::size_t(ref)]));
        s.PanDeltaX = dx;
        s.PanDeltaY = dy;
    });
    if (!ok)
        return;
    Steps::quietly([&] { DisplayPanWindow(s, s.PanDeltaX, s.PanDeltaY, true); });
    s.PanAnchorX = x;
    s.PanAnchorY = y;
    ClearKeepInterval(s);
}

// A click or double click: over the plot's bands a plot event, elsewhere the
// control's own, at the position the last mouse event left.
void raiseClick(ChartState& s, bool twice)
{
    Steps::quietly([&] {
        if (s.HitOutside)
            twice ? emit s.ctl->DoubleClick(s.MouseXPos, s.MouseYPos) : emit s.ctl->Click(s.MouseXPos, s.MouseYPos);
        else
            twice ? emit s.ctl->PlotDoubleClick(s.HitIndex, s.MouseXPos, s.MouseYPos)
                  : emit s.ctl->PlotClick(s.HitIndex, s.MouseXPos, s.MouseYPos);
    });
}

} // namespace

PlotHit HitTestPlot(const ChartState& s, double x, double y)
{
    PlotHit hit;
    hit.xInRange = between(s.PlotLeft, x, s.PlotLeft + s.PlotWidth);
    hit.stackY = y;
    if (!s.YStacking) {
        hit.inside = hit.xInRange && between(s.PlotTop, y, s.PlotTop + s.PlotHeight[0]);
        return hit;
    }
    if (!hit.xInRange)
        return hit;
    const double pictureTop = s.GraphPictureVisible->Top();
    for (int st = s.FirstVisibleStack; st <= s.LastVisibleStack && st < kMaxStacks; ++st) {
        if (st < 0 || !s.YStack[std::size_t(st)]->Visible())
            continue;
        const platform::PictureBox& g = *s.GraphPicture[std::size_t(st)];
        const double top = g.Top() - pictureTop;
        if (between(top + s.PlotBorderWidth, y, top + g.Height() + s.PlotBorderWidth)) {
            hit.inside = true;
            hit.stack = short(st);
            hit.stackY = y - top;
        }
    }
    return hit;
}

void StoreMousePosition(ChartState& s, const platform::PictureBox& pic, double x, double y)
{
    s.MouseXPos = float(pic.Left() + x);
    s.MouseYPos = float(pic.Top() + y);
}

void GraphPictureVisible_MouseDown(ChartState& s, short button, short, double x, double y)
{
    PlotHit hit;
    Steps::quietly([&] {
        storeMousePosition(s, x, y);
        s.HitOutside = false;
        s.HitIndex = 0;
        hit = HitTestPlot(s, x, y);
        if (s.YStacking) {
            s.HitOutside = hit.xInRange && !hit.inside;
            if (hit.inside)
                s.HitIndex = short(hit.stack + 1);
        }
    });
    if (button == 1 && s.CrosshairsMode && hit.inside) {
        s.CrosshairsX = x;
        s.CrosshairsY = s.YStacking ? hit.stackY : y;
        s.CrosshairsStack = hit.stack;
        Steps::quietly([&] { DisplayCrosshairsNCoords(s, s.CrosshairsX, s.CrosshairsY, s.CrosshairsStack); });
        s.CrossHairsLeaveRaised = false;
    }
    if (button == 1 && s.ZoomMode && hit.inside) {
        s.ZoomStartX = x;
        s.ZoomStartY = y;
        s.CrosshairsStack = hit.stack;
        s.ZoomStarted = true;
        s.ZoomBandShown = false;
        Steps::quietly([&] { emit s.ctl->ZoomInSelected(); });
    }
    if (button == 1 && s.PanMode && hit.inside) {
        s.PanAnchorX = x;
        s.PanAnchorY = y;
        s.PlotPanDrag = true;
        s.DebugLogTouched = false;
        s.DragIndex = short(s.HitIndex - 1);
    }
    if (!s.HitOutside)
        Steps::quietly([&] { emit s.ctl->PlotMouseDown(button, s.HitIndex, s.MouseXPos, s.MouseYPos); });
}

void GraphPictureVisible_MouseMove(ChartState& s, short button, short, double x, double y)
{
    const float mx = float(s.GraphPictureVisible->Left() + x);
    const float my = float(s.GraphPictureVisible->Top() + y);
    if (mx == s.MouseXPos && my == s.MouseYPos)
        return;
    s.MouseXPos = mx;
    s.MouseYPos = my;
    const PlotHit hit = HitTestPlot(s, x, y);
    hitForMoveOrRelease(s, hit);
    if (button == 1 && s.CrosshairsMode && !crosshairsTooEarly(s))
        followWithCrosshairs(s, hit, x);
    if (button == 1 && s.PlotPanDrag && hit.inside && (!s.YStacking || hit.stack == s.DragIndex))
        panStep(s, x, y);
    if (s.ZoomStarted)
        Steps::quietly([&] { drawBand(s, x, y); });
    if (!s.HitOutside)
        Steps::quietly([&] { emit s.ctl->PlotMouseMove(button, s.HitIndex, s.MouseXPos, s.MouseYPos); });
}

void GraphPictureVisible_MouseUp(ChartState& s, short button, short, double x, double y)
{
    Steps upStep{s, kMouseUp};
    s.log.StepText = QString();
    // The handler's position is single precision, as the platform hands it over.
    x = float(x);
    y = float(y);
    upStep([&] { storeMousePosition(s, x, y); });
    s.HitIndex = 0;
    s.HitOutside = false;
    if (s.YStacking) {
        s.log.StepText = QStringLiteral("capture yscale index");
        s.HitOutside = true;
        upStep([&] { hitForMoveOrRelease(s, HitTestPlot(s, x, y)); });
    }
    if (button == 1 && s.ZoomStarted) {
        // The release ends the band: the zoom's render draws it no more.
        s.ZoomBandShown = false;
        zoomToBand(s, x, y);
    } else if (button == 2 && s.ZoomMode) {
        zoomOutStep(s);
    }
    s.ZoomStarted = false;
    s.PlotPanDrag = false;
    if (!s.HitOutside)
        upStep([&] { emit s.ctl->PlotMouseUp(button, s.HitIndex, s.MouseXPos, s.MouseYPos); });
}

void GraphPictureVisible_Click(ChartState& s)
{
    raiseClick(s, false);
}

void GraphPictureVisible_DblClick(ChartState& s)
{
    raiseClick(s, true);
}

void UserControl_MouseDown(ChartState& s, short, short, double x, double y)
{
    s.MouseXPos = float(x);
    s.MouseYPos = float(y);
}

void UserControl_MouseMove(ChartState& s, short, short, double, double)
{
    RaiseCrossHairsLeave(s);
}

void UserControl_Click(ChartState& s)
{
    Steps::quietly([&] { emit s.ctl->Click(s.MouseXPos, s.MouseYPos); });
}

void UserControl_DblClick(ChartState& s)
{
    Steps::quietly([&] { emit s.ctl->DoubleClick(s.MouseXPos, s.MouseYPos); });
}

void RaiseCrossHairsLeave(ChartState& s)
{
    if (!s.CrosshairsMode || s.CrossHairsLeaveRaised)
        return;
    s.CrossHairsLeaveRaised = true;
    Steps::quietly([&] { emit s.ctl->CrossHairsLeave(); });
}

void GraphPictureVisible_Paint(ChartState& s)
{
    if (s.CrosshairsMode)
        Steps::quietly([&] { DisplayCrosshairsNCoords(s, s.CrosshairsX, s.CrosshairsY, s.CrosshairsStack); });
}

} // namespace Orvane4_4
