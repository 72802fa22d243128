#pragma once
// The layout pass: from the settings, the fonts and the current ranges it places
// and sizes every child of the control (twips) and writes the plot geometry and
// the stack maps that drawing and mouse handling read.

#include "state/ChartState.h"
#include "platform/draw/Fonts.h"

#include <cstdint>

namespace Orvane4_4 {

// Working values of one layout pass; every pass starts from zero.
struct LayoutPass {
    short BaseStack = 0;     // the stack whose plot picture carries the horizontal geometry
    short CaptionHeight = 0; // tallest caption of a visible Y scale
    short HeaderHeight = 0;  // toolbar (when shown) plus title (when set)
    short AboveHeight = 0;   // band above the first plot
    short XScalesHeight = 0; // visible X-scale pictures together
    short BelowHeight = 0;   // X scales with gaps, gaps between stacks, horizontal scroll bar
    Ten<std::int32_t> StackGapAbove{};
    short VScrollWidth = 0;
    Ten<bool> VerticalBarShown{}; // with stacking, each stack's bar as this pass shows it
    double NonPlotHeight = 0;
    float HeightSum = 0;
    short YScalesWidth = 0;
    Ten<short> StackColumnsWidth{};
    // Each Y caption's width as its text measures, and whether its column placed it
    // (and sized it to the column): measured apart from the picture, so that a caption
    // whose column keeps its width is not resized at every layout.
    Ten<double> CaptionWidth{};
    Ten<bool> CaptionPlaced{};
    short ColumnLeft = 0;
    short ColumnCount = 0;
    short LongestLegendLabel = 0;
    short LegendYColumnWidth = 0;
    short LegendBlockWidth = 0;
    short RightAllowance = 0;
    // Where the X labels' overhang keeps the plot from the control's edge: on the
    // left where no Y column stands, on the right where no legend does.
    bool XOverhangLeft = false;
    bool XOverhangRight = false;
    double NonPlotWidth = 0;
    // Where the pass put the plot picture and the legend, before the widgets snap
    // them to whole pixels.
    double PlotPictureLeft = 0;
    double PlotPictureWidth = 0;
    double LegendLeft = 0;
};

// The surface font a setting object's font describes.
platform::FontSpec FontSpecOf(const FontClass& f);

// Copies each X scale's settings into its drawing record and generates it.
void LoadXScaleInfo(ChartState& s);
// Copies each Y scale's settings into its drawing record and sets the Y tick-label
// overhang (half a tick-label line, whole pixels; per stack with stacking).
void LoadYScaleInfo(ChartState& s);

// The whole pass. Every failure is reported under "PosSizeControls" and the pass
// goes on with the next operation; it always returns normally.
void PosSizeControls(ChartState& s);

// The stages of the pass, in order; PosSizeControls runs them with one LayoutPass.
namespace layout {
void GetDimensions(ChartState& s, LayoutPass& w);       // sizes, decimal separator, pending rescale
void PlotBorderAndRecords(ChartState& s, LayoutPass& w); // border width, stack maps, scale records
void VerticalBarsShown(ChartState& s, LayoutPass& w);    // which stacks' vertical bars show, before any is measured
void CaptionSizes(ChartState& s, LayoutPass& w);         // Y-caption pictures' fonts and sizes
void SetTitle(ChartState& s, LayoutPass& w);
void ControlsAboveGraph(ChartState& s, LayoutPass& w);   // bands above and below the plots
void PictureHeights(ChartState& s, LayoutPass& w);       // plot and Y-scale pictures' vertical extent
void YScaleColumns(ChartState& s, LayoutPass& w);        // Y-scale columns (stacked or not)
void YScaleCaptions(ChartState& s, LayoutPass& w);       // captions drawn, shown or hidden
void LegendWidth(ChartState& s, LayoutPass& w);          // legend texts, columns and width
void PlotWidthAndGeometry(ChartState& s, LayoutPass& w); // plot width, geometry fields, stack geometry
void XScaleOverhangs(ChartState& s, LayoutPass& w);      // the plot's room for the X labels' overhang
void PositionToolbar(ChartState& s, LayoutPass& w);
void PositionTitle(ChartState& s, LayoutPass& w);
void DisableReadouts(ChartState& s, LayoutPass& w);
void PositionScrollbars(ChartState& s, LayoutPass& w);
void PositionLegend(ChartState& s, LayoutPass& w);
} // namespace layout

} // namespace Orvane4_4
