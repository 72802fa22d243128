#include "interact/ToolbarState.h"

#include "Orvane4_4.h"
#include "core/ChartState.h"
#include "core/ToolbarButtonClassInternal.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"

namespace Orvane4_4 {
namespace {
template <class F>
void quietly(F&& f)
{
    platform::tryStep(std::forward<F>(f), [](const platform::RuntimeError&) {});
}

// Shows, hides and titles the buttons and sizes the bar to the buttons shown.
void applyButtonSettings(ChartState& s)
{
    platform::Toolbar* tb = s.PicToolbar;
    const auto& b = *s.m_Toolbar->Buttons();
    tb->setButtonVisible(QStringLiteral("Crosshairs"), b.CrosshairsVisible());
    tb->setButtonVisible(QStringLiteral("ZoomInOut"), b.ZoomVisible());
    tb->setButtonVisible(QStringLiteral("ZoomOutAll"), b.ZoomVisible());
    tb->setButtonVisible(QStringLiteral("Pan"), b.PanVisible());
    tb->setButtonVisible(QStringLiteral("SaveImage"), b.SaveImageVisible());
    tb->setButtonVisible(QStringLiteral("ExportData"), b.ExportDataVisible());
    tb->setButtonVisible(QStringLiteral("PrintChart"), b.PrintVisible());

    int shown = tb->buttonCount();
    for (bool visible : {b.CrosshairsVisible(), b.PanVisible(), b.SaveImageVisible(), b.ExportDataVisible(), b.PrintVisible()})
        if (!visible)
            --shown;
    if (!b.ZoomVisible())
        shown -= 2;
    tb->resize(tb->buttonWidth() * shown, tb->height());

    tb->setToolTip(QStringLiteral("Crosshairs"), b.CrosshairsToolTipText());
    tb->setToolTip(QStringLiteral("ZoomInOut"), b.ZoomInOutToolTipText());
    tb->setToolTip(QStringLiteral("ZoomOutAll"), b.ZoomOutAllToolTipText());
    tb->setToolTip(QStringLiteral("Pan"), b.PanToolTipText());
    tb->setToolTip(QStringLiteral("SaveImage"), b.SaveImageToolTipText());
    tb->setToolTip(QStringLiteral("ExportData"), b.ExportDataToolTipText());
    tb->setToolTip(QStringLiteral("PrintChart"), b.PrintToolTipText());
}
} // namespace

void PublishPressedStates(ChartState& s)
{
    auto* tb = s.PicToolbar;
    if (!tb || !s.m_Toolbar || !s.m_Toolbar->Buttons())
        return;
    auto state = [&](const char* key) -> short { return tb->pressed(QString::fromLatin1(key)) ? 1 : 0; };
    ToolbarButtonClass::Internal::Class_SetPressedStates(*s.m_Toolbar->Buttons(), state("Crosshairs"), state("ZoomInOut"),
                                                         state("ZoomOutAll"), state("Pan"));
}

void DisableCrosshairsNCoords(ChartState& s)
{
    // The crosshair display is drawn by the interaction layer; with no crosshairs
    // drawn yet there is nothing on the plot to remove.
    (void)s;
}

void InitToolbarState(ChartState& s)
{
    if (s.CrosshairsMode) {
        quietly([&] { DisableCrosshairsNCoords(s); });
        quietly([&] { emit s.ctl->CrossHairsNotSelected(); });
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
    s.XScaleDrag = false;
    s.YScaleDrag = false;

    if (auto* tb = s.PicToolbar) {
        quietly([&] { tb->setPressed(QStringLiteral("Crosshairs"), false); });
        quietly([&] { tb->setPressed(QStringLiteral("ZoomInOut"), false); });
        quietly([&] { tb->setPressed(QStringLiteral("ZoomOutAll"), !s.TrendModeActive); });
        quietly([&] { tb->setPressed(QStringLiteral("Pan"), false); });
        quietly([&] { tb->setButtonEnabled(QStringLiteral("Pan"), false); });
    }
    quietly([&] { PublishPressedStates(s); });
    if (s.GraphPictureVisible)
        quietly([&] { s.GraphPictureVisible->unsetCursor(); });
    if (s.HScroll1)
        quietly([&] { s.HScroll1->hide(); });
    for (auto* v : s.VScroll1)
        if (v)
            quietly([&] { v->hide(); });
}

void ApplyToolbarButtonSettings(ChartState& s)
{
    RunStep(s.log, QStringLiteral("ApplyToolbarButtonSettings"), s.log.ErrorMsgShown, [&] { applyButtonSettings(s); });
}

} // namespace Orvane4_4
