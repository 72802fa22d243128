// Interim crosshair display: records the values under the crosshair position so
// that a redraw can put the crosshairs back on their data point; the lines, the
// read-out texts and the legend values come with the full crosshair display.
#include "interact/Crosshairs.h"

#include "Orvane4_4.h"
#include "core/ChartState.h"
#include "interact/ToolbarState.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "render/RenderDriver.h"

#include <QTableWidget>

#include <cmath>

namespace Orvane4_4 {
namespace {
template <class F>
void quietly(F&& f)
{
    platform::tryStep(std::forward<F>(f), [](const platform::RuntimeError&) {});
}

double lg(double v)
{
    return std::log(v) / std::log(10.0);
}

// The value of Y scale j at height y of a plot of the given height (log10 on a log scale).
double yValue(const ChartState& s, int j, double y, double plotHeight)
{
    const ScaleTicks& t = s.YScaleState[std::size_t(j)].Ticks;
    const double g = (y - s.PlotTop) / plotHeight;
    if (s.YLogScale[std::size_t(j)])
        return lg(t.Max) - g * (lg(t.Max) - lg(t.Min));
    return t.Max - g * (t.Max - t.Min);
}
} // namespace

void DisplayCrosshairsNCoords(ChartState& s, double x, double y, short stack)
{
    const double f = (x - s.PlotLeft) / s.PlotWidth;
    for (int i = 0; i < s.NumXScales && i < kMaxScales; ++i) {
        const ScaleTicks& t = s.XScaleState[std::size_t(i)].Ticks;
        s.CrosshairsXValues[std::size_t(i)] =
            s.XLogScale[std::size_t(i)] ? lg(t.Min) + f * (lg(t.Max) - lg(t.Min)) : t.Min + f * (t.Max - t.Min);
    }
    s.CrosshairsDataX = s.CrosshairsXValues[0];
    const int s0 = s.YStacking ? s.StackOfYScale[0] : 0;
    s.CrosshairsDataY = yValue(s, 0, y, s.PlotHeight[std::size_t(s0)]);
    if (s.YStacking && stack >= 0 && stack < kMaxStacks) {
        const int first = s.FirstYScaleOfStack[std::size_t(stack)];
        if (first >= 0 && first < kMaxScales)
            s.CrosshairsStackDataY = yValue(s, first, y, s.PlotHeight[std::size_t(stack)]);
    } else {
        s.CrosshairsStackDataY = s.CrosshairsDataY;
    }
    s.CrosshairsDataKnown = true;
}

void DisableCrosshairsNCoords(ChartState& s, bool redraw)
{
    s.CrosshairsDataKnown = false;
    // Off with the persistent layer, Cls clears only the drawing over the plot
    // image; the next composition switches the layer on again.
    quietly([&] {
        s.GraphPictureVisible->setAutoRedraw(false);
        s.GraphPictureVisible->Cls();
    });
    quietly([&] { DisableCrosshairsNCoords(s); });
    quietly([&] { s.YCoordsPB->setVisible(false); });
    for (int i = 0; i < kMaxScales; ++i) {
        quietly([&] {
            s.XCoordText[std::size_t(i)]->setVisible(false);
            s.XCoordText[std::size_t(i)]->setCaption(QString());
            s.XCoordPB[std::size_t(i)]->setVisible(false);
        });
    }
    for (auto* t : s.YCoordText)
        quietly([&] {
            t->setVisible(false);
            t->setCaption(QString());
        });
    if (s.CrossHairs->YCoordInLegend() && !s.LegendGrid->isHidden()) {
        quietly([&] {
            QTableWidget& g = *s.LegendGrid;
            if (g.columnCount() > 3)
                for (int r = 0; r < g.rowCount(); ++r)
                    if (auto* item = g.item(r, 3))
                        item->setText(QString());
        });
        if (redraw) {
            s.log.StepText = QStringLiteral("RedrawGridsNPlot");
            quietly([&] { RedrawGridsNPlot(s, 5); });
        }
    }
}

} // namespace Orvane4_4
