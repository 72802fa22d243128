// The redraw road: Refresh, Redraw and the control's paint, resize and show handlers.
#include "interact/RedrawRoad.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/StepTrap.h"
#include "render/Crosshairs.h"
#include "interact/Scrollbars.h"
#include "interact/ToolbarState.h"
#include "platform/Color.h"
#include "platform/Container.h"
#include "platform/Convert.h"
#include "platform/draw/Label.h"
#include "platform/draw/PictureBox.h"
#include "render/Layout.h"
#include "render/RenderDriver.h"
#include "scales/AbsoluteRanges.h"
#include "scales/Ticks.h"

#include <QPainter>
#include <QTimer>
#include <QTableView>

#include <array>
#include <tuple>
#include <utility>

namespace Orvane4_4 {
namespace {

// The name the paint handler's parts report under; a failure is reported and the
// next part runs.
const QString kPaint = QStringLiteral("UserControl_Paint");

// Crosshairs switched on: lays out the coordinate read-outs and shows the crosshairs
// in the middle of the first shown plot.
void crosshairsOn(ChartState& s)
{
    LayOutCrosshairReadouts(s);

    const short stack = s.YStacking ? s.FirstVisibleStack : 0;
    s.CrosshairsX = s.PlotWidth / 2;
    s.CrosshairsY = s.PlotHeight[std::size_t(stack)] / 2;
    s.CrosshairsStack = stack;
    s.log.StepText = QStringLiteral("DisplayCrosshairsNCoords");
    DisplayCrosshairsNCoords(s, s.CrosshairsX, s.CrosshairsY, s.CrosshairsStack);
    if (s.CrossHairs->YCoordInLegend() && !s.LegendGrid->isHidden()) {
        s.log.StepText = QStringLiteral("RedrawGridsNPlot");
        RedrawGridsNPlot(s, RedrawReason::CrossHairsSelect);
    }
}

void zoomOutAll(ChartState& s)
{
    Steps paintPart{s, kPaint};
    if (s.ZoomOutAllCrosshairsOffPending) {
        s.ZoomOutAllCrosshairsOffPending = false;
        s.log.StepText = QStringLiteral("DisableCrosshairsNCoords");
        paintPart([&] { DisableCrosshairsNCoords(s, false); });
    }
    for (short i = 0; i < kMaxScales; ++i) {
        paintPart([&] {
            s.XScaleState[std::size_t(i)].Min = s.AbsMinX[std::size_t(i)];
            s.XScaleState[std::size_t(i)].Max = s.AbsMaxX[std::size_t(i)];
            s.log.StepText = QStringLiteral("GenerateXScale ") + QString::number(i);
            GenerateXScale(s, i);
        });
    }
    for (short i = 0; i < kMaxScales; ++i) {
        paintPart([&] {
            s.YScaleState[std::size_t(i)].Min = s.AbsMinY[std::size_t(i)];
            s.YScaleState[std::size_t(i)].Max = s.AbsMaxY[std::size_t(i)];
            s.log.StepText = QStringLiteral("GenerateYScale ") + QString::number(i);
            GenerateYScale(s, i);
        });
    }
    paintPart([&] { SetScrollProps(s); });
    paintPart([&] { PosSizeControls(s); });
    paintPart([&] { GenerateChart(s); });
}

} // namespace

bool PaintWorkPending(const ChartState& s)
{
    return s.RedrawPending || s.ToolbarActionPending;
}

void UserControl_Paint(ChartState& s)
{
    Steps paintPart{s, kPaint};
    if (s.RedrawPending) {
        s.RedrawPending = false;
        if (s.RescaleNeeded)
            paintPart([&] { InitToolbarState(s); });
        if (s.ScrollbarChangePending) {
            s.ScrollbarChangePending = false;
            paintPart([&] { ApplyScrollbarSettings(s); });
        }
        paintPart([&] { PosSizeControls(s); });
        paintPart([&] { GenerateChart(s); });
    }

    if (!s.ToolbarActionPending)
        return;
    s.ToolbarActionPending = false;
    if (s.CrosshairsOnPending) {
        if (!s.CrosshairsMode) {
            // Switched off again while waiting for the layout.
            s.CrosshairsOnPending = false;
            s.CrosshairsPositionPending.reset();
        } else if (s.PlotWidth > 0) {
            s.CrosshairsOnPending = false;
            paintPart([&] { crosshairsOn(s); });
            // A placement asked for while the mode waited is made now, as it would
            // have been after the mode's start.
            if (const auto at = std::exchange(s.CrosshairsPositionPending, std::nullopt)) {
                short xScale = at->xScale, yScale = at->yScale;
                paintPart([&] { SetCrosshairsPosition(s, at->x, at->y, xScale, yScale); });
            }
        } else {
            // Before the chart's first layout (a control not shown yet) the plot
            // has no width to place the crosshairs in: they wait for a paint after it.
            s.ToolbarActionPending = true;
        }
    }
    if (s.CrosshairsOffPending) {
        s.CrosshairsOffPending = false;
        s.log.StepText = QStringLiteral("DisableCrosshairsNCoords");
        paintPart([&] { DisableCrosshairsNCoords(s, true); });
    }
    if (s.ZoomCrosshairsOffPending) {
        s.ZoomCrosshairsOffPending = false;
        s.log.StepText = QStringLiteral("DisableCrosshairsNCoords");
        paintPart([&] { DisableCrosshairsNCoords(s, true); });
    }
    if (s.ZoomOutAllPending) {
        s.ZoomOutAllPending = false;
        zoomOutAll(s);
    }
}

void RefreshChart(ChartState& s)
{
    s.log.ErrorMsgShown = false;
    // Settings or samples the shown ranges were not made from ask for new ones (data
    // written and drawn by a Redraw, which keeps the shown ranges, among them); while
    // none changed, the shown ranges (a user's zoom) stay.
    if (s.RangesMadeAt != s.RangeInputs->value())
        s.RescaleNeeded = true;

    Steps::quietly([&] {
        if (s.m_Trend->Enable()) {
            s.TrendModeActive = true;
            Steps::quietly([&] { InitToolbarState(s); });
        } else if (s.TrendModeActive) {
            // The bars take the trend's last window, unless new data or scale settings
            // came since: then the windows are the trend's and the absolute ranges not
            // yet the new ones, and the paint's rescale sets the bars over fresh ranges.
            if (!s.RescaleNeeded && s.XScaleState[0].Ticks.Min > s.AbsMinX[0])
                Steps::quietly([&] { SetScrollProps(s); });
            s.TrendModeActive = false;
        }
    });
    s.LegendTopRow = 0;
    s.RedrawPending = true;
    UserControl_Paint(s);
}

void RedrawChart(ChartState& s)
{
    if (s.ScaleFactorChanged) {
        s.ScaleFactorChanged = false;
        // New absolute ranges for the new factors. The shown ranges stay (in the new
        // factors' units, as the factors' setters left them), and so does the count
        // they were made at: a Refresh makes new ranges for what changed since. The
        // whole ranges are the range pass's: a shown range (a zoom) taken for one would
        // narrow a Boolean scale's one interval, drawn over its whole range, to the
        // zoom, and keep it so through Zoom Out All.
        const auto shown = [](const ScaleStateArray& records) {
            std::array<std::pair<double, double>, kMaxScales> ranges;
            for (std::size_t i = 0; i < ranges.size(); ++i)
                ranges[i] = {records[i].Min, records[i].Max};
            return ranges;
        };
        const auto shownX = shown(s.XScaleState), shownY = shown(s.YScaleState);
        Steps::quietly([&] { CalculateAbsXY(s, ShownRanges::Kept); });
        const auto keep = [](ScaleStateArray& records, const std::array<std::pair<double, double>, kMaxScales>& ranges) {
            for (std::size_t i = 0; i < ranges.size(); ++i) {
                ScaleState& r = records[i];
                std::tie(r.Min, r.Max) = ranges[i];
            }
        };
        keep(s.XScaleState, shownX);
        keep(s.YScaleState, shownY);
    }
    s.RescaleNeeded = false;
    Steps::quietly([&] { PosSizeControls(s); });
    Steps::quietly([&] { GenerateChart(s); });
}

void UserControl_Show(ChartState& s)
{
    if (!s.ChartInitialised)
        return;
    Steps::quietly([&] { PosSizeControls(s); });
    Steps::quietly([&] { GenerateChart(s); });
}

void UserControl_Resize(ChartState& s)
{
    if (!s.ChartInitialised)
        return;
    if (DesignTime(s)) {
        Steps::quietly([&] { PosSizeControls(s); });
        Steps::quietly([&] { GenerateChart(s); });
    } else {
        Steps::quietly([&] { emit s.ctl->Resize(); });
    }
}

void Orvane4Ctl::Refresh()
{
    RefreshChart(*d);
}

void Orvane4Ctl::Redraw()
{
    RedrawChart(*d);
}

// Qt paints the control whenever it must; the chart itself stays in the children's
// layers, so a paint only fills the surface and does work that is pending.
void Orvane4Ctl::paintEvent(QPaintEvent*)
{
    {
        QPainter p(this);
        p.fillRect(rect(), platform::toQColor(d->BackColor));
        // No window buffer to paint on: reported once this paint is over.
        if (!p.isActive())
            QTimer::singleShot(0, this, [this] { ReportShortBuffers(*d, QStringLiteral("UserControl_Paint")); });
    }
    // Pending work draws and shows children, which repaints them: it runs once this
    // paint is over, never inside it.
    if (PaintWorkPending(*d) && !d->PaintWorkQueued) {
        d->PaintWorkQueued = true;
        QTimer::singleShot(0, this, [this] {
            d->PaintWorkQueued = false;
            if (PaintWorkPending(*d))
                UserControl_Paint(*d);
        });
    }
}

void Orvane4Ctl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Buffers that were short at the last size are looked at afresh.
    d->ShortBuffersReported = false;
    UserControl_Resize(*d);
}

void Orvane4Ctl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    UserControl_Show(*d);
    // Work that waited for the chart's first layout (crosshairs switched on before it)
    // runs after the show handler's drawing and before the first paint.
    if (PaintWorkPending(*d))
        UserControl_Paint(*d);
}

} // namespace Orvane4_4
