#include "render/RenderDriver.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/StepTrap.h"
#include "state/YStackClassInternal.h"
#include "platform/draw/PictureBox.h"
#include "platform/ScrollBar.h"
#include "render/Crosshairs.h"
#include "render/Grids.h"
#include "render/Layout.h"
#include "render/Legend.h"
#include "render/Profiles.h"
#include "render/WidgetTwips.h"
#include "platform/Color.h"
#include "platform/Convert.h"
#include "scales/ScaleStrips.h"

#include <QHeaderView>
#include <QTableView>

namespace Orvane4_4 {
namespace {

// The plot pictures of a render: every stack from the first to the last shown one
// with stacking, else the first.
template <class F>
void forEachPlotPicture(ChartState& s, F&& f)
{
    if (s.YStacking) {
        for (int i = s.FirstVisibleStack; i <= s.LastVisibleStack; ++i)
            f(*s.GraphPicture[std::size_t(i)]);
    } else {
        f(*s.GraphPicture[0]);
    }
}

// Makes plot picture g ready for a drawing: twips, on its persistent layer, cleared
// to `back`. The visible plot is composed again from this picture afterwards: it
// gives back the picture's image, so that the clear reuses it in place.
void clearPlotPicture(ChartState& s, platform::PictureBox& g, int back)
{
    s.GraphPictureVisible->returnSharedLayer(g);
    g.setAutoRedraw(true);
    g.setScaleMode(platform::PictureBox::Twips);
    // Setting the back colour clears the persistent layer as Cls would, so only Cls's
    // reset of the current position is left to do.
    g.setCurrentX(0);
    g.setCurrentY(0);
    g.setBackColor(back);
}

void setGridBackground(QTableView& grid, int color)
{
    const QColor c = platform::toQColor(color);
    QPalette pal = grid.palette();
    if (pal.color(QPalette::Base) == c && pal.color(QPalette::Window) == c)
        return;
    pal.setColor(QPalette::Base, c);   // the cells
    pal.setColor(QPalette::Window, c); // the area beyond the cells
    grid.setPalette(pal);
}

} // namespace

void ComposeScaleStrips(ChartState& s, const QString& proc)
{
    Steps trap{s, proc};
    // The Y strip first: in crosshair mode the plot's composition left it placed and
    // cleared (DisplayGraph), and showing a composed strip repaints the window's
    // pending parts at once, which would put that empty Y strip on the screen.
    trap([&] {
        if (s.YStacking)
            ShowYScalesStacked(s, true);
        else
            ShowYScales(s, true);
    });
    trap([&] { ShowXScales(s); });
}

// The off-screen plot pictures keep their persistent layer on between renders:
// they are never shown, and keeping the layer lets every render reuse its image.
void ClearChartSurfaces(ChartState& s)
{
    Steps trap{s, QStringLiteral("GenerateChart")};
    s.log.StepText = QStringLiteral("Clear controls");
    forEachPlotPicture(s, [&](platform::PictureBox& g) {
        trap([&] { clearPlotPicture(s, g, s.Plot->BackColor()); });
    });
    // The control's own surface shows BackColor: a paint of it all is asked for when
    // the colour differs from the one last asked for (the same colour again would
    // change no pixel, and would repaint every child over it).
    trap([&] {
        if (s.BackColor != s.BackColorShown) {
            s.BackColorShown = s.BackColor;
            s.ctl->update();
        }
    });
    for (const bool xAxis : {true, false})
        for (short i = 0; i < kMaxScales; ++i)
            trap([&] { ClearScalePicture(s, xAxis, i, s.BackColor); });
    trap([&] { setGridBackground(*s.LegendGrid, s.BackColor); });
}

void ReportShortBuffers(ChartState& s, const QString& proc)
{
    if (s.ShortBuffersReported)
        return;
    s.ShortBuffersReported = true;
    s.log.StepText = QStringLiteral("Drawing buffers");
    Steps(s, proc).report(platform::RuntimeError(platform::err::OutOfMemory));
}

void GenerateChart(ChartState& s)
{
    static const QString proc = QStringLiteral("GenerateChart");
    Steps trap{s, proc};
    const std::uint64_t refused = platform::PictureBox::layersRefused();
    ++s.RenderCount;
    s.log.StepText.clear();
    ClearChartSurfaces(s);

    s.log.StepText = QStringLiteral("DrawGrids");
    trap([&] { DrawGrids(s); });
    trap([&] { FinishScalePictureClears(s); });
    if (s.CrosshairsMode) {
        // The read-outs follow the settings of this render, before the plot's
        // composition shows the crosshairs again.
        s.log.StepText = QStringLiteral("LayOutCrosshairReadouts");
        trap([&] { LayOutCrosshairReadouts(s); });
    }
    s.log.StepText = QStringLiteral("DrawPlot");
    trap([&] { DrawPlot(s); });
    ComposeScaleStrips(s, proc);
    trap([&] {
        if (!s.Legend->Visible())
            return;
        // In crosshair mode the crosshair display may have filled the legend with its
        // values as the plot was composed (DisplayGraph); else the legend is filled
        // here, without values, as in any other mode.
        if (!s.CrosshairsMode || s.LegendFilledAtRender != s.RenderCount)
            DisplayLegend(s, false);
    });
    if (platform::PictureBox::layersRefused() != refused)
        ReportShortBuffers(s, proc);
}

void RedrawGridsNPlot(ChartState& s, RedrawReason reason)
{
    static const QString proc = QStringLiteral("RedrawGridsNPlot");
    Steps trap{s, proc};
    s.log.StepText.clear();
    s.log.StepText = QStringLiteral("Clear controls");
    forEachPlotPicture(s, [&](platform::PictureBox& g) {
        // Each picture keeps the back colour the last render gave it: the plot's
        // colour is taken up by a render, as its other settings are, and a redraw
        // draws again what that render set up.
        trap([&] { clearPlotPicture(s, g, g.BackColor()); });
    });

    platform::PictureBox& p = *s.GraphPicture[std::size_t(s.YStacking ? s.FirstVisibleStack : 0)];
    const float tpx = float(s.TwipsPerPixelX);
    if (reason == RedrawReason::CrossHairsSelect || reason == RedrawReason::CrossHairsUnSelect) {
        const bool narrow = reason == RedrawReason::CrossHairsSelect;
        // Narrowing gives the legend's value column 900 twips, less the one pixel
        // that column has while it is empty; widening gives them back.
        const float change = narrow ? -900.0f + tpx : 900.0f - tpx;
        s.log.StepText = QString::fromLatin1(narrow ? "optCrossHairsSelect" : "optCrossHairsUnSelect");
        QTableView& grid = *s.LegendGrid;
        trap([&] { p.setWidth(float(p.Width()) + change); });
        s.PlotWidth = p.Width() - 2.0 * s.PlotBorderWidth;
        trap([&] {
            grid.horizontalHeader()->setMinimumSectionSize(1);
            const double col = narrow ? 900.0 : double(platform::CInt32(tpx));
            // Kept with the widths layout gave, since every later fit of the columns
            // (each fill of the legend) starts from those.
            s.LegendColumnWidths[3] = platform::twipsToPixelsX(col);
        });
        trap([&] { twips::setWidth(grid, float(twips::width(grid)) - change); });
        trap([&] { twips::setLeft(grid, float(twips::left(grid)) + change); });
        trap([&] { FitLegendColumns(s); });
        trap([&] {
            if (twips::visible(*s.HScroll1))
                twips::setWidth(*s.HScroll1, p.Width());
        });
        const int bars = s.YStacking ? std::min<int>(s.NumYStacks, kMaxStacks) : 1;
        for (int i = 0; i < bars; ++i)
            trap([&] { twips::setLeft(*s.VScroll1[std::size_t(i)], p.Left() + p.Width()); });
        if (!narrow) {
            // The title goes back over the middle of the widened plot, where layout
            // puts it; a layout in crosshair mode (a capture's) centred it over the
            // narrowed one.
            LayoutPass w;
            w.BaseStack = s.YStacking ? s.FirstVisibleStack : 0;
            layout::PositionTitle(s, w);
        }
    }

    if (s.YStacking)
        for (int i = s.FirstVisibleStack + 1; i <= s.LastVisibleStack; ++i)
            trap([&] { s.GraphPicture[std::size_t(i)]->setWidth(p.Width()); });

    auto publish = [&](int i) {
        const platform::PictureBox& g = *s.GraphPicture[std::size_t(i)];
        YStackClass::Internal::Class_SetGeometry(*s.YStack[std::size_t(i)], float(g.Left()), float(g.Width()),
                                                 float(g.Top()), float(g.Height()));
    };
    if (s.YStacking) {
        for (int i = 0; i < kMaxStacks; ++i)
            if (s.StackVisible[std::size_t(i)])
                trap([&] { publish(i); });
    } else {
        trap([&] { publish(0); });
    }

    s.log.StepText = QStringLiteral("DrawGrids");
    trap([&] { DrawGrids(s); });
    s.log.StepText = QStringLiteral("DrawPlot");
    trap([&] { DrawPlot(s); });
    ComposeScaleStrips(s, proc);
}

} // namespace Orvane4_4
