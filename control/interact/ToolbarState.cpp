/*
 * Keeps the built-in toolbar in line with the chart's modes and the Toolbar settings.
 * InitToolbarState clears the mode flags, sets the buttons to match and then calls
 * PublishPressedStates, which reads the buttons back into the settings and so has to follow any
 * change of a pressed state. ApplyToolbarButtonSettings works the other way, from the settings to
 * visibility and tool tips.
 */
#include "interact/ToolbarState.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "render/Crosshairs.h"
#include "state/ToolbarButtonClassInternal.h"
#include "state/StepTrap.h"
#include "platform/draw/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"

namespace Orvane4_4 {
namespace {
// Shows, hides and titles the buttons and sizes the bar to the buttons shown.
void applyButtonSettings(ChartState& s)
{
    platform::Toolbar* tb = s.PicToolbar;
    const auto& b = *s.m_Toolbar->Buttons();
    // Each button with its visibility and tool tip; the two zoom buttons share ZoomVisible.
    const struct {
        const char* key;
        bool visible;
        QString tip;
    } rows[] = {
        {"Crosshairs", b.CrosshairsVisible(), b.CrosshairsToolTipText()},
        {"ZoomInOut", b.ZoomVisible(), b.ZoomInOutToolTipText()},
        {"ZoomOutAll", b.ZoomVisible(), b.ZoomOutAllToolTipText()},
        {"Pan", b.PanVisible(), b.PanToolTipText()},
        {"SaveImage", b.SaveImageVisible(), b.SaveImageToolTipText()},
        {"ExportData", b.ExportDataVisible(), b.ExportDataToolTipText()},
        {"PrintChart", b.PrintVisible(), b.PrintToolTipText()},
    };
    // The bar sizes itself to the buttons shown.
    for (const auto& r : rows)
        tb->setButtonVisible(QString::fromLatin1(r.key), r.visible);
    // Hidden buttons get their tips too.
    for (const auto& r : rows)
        tb->setToolTip(QString::fromLatin1(r.key), r.tip);
}
} // namespace

void PublishPressedStates(ChartState& s)
{
    auto* tb = s.PicToolbar;
    if (!tb || !s.m_Toolbar || !s.m_Toolbar->Buttons())
        return;
    auto state = [&](const char* key) -> short { return tb->pressed(QString::fromLatin1(key)) ? 1 : 0; };
    // The four states are passed by position as plain shorts, so a swapped pair would still
    // compile.
    ToolbarButtonClass::Internal::Class_SetPressedStates(*s.m_Toolbar->Buttons(), state("Crosshairs"), state("ZoomInOut"),
                                                         state("ZoomOutAll"), state("Pan"));
}

void InitToolbarState(ChartState& s)
{
    // Runs before the flags are cleared, as CrosshairsMode is what tells whether there are
    // crosshairs to take down and an event to raise.
    if (s.CrosshairsMode) {
        Steps::quietly([&] { DisableCrosshairsNCoords(s, false); });
        Steps::quietly([&] { emit s.ctl->CrossHairsNotSelected(); });
    }
    s.CrosshairsMode = false;
    s.CrossHairsLeaveRaised = false;
    s.PlotScrolled = false;
    s.ToolbarActionPending = false;
    s.CrosshairsOnPending = false;
    s.CrosshairsOffPending = false;
    s.XZoomed = false;
    s.YZoomed = false;
    s.ZoomCrosshairsOffPending = false;
    s.ZoomOutAllPending = false;
    s.ZoomOutAllCrosshairsOffPending = false;
    s.ZoomMode = false;
    s.ZoomStarted = false;
    s.PanMode = false;
    s.PlotPanDrag = false;
    // Ends a strip drag under way: the next move finds the flag off.
    s.XScaleDrag = false;
    s.YScaleDrag = false;

    // Each call is its own step, so one that fails does not keep the others from running.
    if (auto* tb = s.PicToolbar) {
        Steps::quietly([&] { tb->setPressed(QStringLiteral("Crosshairs"), false); });
        Steps::quietly([&] { tb->setPressed(QStringLiteral("ZoomInOut"), false); });
        Steps::quietly([&] { tb->setPressed(QStringLiteral("ZoomOutAll"), !s.TrendModeActive); });
        Steps::quietly([&] { tb->setPressed(QStringLiteral("Pan"), false); });
        // Pan stays disabled until a zoom, when SetScalesWithNewMinMax enables it.
        Steps::quietly([&] { tb->setButtonEnabled(QStringLiteral("Pan"), false); });
    }
    Steps::quietly([&] { PublishPressedStates(s); });
    if (s.GraphPictureVisible)
        Steps::quietly([&] { s.GraphPictureVisible->unsetCursor(); });
    if (s.HScroll1)
        Steps::quietly([&] { s.HScroll1->hide(); });
    for (auto* v : s.VScroll1)
        if (v)
            Steps::quietly([&] { v->hide(); });
}

void ApplyToolbarButtonSettings(ChartState& s)
{
    // The whole pass is one step, so a failure part way leaves the remaining buttons as they were.
    Steps(s, QStringLiteral("ApplyToolbarButtonSettings"))([&] { applyButtonSettings(s); });
}

} // namespace Orvane4_4
