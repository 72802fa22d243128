// The form's handlers of the chart's crosshair, zoom, scroll, double-click and
// legend-click events: they keep the host's state in step with the chart, and in
// a few examples adapt the chart to the zoom (drawing step, milliseconds).

#include "shell/ExampleRegistry.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"

#include <QTableWidget>

#include <cmath>

namespace tallowby {

using Orvane4_4::Orvane4Ctl;

namespace {
// The example whose drawing step follows the zoom.
constexpr short HundredThousandPoints = 101;
// Steps drawn when a fifth or more of the full X range is in view, and again as soon as a zoom out
// is selected.
constexpr int CoarseStep = 10;
} // namespace

void frmMain::AdjustSampleStepForZoom()
{
    if (CurrentExample != HundredThousandPoints)
        return;
    Orvane4Ctl& chart = *Orvane4Ctl1;
    const double full = chart.AbsMaxXValue(1) - chart.AbsMinXValue(1);
    // The division may run on a zero span: with doubles it yields infinity or NaN instead of
    // trapping, and the test below then returns before the ratio is used.
    const double ratio = (chart.MaxXValue(1) - chart.MinXValue(1)) / full;
    // An empty full range gives no share; the step stays as it is.
    if (full == 0 || !std::isfinite(ratio))
        return;
    chart.Profile(1)->setSampleStep(ratio >= 0.2 ? CoarseStep : 1);
}

// Switches milliseconds on or off in the axis labels according to the visible span. The limit is
// ten seconds as a fraction of a day, about 0.000116, so the axis values must count days.
// "hh:mm:ss" becomes "hh:mm:ss.fff" at or under the limit and goes back above it; a pattern
// without ":ss" stays unchanged.
void frmMain::AdjustTimeFormatForZoom()
{
    Orvane4Ctl& chart = *Orvane4Ctl1;
    const auto scale = chart.XScale(1);
    if (scale->FormatStyle() != Orvane4_4::fsDateTime)
        return;
    QString pattern = scale->DateTimeFormat();
    const double span = chart.MaxXValue(1) - chart.MinXValue(1);
    const double threshold = 1.0 / 24 / 60 / 60 * 10;
    if (span <= threshold) {
        // Without this test a second zoom in under the limit would turn ":ss.fff" into
        // ":ss.fff.fff".
        if (!pattern.contains(QLatin1String(".fff")))
            scale->setDateTimeFormat(pattern.replace(QLatin1String(":ss"), QLatin1String(":ss.fff")));
    } else {
        scale->setDateTimeFormat(pattern.replace(QLatin1String(":ss.fff"), QLatin1String(":ss")));
    }
    chart.Redraw();
}

// Toggles the clicked profile between the example's line width and one two units wider, capped at
// 5. From an example width of 2, clicks give 4, 2, 4; from 4 they give 5, 4, 5. Another width
// first returns to the example's. Profile numbers start at 1, so 0 and below are ignored.
void frmMain::Orvane4Ctl1_LegendClick(short Button, short Profile, short)
{
    if (Button != 1 || Profile <= 0)
        return;
    const auto profile = Orvane4Ctl1->Profile(Profile);
    if (!profile)
        return;
    const int w = profile->LineWidth();
    int width;
    if (w != ExampleLineWidth)
        width = ExampleLineWidth;
    else if (w + 2 > 5)
        width = 5;
    else
        width = w + 2;
    profile->setLineWidth(Orvane4_4::WidthOptions(width));
    Orvane4Ctl1->Refresh();
}

void frmMain::Orvane4Ctl1_PlotDoubleClick()
{
    Orvane4Ctl1->SetZoomOutAll();
    // isVisibleTo asks whether the toolbar would show along with picChart, so the answer does not
    // depend on the window being on screen.
    if (tbrChart->isVisibleTo(picChart))
        SyncHostToolbarButtons(QStringLiteral("ZoomOutAll"));
}

namespace {

// Runs `handler` on `form` when `signal` of the chart fires, inside the guard.
template <class Signal, class Handler>
void on(frmMain& form, Signal signal, const char* name, Handler handler)
{
    // The form is also the connection's context object, so Qt drops the connection when the form
    // is destroyed and the captured reference cannot dangle. The name is kept as a bare pointer
    // and must be a literal. A handler has to accept the form plus every argument of its signal,
    // even those it ignores.
    QObject::connect(form.Orvane4Ctl1, signal, &form, [&form, name, handler](auto... args) {
        RunGuarded(QLatin1String(name), [&] { handler(form, args...); });
    });
}

void positionLabelsIfShown(frmMain& form)
{
    if (form.DataPointLabelsMode)
        form.PositionDataPointLabels();
}

// Goes to the coarse step without measuring the range, unlike AdjustSampleStepForZoom, and serves
// both kinds of zoom out.
void stepBackForZoomOut(frmMain& form)
{
    if (form.CurrentExample == HundredThousandPoints)
        form.Orvane4Ctl1->Profile(1)->setSampleStep(CoarseStep);
}

} // namespace

namespace chart_events {

// The variable exists for its initializer, which registers the hook during static initialization.
// The chart control must already exist when the hook runs, because on() connects to it directly.
const bool hooked = RegisterFormHook([](frmMain& form) {
    on(form, &Orvane4Ctl::CrossHairsSelected, "Orvane4Ctl1_CrossHairsSelected", [](frmMain& f) {
        f.ChartCrosshairsOn = true;
        f.UpdateCrosshairValuesGrid();
        if (f.DataPointLabelsMode)
            f.Timer3->setEnabled(true);
    });
    on(form, &Orvane4Ctl::CrossHairsNotSelected, "Orvane4Ctl1_CrossHairsNotSelected", [](frmMain& f) {
        f.ChartCrosshairsOn = false;
        f.flxCrosshairValues->hide();
        if (f.DataPointLabelsMode)
            f.Timer3->setEnabled(true);
    });
    on(form, &Orvane4Ctl::CrossHairsMove, "Orvane4Ctl1_CrossHairsMove", [](frmMain& f) { f.UpdateCrosshairValuesGrid(); });
    on(form, &Orvane4Ctl::ZoomInSelected, "Orvane4Ctl1_ZoomInSelected", [](frmMain& f) { f.AdjustSampleStepForZoom(); });
    on(form, &Orvane4Ctl::ZoomInComplete, "Orvane4Ctl1_ZoomInComplete", [](frmMain& f) {
        f.ChartZoomedIn = true;
        f.AdjustTimeFormatForZoom();
        positionLabelsIfShown(f);
    });
    on(form, &Orvane4Ctl::ZoomOutSelected, "Orvane4Ctl1_ZoomOutSelected", stepBackForZoomOut);
    // ChartZoomedIn is left alone here, since one step out may still leave the chart zoomed;
    // ZoomOutAllComplete is the handler that clears it.
    on(form, &Orvane4Ctl::ZoomOutComplete, "Orvane4Ctl1_ZoomOutComplete", [](frmMain& f) {
        f.AdjustTimeFormatForZoom();
        positionLabelsIfShown(f);
    });
    on(form, &Orvane4Ctl::ZoomOutAllSelected, "Orvane4Ctl1_ZoomOutAllSelected", stepBackForZoomOut);
    on(form, &Orvane4Ctl::ZoomOutAllComplete, "Orvane4Ctl1_ZoomOutAllComplete", [](frmMain& f) {
        f.ChartZoomedIn = false;
        f.AdjustTimeFormatForZoom();
        positionLabelsIfShown(f);
    });
    on(form, &Orvane4Ctl::XScroll, "Orvane4Ctl1_XScroll", [](frmMain& f) {
        if (f.ChartCrosshairsOn)
            f.UpdateCrosshairValuesGrid();
        positionLabelsIfShown(f);
    });
    on(form, &Orvane4Ctl::YScroll, "Orvane4Ctl1_YScroll", [](frmMain& f, short) { positionLabelsIfShown(f); });
    on(form, &Orvane4Ctl::PlotDoubleClick, "Orvane4Ctl1_PlotDoubleClick",
       [](frmMain& f, short, float, float) { f.Orvane4Ctl1_PlotDoubleClick(); });
    on(form, &Orvane4Ctl::LegendClick, "Orvane4Ctl1_LegendClick",
       [](frmMain& f, short b, short p, short y) { f.Orvane4Ctl1_LegendClick(b, p, y); });
});

} // namespace chart_events

} // namespace tallowby
