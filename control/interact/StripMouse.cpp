/*
 * Turns pointer events on the axis captions and strips into scale events and into panning by
 * dragging one scale. On the strips, each press, move and release first stores the pointer
 * position and runs a hit test, whose result stays in the shared state; the click handlers get no
 * position and reuse it. A press records an anchor, the dragged scale and a drag flag, each move
 * feeds dragStep, and a release clears the flag.
 */
#include "interact/StripMouse.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/CheckedMath.h"
#include "state/StepTrap.h"
#include "interact/Pan.h"
#include "interact/PlotMouse.h"
#include "platform/draw/PictureBox.h"

#include <utility>

namespace Orvane4_4 {
namespace {

const ScaleClass& yScale(const ChartState& s, int k)
{
    return *s.YAxis[std::size_t(k)].Scale;
}

// The Y scale under the pointer: HitIndex (1-based) and HitOutside. Without
// stacking a scale is hit right of its picture's left edge (the move also needs
// the strip-local y inside the strip); with stacking also within its caption and
// picture. The last hit wins, so where columns overlap the lower-numbered scale
// takes the pointer.
void hitYStrip(ChartState& s, double y, bool heightTest)
{
    // A miss still leaves a usable-looking index: with 3 scales HitIndex becomes 3, as for a hit
    // on the third, so HitOutside alone tells the two apart.
    s.HitIndex = s.NumYScales;
    s.HitOutside = true;
    auto hit = [&](int k) {
        s.HitIndex = short(k + 1);
        s.HitOutside = false;
    };
    const double mx = s.MouseXPos, my = s.MouseYPos;
    if (!s.YStacking) {
        const platform::PictureBox& strip = *s.picYScalesVisible;
        // Counting down lets the lowest match write last. With left edges at 600 for k = 0 and 0
        // for k = 1, a pointer at 700 hits both and ends with HitIndex 1, while one at 300 hits
        // only k = 1 and gives 2.
        for (int k = std::min<int>(s.NumYScales, kMaxScales) - 1; k >= 0; --k) {
            if (!yScale(s, k).Visible() || !(mx > s.picYScale[std::size_t(k)]->Left()))
                continue;
            if (heightTest && !(strip.ScaleTop() < y && y < strip.ScaleHeight()))
                continue;
            hit(k);
        }
        return;
    }
    for (int st = 0; st < s.NumYStacks && st < kMaxStacks; ++st) {
        if (!s.YStack[std::size_t(st)]->Visible())
            continue;
        const int first = s.FirstYScaleOfStack[std::size_t(st)];
        for (int k = first + s.YStack[std::size_t(st)]->NumYScales() - 1; k >= first; --k) {
            if (k < 0 || k >= kMaxScales || !yScale(s, k).Visible())
                continue;
            const platform::PictureBox& pic = *s.picYScale[std::size_t(k)];
            const platform::PictureBox& cap = *s.picYLabel[std::size_t(k)];
            const bool noCaption = yScale(s, k).Label().isEmpty();
            // With a caption the band starts at the caption and adds both heights: caption top
            // 100, caption height 200 and picture height 1000 give 100 to 1300. Without one it is
            // the picture alone.
            const double top = noCaption ? pic.Top() : cap.Top();
            const double bottom = noCaption ? pic.Top() + pic.Height() : cap.Top() + cap.Height() + pic.Height();
            if (top < my && my < bottom && mx > pic.Left())
                hit(k);
        }
    }
}

// The X scale under the pointer, by height alone; scale 1 when none is hit.
void hitXStrip(ChartState& s)
{
    s.HitXScaleIndex = 1;
    for (int k = 0; k < s.NumXScales && k < kMaxScales; ++k) {
        const platform::PictureBox& pic = *s.picXScale[std::size_t(k)];
        // The band reaches XScaleGap past the picture's bottom: top 0, height 300 and gap 60 take
        // heights below 360. The loop counts up, so of overlapping bands the highest-numbered
        // wins, the reverse of hitYStrip.
        if (pic.Top() < s.MouseYPos && s.MouseYPos < pic.Top() + pic.Height() + s.XScaleGap &&
            s.XAxis[std::size_t(k)].Scale->Visible())
            s.HitXScaleIndex = short(k + 1);
    }
}

// Marks every record of the axis, not just the dragged scale's, before dragStep pans;
// ClearKeepInterval at its end takes the marks away.
void setKeepInterval(ScaleStateArray& a)
{
    for (auto& r : a)
        r.KeepInterval = true;
}

// One drag step of the dragged scale, then the anchors and KeepInterval reset.
// The shift is that of the scale's own span over the plot's width or its band's
// height; a step that cannot be computed is left out.
void dragStep(ChartState& s, bool xAxis, double at)
{
    if (s.CrosshairsMode)
        s.PlotScrolled = true;
    const std::size_t i = std::size_t(std::clamp<int>(s.DragIndex, 0, kMaxScales - 1));
    const bool ok = Steps::quietly([&] {
        if (xAxis) {
            const double span = TickSpan(s.XScaleState[i], s.XLogScale[i]);
            setKeepInterval(s.XScaleState);
            // Moving left gives a positive delta: from anchor 1000 to 900 over a plot 5000 wide,
            // with a span of 50, it is 100 / 5000 * 50 = 1.
            s.PanDeltaX = checked::mul(checked::div(s.PanAnchorX - at, s.PlotWidth), span);
            s.PanDeltaY = 0;
        } else {
            const double span = TickSpan(s.YScaleState[i], s.YLogScale[i]);
            setKeepInterval(s.YScaleState);
            const int stack = s.YStacking ? std::clamp<int>(s.StackOfYScale[i], 0, kMaxStacks - 1) : 0;
            s.PanDeltaX = 0;
            // The subtraction is turned round compared with X because y grows downwards: from
            // anchor 1000 down to 1200 over a height of 4000, with a span of 20, the delta is +1.
            s.PanDeltaY = checked::mul(checked::div(at - s.PanAnchorY, s.PlotHeight[std::size_t(stack)]), span);
        }
    });
    if (ok) {
        Steps::quietly([&] { DisplayPanWindow(s, s.PanDeltaX, s.PanDeltaY, false); });
        // The anchor follows the pointer, so a step covers only the way since the last one; moves
        // to 100 and then 200 from the press would otherwise add up to 300. After a failed
        // computation it stays, and the next move makes up the lost way.
        s.PanAnchorX = xAxis ? at : 0;
        s.PanAnchorY = xAxis ? 0 : at;
    }
    // Runs after a failed step too, since the marks may have been set before the arithmetic gave
    // up.
    ClearKeepInterval(s);
}

} // namespace

// --- Y captions (not stacked only) -------------------------------------------

namespace {
// The box's own index names the scale, so no hit test runs. HitIndex is set before raise is called
// because the lambdas read it through s. Storing and raising are separate steps, so a failed store
// does not suppress the event. With stacking the captions stay silent.
template <class Raise>
void captionEvent(ChartState& s, short index, double x, double y, Raise&& raise)
{
    if (s.YStacking || index < 0 || index >= kMaxScales)
        return;
    Steps::quietly([&] { StoreMousePosition(s, *s.picYLabel[std::size_t(index)], x, y); });
    s.HitIndex = short(index + 1);
    Steps::quietly(raise);
}
} // namespace

void picYLabel_MouseDown(ChartState& s, short index, short button, short, double x, double y)
{
    captionEvent(s, index, x, y, [&] { emit s.ctl->YScaleMouseDown(button, s.HitIndex, s.MouseXPos, s.MouseYPos); });
}

void picYLabel_MouseMove(ChartState& s, short index, short button, short, double x, double y)
{
    captionEvent(s, index, x, y, [&] { emit s.ctl->YScaleMouseMove(button, s.HitIndex, s.MouseXPos, s.MouseYPos); });
}

void picYLabel_MouseUp(ChartState& s, short index, short button, short, double x, double y)
{
    captionEvent(s, index, x, y, [&] { emit s.ctl->YScaleMouseUp(button, s.HitIndex, s.MouseXPos, s.MouseYPos); });
}

// The box's index is ignored: HitIndex and the position are those left by the last press, move or
// release.
void picYLabel_Click(ChartState& s, short)
{
    if (!s.YStacking)
        emit s.ctl->YScaleClick(s.HitIndex, s.MouseXPos, s.MouseYPos);
}

void picYLabel_DblClick(ChartState& s, short)
{
    if (!s.YStacking)
        emit s.ctl->YScaleDoubleClick(s.HitIndex, s.MouseXPos, s.MouseYPos);
}

// --- Y strip -----------------------------------------------------------------

void picYScalesVisible_MouseDown(ChartState& s, short button, short, double x, double y)
{
    Steps::quietly([&] {
        StoreMousePosition(s, *s.picYScalesVisible, x, y);
        hitYStrip(s, y, false);
    });
    if (button == 1 && !s.HitOutside && !s.m_Scrollbars->VerticalVisible()) {
        s.PanAnchorX = 0;
        s.PanAnchorY = y;
        // DragIndex counts from 0 and is taken at the press, so a drag that crosses into a
        // neighbouring scale keeps moving the first one while HitIndex in the events follows the
        // pointer.
        s.DragIndex = short(s.HitIndex - 1);
        s.YScaleDrag = true;
    }
    if (!s.HitOutside)
        Steps::quietly([&] { emit s.ctl->YScaleMouseDown(button, s.HitIndex, s.MouseXPos, s.MouseYPos); });
}

void picYScalesVisible_MouseMove(ChartState& s, short button, short, double x, double y)
{
    Steps::quietly([&] {
        StoreMousePosition(s, *s.picYScalesVisible, x, y);
        hitYStrip(s, y, !s.YStacking);
    });
    // Leaving the scales only pauses the drag: the flag and anchor stay, and the first move back
    // inside pans by the whole way since the last step.
    if (button == 1 && s.YScaleDrag && !s.HitOutside)
        dragStep(s, false, y);
    RaiseCrossHairsLeave(s);
    if (!s.HitOutside)
        Steps::quietly([&] { emit s.ctl->YScaleMouseMove(button, s.HitIndex, s.MouseXPos, s.MouseYPos); });
}

void picYScalesVisible_MouseUp(ChartState& s, short button, short, double x, double y)
{
    Steps::quietly([&] {
        StoreMousePosition(s, *s.picYScalesVisible, x, y);
        hitYStrip(s, y, false);
    });
    s.YScaleDrag = false;
    if (!s.HitOutside)
        Steps::quietly([&] { emit s.ctl->YScaleMouseUp(button, s.HitIndex, s.MouseXPos, s.MouseYPos); });
}

void picYScalesVisible_Click(ChartState& s)
{
    if (s.HitOutside)
        emit s.ctl->Click(s.MouseXPos, s.MouseYPos);
    else
        emit s.ctl->YScaleClick(s.HitIndex, s.MouseXPos, s.MouseYPos);
}

void picYScalesVisible_DblClick(ChartState& s)
{
    if (s.HitOutside)
        emit s.ctl->DoubleClick(s.MouseXPos, s.MouseYPos);
    else
        emit s.ctl->YScaleDoubleClick(s.HitIndex, s.MouseXPos, s.MouseYPos);
}

// --- X strip -----------------------------------------------------------------

void picXScalesVisible_MouseDown(ChartState& s, short button, short, double x, double y)
{
    Steps::quietly([&] {
        StoreMousePosition(s, *s.picXScalesVisible, x, y);
        hitXStrip(s);
    });
    // hitXStrip falls back to scale 1, so unlike on the Y strip there is no miss to test for, and
    // a press outside the bands takes hold of scale 1.
    if (button == 1 && !s.m_Scrollbars->HorizontalVisible()) {
        s.PanAnchorX = x;
        s.PanAnchorY = 0;
        s.DragIndex = short(s.HitXScaleIndex - 1);
        s.XScaleDrag = true;
    }
    Steps::quietly([&] { emit s.ctl->XScaleMouseDown(button, s.HitXScaleIndex, s.MouseXPos, s.MouseYPos); });
}

void picXScalesVisible_MouseMove(ChartState& s, short button, short, double x, double y)
{
    Steps::quietly([&] {
        StoreMousePosition(s, *s.picXScalesVisible, x, y);
        hitXStrip(s);
    });
    const platform::PictureBox& strip = *s.picXScalesVisible;
    // Only x has to lie inside the strip; beyond its ends the drag pauses with its anchor kept.
    if (button == 1 && s.XScaleDrag && strip.ScaleLeft() < x && x < strip.ScaleWidth())
        dragStep(s, true, x);
    RaiseCrossHairsLeave(s);
    Steps::quietly([&] { emit s.ctl->XScaleMouseMove(button, s.HitXScaleIndex, s.MouseXPos, s.MouseYPos); });
}

void picXScalesVisible_MouseUp(ChartState& s, short button, short, double x, double y)
{
    Steps::quietly([&] {
        StoreMousePosition(s, *s.picXScalesVisible, x, y);
        hitXStrip(s);
    });
    s.XScaleDrag = false;
    Steps::quietly([&] { emit s.ctl->XScaleMouseUp(button, s.HitXScaleIndex, s.MouseXPos, s.MouseYPos); });
}

void picXScalesVisible_Click(ChartState& s)
{
    emit s.ctl->XScaleClick(s.HitXScaleIndex, s.MouseXPos, s.MouseYPos);
}

void picXScalesVisible_DblClick(ChartState& s)
{
    emit s.ctl->XScaleDoubleClick(s.HitXScaleIndex, s.MouseXPos, s.MouseYPos);
}

// Call it once, after the pictures exist: a second call would connect every signal again and raise
// each event twice. The lambdas hold a reference to s, which must outlive the connections; Qt
// drops these when their context s.ctl is destroyed.
void BindStripMouse(ChartState& s)
{
    using P = platform::PictureBox;
    QObject* ctx = s.ctl;
    for (short i = 0; i < kMaxScales; ++i) {
        P* cap = s.picYLabel[std::size_t(i)];
        QObject::connect(cap, &P::MouseDown, ctx, [&s, i](short b, short sh, double x, double y) { picYLabel_MouseDown(s, i, b, sh, x, y); });
        QObject::connect(cap, &P::MouseMove, ctx, [&s, i](short b, short sh, double x, double y) { picYLabel_MouseMove(s, i, b, sh, x, y); });
        QObject::connect(cap, &P::MouseUp, ctx, [&s, i](short b, short sh, double x, double y) { picYLabel_MouseUp(s, i, b, sh, x, y); });
        QObject::connect(cap, &P::Click, ctx, [&s, i] { picYLabel_Click(s, i); });
        QObject::connect(cap, &P::DblClick, ctx, [&s, i] { picYLabel_DblClick(s, i); });
    }
    P* ys = s.picYScalesVisible;
    QObject::connect(ys, &P::MouseDown, ctx, [&s](short b, short sh, double x, double y) { picYScalesVisible_MouseDown(s, b, sh, x, y); });
    QObject::connect(ys, &P::MouseMove, ctx, [&s](short b, short sh, double x, double y) { picYScalesVisible_MouseMove(s, b, sh, x, y); });
    QObject::connect(ys, &P::MouseUp, ctx, [&s](short b, short sh, double x, double y) { picYScalesVisible_MouseUp(s, b, sh, x, y); });
    QObject::connect(ys, &P::Click, ctx, [&s] { picYScalesVisible_Click(s); });
    QObject::connect(ys, &P::DblClick, ctx, [&s] { picYScalesVisible_DblClick(s); });
    P* xs = s.picXScalesVisible;
    QObject::connect(xs, &P::MouseDown, ctx, [&s](short b, short sh, double x, double y) { picXScalesVisible_MouseDown(s, b, sh, x, y); });
    QObject::connect(xs, &P::MouseMove, ctx, [&s](short b, short sh, double x, double y) { picXScalesVisible_MouseMove(s, b, sh, x, y); });
    QObject::connect(xs, &P::MouseUp, ctx, [&s](short b, short sh, double x, double y) { picXScalesVisible_MouseUp(s, b, sh, x, y); });
    QObject::connect(xs, &P::Click, ctx, [&s] { picXScalesVisible_Click(s); });
    QObject::connect(xs, &P::DblClick, ctx, [&s] { picXScalesVisible_DblClick(s); });
}

} // namespace Orvane4_4
