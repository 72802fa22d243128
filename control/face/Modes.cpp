/*
 * Switches the chart between crosshairs, zoom, pan and fully zoomed-out states, for toolbar clicks
 * and for calls from code alike. Both routes end in the same helpers, which change the mode flags
 * in ChartState, the pressed toolbar keys and the plot's pointer, raise the control's events and
 * repaint. Pending flags are set before the repaint, so the paint routine finds them. Crosshairs,
 * zoom and pan exclude one another, so turning one on clears the others. BindInteraction connects
 * the widgets' signals to these handlers and needs the widgets to exist already.
 */
#include "face/Modes.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/StepTrap.h"
#include "interact/CallGuard.h"
#include "interact/LegendMouse.h"
#include "interact/PlotMouse.h"
#include "interact/StripMouse.h"
#include "interact/Scrollbars.h"
#include "interact/ToolbarState.h"
#include "output/Export.h"
#include "output/OutputActions.h"
#include "platform/draw/DeviceRatio.h"
#include "platform/draw/PaintedPicture.h"
#include "platform/draw/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"
#include "interact/RedrawRoad.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>

#include <array>

namespace Orvane4_4 {
namespace {

const QString kCrosshairs = QStringLiteral("Crosshairs");
const QString kZoomInOut = QStringLiteral("ZoomInOut");
const QString kZoomOutAll = QStringLiteral("ZoomOutAll");
const QString kPan = QStringLiteral("Pan");

void press(ChartState& s, const QString& key, bool down)
{
    s.PicToolbar->setPressed(key, down);
}

using Keys = std::array<const QString*, 3>;

// Null slots are skipped, so a caller with fewer than three keys to release fills the rest with
// nullptr.
void unpress(ChartState& s, const Keys& keys)
{
    for (const QString* k : keys)
        if (k)
            press(s, *k, false);
}

// The stack whose plot carries the crosshairs and decides the zoom pointer.
std::size_t pointerStack(const ChartState& s)
{
    // FirstVisibleStack counts only while stacking is on: with a leftover value of 2 and YStacking
    // off, the answer is still 0.
    return std::size_t(s.YStacking ? s.FirstVisibleStack : 0);
}

void defaultPointer(ChartState& s)
{
    // Cleared along with the cursor, so that a later change of screen ratio does not bring the old
    // custom pointer back.
    s.ShownPointer = nullptr;
    s.GraphPictureVisible->unsetCursor();
}

// The shown pointer at `ratio`: the picture itself at 1, the same drawing at the
// screen's resolution at any other ratio; the hot spot is the middle either way.
void showPointer(ChartState& s, const platform::PictureBox& image, qreal ratio)
{
    const QPixmap pm = QPixmap::fromImage(ratio == 1 ? image.Picture() : platform::renderPicture(PointerPicture(image.objectName()), ratio));
    s.GraphPictureVisible->setCursor(platform::ratioCursor(pm, kPointerSide / 2, kPointerSide / 2));
}

void customPointer(ChartState& s, const platform::PictureBox& image)
{
    // The box's address is kept, not a copy, so the box must live as long as it is the shown
    // pointer; the ratio callback in BindInteraction draws from it again.
    s.ShownPointer = &image;
    showPointer(s, image, s.GraphPictureVisible->devicePixelRatio());
}

// A plot drawn on black (exactly 0) gets the light magnifier, any other colour the dark one.
void zoomPointer(ChartState& s)
{
    const bool black = s.GraphPicture[pointerStack(s)]->BackColor() == 0;
    customPointer(s, black ? *s.ZoomInImageBlackBG : *s.ZoomInImage);
}

void panPointer(ChartState& s)
{
    customPointer(s, *s.PanImage);
}

void repaintNow(ChartState& s)
{
    UserControl_Paint(s);
}

// Used when zoom or pan takes over from crosshairs. It does not release the Crosshairs key;
// switchMode does that next through othersToUnpress. The caller picks which pending flag is
// raised, and it is raised before the event and the repaint so that both run with it in place.
void leaveCrosshairs(ChartState& s, Steps& step, bool& pendingFlag)
{
    s.CrosshairsMode = false;
    pendingFlag = true;
    step([&] { emit s.ctl->CrossHairsNotSelected(); });
    step([&] { repaintNow(s); });
}

void enterCrosshairs(ChartState& s, Steps& step)
{
    s.log.StepText = QStringLiteral("CrosshairsSelect");
    s.CrosshairsMode = true;
    step([&] { press(s, kCrosshairs, true); });
    step([&] { defaultPointer(s); });
    s.CrosshairsOnPending = true;
    // A position still waiting from earlier is dropped, because the lines now start in the middle:
    // a plot 600 wide and 400 high gives 300 and 200.
    s.CrosshairsPositionPending.reset();
    step([&] {
        s.CrosshairsX = s.PlotWidth / 2;
        s.CrosshairsY = s.PlotHeight[pointerStack(s)] / 2;
    });
    // Raised after mode, key and position are set, so a handler that reads them sees the new
    // state.
    step([&] { emit s.ctl->CrossHairsSelected(); });
    step([&] { repaintNow(s); });
}

// Ends crosshairs with no other mode taking over, so unlike leaveCrosshairs it releases the key
// itself. The pointer needs no reset, since enterCrosshairs already put the default one back.
void crosshairsOff(ChartState& s, Steps& step)
{
    s.CrosshairsMode = false;
    step([&] { press(s, kCrosshairs, false); });
    s.CrosshairsOffPending = true;
    step([&] { emit s.ctl->CrossHairsNotSelected(); });
    step([&] { repaintNow(s); });
}

// Zoom and pan share one shape: leave crosshairs, drop the other mode, then switch
// this one to `on` (toggle for a button click).
struct ModeButton {
    // A reference, so it must be bound to a string that outlives the button, such as the constants
    // at the top, and not to a temporary.
    const QString& key;
    bool ChartState::*mode;
    bool ChartState::*otherMode;
    // Zoom and pan name different flags here, so the way crosshairs ended stays distinguishable.
    bool ChartState::*crosshairsOffFlag;
    void (*pointer)(ChartState&);
    Keys othersToUnpress;
};

const ModeButton& zoomButton()
{
    static const ModeButton b{kZoomInOut, &ChartState::ZoomMode, &ChartState::PanMode, &ChartState::ZoomCrosshairsOffPending,
                              &zoomPointer, Keys{&kCrosshairs, &kZoomOutAll, &kPan}};
    return b;
}

const ModeButton& panButton()
{
    static const ModeButton b{kPan, &ChartState::PanMode, &ChartState::ZoomMode, &ChartState::CrosshairsOffPending,
                              &panPointer, Keys{&kCrosshairs, &kZoomInOut, &kZoomOutAll}};
    return b;
}

// Example: with pan on, a zoom click passes on = true; PanMode is cleared, the Pan key released,
// then ZoomMode set, its key pressed and the magnifier shown. A second click passes false, which
// clears the mode, restores the default pointer and releases the key. If the mode already equals
// `on`, neither branch runs.
void switchMode(ChartState& s, Steps& step, const ModeButton& b, bool on)
{
    if (s.CrosshairsMode)
        leaveCrosshairs(s, step, s.*b.crosshairsOffFlag);
    s.*b.otherMode = false;
    step([&] { unpress(s, b.othersToUnpress); });
    if (on && !(s.*b.mode)) {
        s.*b.mode = true;
        step([&] { press(s, b.key, true); });
        step([&] { b.pointer(s); });
    } else if (!on && s.*b.mode) {
        s.*b.mode = false;
        step([&] { defaultPointer(s); });
        step([&] { press(s, b.key, false); });
    }
}

// The worker of SetZoom and SetPan.
void setMode(ChartState& s, const QString& proc, const ModeButton& b, bool selected)
{
    Steps step{s, proc};
    s.log.StepText = QString();
    s.log.ErrorMsgShown = false;
    switchMode(s, step, b, selected);
    step([&] { PublishPressedStates(s); });
}

void startPrintWait(ChartState& s)
{
    // A click during the wait has raised its event; the print already waiting is
    // the only one.
    if (!s.PrintWait->isActive())
        s.PrintWait->start();
}

} // namespace

platform::PaintedPicture PointerPicture(const QString& kind)
{
    // The kind is the picture box's object name; a name other than these two draws the dark
    // magnifier.
    const bool light = kind == QLatin1String("ZoomInImageBlackBG");
    const bool pan = kind == QLatin1String("PanImage");
    return {QSize(kPointerSide, kPointerSide), [light, pan](QPainter& p, const QSize&) {
                p.setPen(QPen(light ? Qt::white : Qt::black, 2));
                if (pan) {
                    p.drawLine(16, 3, 16, 29);
                    p.drawLine(3, 16, 29, 16);
                    const QPoint tips[][3] = {{{12, 7}, {16, 3}, {20, 7}}, {{12, 25}, {16, 29}, {20, 25}},
                                              {{7, 12}, {3, 16}, {7, 20}}, {{25, 12}, {29, 16}, {25, 20}}};
                    for (const auto& t : tips)
                        p.drawPolyline(t, 3);
                } else {
                    // The lens is centred on (12, 12) with radius 8. The handle starts at (18,
                    // 18), about 8.5 from that centre, so it begins just outside the rim.
                    p.drawEllipse(QRect(4, 4, 16, 16));
                    p.drawLine(18, 18, 28, 28);
                    p.drawLine(8, 12, 16, 12);
                    p.drawLine(12, 8, 12, 16);
                }
            }};
}

void SetToolbarZoom(ChartState& s, bool selected)
{
    setMode(s, QStringLiteral("SetToolbarZoom"), zoomButton(), selected);
}

void SetToolbarPan(ChartState& s, bool selected)
{
    setMode(s, QStringLiteral("SetToolbarPan"), panButton(), selected);
}

void Set_ZoomOutAll(ChartState& s)
{
    static const QString proc = QStringLiteral("Set_ZoomOutAll");
    // The events below run host code, which may call this method again. The guard lives until the
    // method returns, past the closing event, and a refused call leaves before raising an event or
    // touching a mode.
    CallGuard guard(s, s.ZoomOutAllRunning, proc);
    if (guard.refused())
        return;
    Steps step{s, proc};
    s.log.StepText = QString();
    s.log.ErrorMsgShown = false;
    // Raised before anything changes, so a handler still sees the old modes and zoom flags.
    step([&] { emit s.ctl->ZoomOutAllSelected(); });
    step([&] {
        unpress(s, Keys{&kCrosshairs, &kZoomInOut, nullptr});
        press(s, kZoomOutAll, true);
        press(s, kPan, false);
        // Pan is disabled as well as released, since a plot zoomed all the way out has nothing to
        // pan.
        s.PicToolbar->setButtonEnabled(kPan, false);
    });
    step([&] { PublishPressedStates(s); });
    step([&] {
        s.HScroll1->hide();
        HideVerticalBars(s);
    });
    step([&] { defaultPointer(s); });
    if (s.CrosshairsMode) {
        s.CrosshairsMode = false;
        s.ZoomOutAllCrosshairsOffPending = true;
        step([&] { emit s.ctl->CrossHairsNotSelected(); });
    }
    s.ZoomMode = false;
    s.PanMode = false;
    // A drag under way (a host calling this from a mouse event) ends here.
    s.ZoomStarted = false;
    s.PlotPanDrag = false;
    s.ZoomOutAllPending = true;
    s.XZoomed = false;
    s.YZoomed = false;
    // The repaint comes after the mode, drag and zoom flags are all reset, and the completion
    // event follows it, so its handler runs once the paint call is done.
    step([&] { repaintNow(s); });
    step([&] { emit s.ctl->ZoomOutAllComplete(); });
}

void Set_Crosshairs(ChartState& s, bool selected)
{
    Steps step{s, QStringLiteral("Set_Crosshairs")};
    s.log.StepText = QString();
    s.log.ErrorMsgShown = false;
    s.ZoomMode = false;
    s.PanMode = false;
    // Runs even when crosshairs are already in the wanted state; then no crosshairs event is
    // raised and no repaint follows.
    step([&] { unpress(s, Keys{&kZoomInOut, &kZoomOutAll, &kPan}); });
    if (selected && !s.CrosshairsMode)
        enterCrosshairs(s, step);
    else if (!selected && s.CrosshairsMode)
        crosshairsOff(s, step);
    step([&] { PublishPressedStates(s); });
}

void PicToolbar_ButtonClick(ChartState& s, const QString& key)
{
    Steps step{s, QStringLiteral("PicToolbar_ButtonClick")};
    s.log.StepText = QString();
    s.log.ErrorMsgShown = false;
    s.ToolbarActionPending = true;
    if (key == kCrosshairs) {
        s.ZoomMode = false;
        s.PanMode = false;
        step([&] { unpress(s, Keys{&kZoomInOut, &kZoomOutAll, &kPan}); });
        if (s.CrosshairsMode)
            crosshairsOff(s, step);
        else
            enterCrosshairs(s, step);
    } else if (key == kZoomInOut) {
        // The target is worked out before the call, so an event raised while leaving crosshairs
        // cannot alter which way this click toggles.
        switchMode(s, step, zoomButton(), !s.ZoomMode);
    } else if (key == kZoomOutAll) {
        Set_ZoomOutAll(s);
    } else if (key == kPan) {
        switchMode(s, step, panButton(), !s.PanMode);
    } else if (key == QLatin1String("SaveImage")) {
        step([&] { emit s.ctl->SaveImageButtonSelected(); });
        // The override is read after the event, so a handler that sets it during the event already
        // suppresses the built-in action. Export and print follow the same order.
        if (!s.OverrideSaveImageButton)
            step([&] { SaveImageSelected(s); });
    } else if (key == QLatin1String("ExportData")) {
        step([&] { emit s.ctl->ExportDataButtonSelected(); });
        if (!s.OverrideExportDataButton)
            step([&] { ExportChartData(s); });
    } else if (key == QLatin1String("PrintChart")) {
        step([&] { emit s.ctl->PrintButtonSelected(); });
        if (!s.OverridePrintButton)
            step([&] { startPrintWait(s); });
    }
    step([&] { PublishPressedStates(s); });
}

// Call once: a second call would connect the handlers twice and replace the print timer. The
// lambdas hold `s` by reference, so it must outlive the connections; those made with ctx end when
// the control is destroyed.
void BindInteraction(ChartState& s)
{
    // The object name selects the drawing, so it must be set beforehand. The ratio 1 picture
    // stored here is the one showPointer uses directly on an unscaled screen.
    for (platform::PictureBox* image : {s.ZoomInImage, s.ZoomInImageBlackBG, s.PanImage})
        image->setPicture(platform::renderPicture(PointerPicture(image->objectName()), 1));
    // A custom pointer is drawn again when the plot's window moves to a screen of another
    // ratio (one that a reset took away stays away).
    platform::followDevicePixelRatio(*s.GraphPictureVisible, [&s](qreal ratio) {
        const platform::PictureBox* shown = s.ShownPointer;
        // Qt sets this attribute in setCursor and clears it in unsetCursor, which reveals a reset
        // made directly on the widget while ShownPointer still names a picture.
        if (shown && s.GraphPictureVisible->testAttribute(Qt::WA_SetCursor))
            showPointer(s, *shown, ratio);
    });

    QObject* ctx = s.ctl;
    QObject::connect(s.PicToolbar, &platform::Toolbar::ButtonClick, ctx, [&s](const QString& key) { PicToolbar_ButtonClick(s, key); });

    s.PrintWait = new QTimer(s.ctl);
    s.PrintWait->setSingleShot(true);
    s.PrintWait->setInterval(kPrintWaitMs);
    QObject::connect(s.PrintWait, &QTimer::timeout, ctx, [&s] {
        ++s.PrintRunCount;
        // The click's own Steps object is gone when the timer fires, so a new one is made under
        // the same procedure name.
        Steps(s, QStringLiteral("PicToolbar_ButtonClick"))([&] { s.ctl->PrintChart(); });
    });

    QObject::connect(s.HScroll1, &platform::ScrollBar::Change, ctx, [&s] { HScroll(s); });
    QObject::connect(s.HScroll1, &platform::ScrollBar::Scroll, ctx, [&s] { HScroll(s); });
    // The index is captured by value; a reference would dangle once the loop has ended.
    for (short i = 0; i < kMaxStacks; ++i) {
        QObject::connect(s.VScroll1[std::size_t(i)], &platform::ScrollBar::Change, ctx, [&s, i] { VScroll(s, i); });
        QObject::connect(s.VScroll1[std::size_t(i)], &platform::ScrollBar::Scroll, ctx, [&s, i] { VScroll(s, i); });
    }

    platform::PictureBox* plot = s.GraphPictureVisible;
    QObject::connect(plot, &platform::PictureBox::MouseDown, ctx,
                     [&s](short b, short sh, double x, double y) { GraphPictureVisible_MouseDown(s, b, sh, x, y); });
    QObject::connect(plot, &platform::PictureBox::MouseMove, ctx,
                     [&s](short b, short sh, double x, double y) { GraphPictureVisible_MouseMove(s, b, sh, x, y); });
    QObject::connect(plot, &platform::PictureBox::MouseUp, ctx,
                     [&s](short b, short sh, double x, double y) { GraphPictureVisible_MouseUp(s, b, sh, x, y); });
    QObject::connect(plot, &platform::PictureBox::Click, ctx, [&s] { GraphPictureVisible_Click(s); });
    QObject::connect(plot, &platform::PictureBox::DblClick, ctx, [&s] { GraphPictureVisible_DblClick(s); });

    BindStripMouse(s);
    BindSurfaceAndLegendMouse(s);
}

} // namespace Orvane4_4
