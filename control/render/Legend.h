#pragma once
// The legend grid's rows and the line-and-marker sample of each profile row.

#include <QString>

class QTableView;

namespace Orvane4_4 {

struct ChartState;

// Fills the legend grid from the profiles the last profile drawing listed per Y
// scale: a header row per labelled Y scale (when the legend shows scale labels),
// then a row per listed profile shown in the legend with its label, its sample and,
// with yValues, its value at the crosshair. The rows are planned first, then handed
// to the grid's model (LegendRows), which keeps the rows that show what they showed
// before and writes their cells in place, so the grid's current cell, selection and
// focus stay on them as the user left them; rows that go take those with them.
// The model's rows are what the legend's mouse asks. Cuts the grid's height to whole
// rows beside the plot, shows the grid and scrolls it to LegendTopRow, which follows
// the row at the top where it stays. Reports its failures under "DisplayLegend" and
// goes on.
void DisplayLegend(ChartState& s, bool yValues);

// Widths in pixels of the legend's last column, the margin right of the values, and
// of the blank after the longest label in the label column.
constexpr int kLegendMarginPixels = 15;
constexpr int kLegendLabelPaddingPixels = 10;

// Sets the legend's columns to the widths layout gave (LegendColumnWidths), less what
// the grid's frame and its vertical scroll bar (where the rows pass the grid's
// height, whether or not the bar has settled yet) take from the inside:
// the margin gives way first, then the label column's blank. So no horizontal scroll
// bar shows for blank space.
void FitLegendColumns(ChartState& s);

// Lets the grid's sample column paint its pictures directly, without an icon per
// paint (whose scaled copies would pile up in the pixmap cache).
void InstallLegendSampleDelegate(QTableView& grid);

// Draws the sample of profile p (0-based) into LegendPB: a piece of its line through
// the middle and one marker (at most 5 pixels) in the centre, on the control's back
// colour. Reports its failures under "DrawLegendPB" and goes on.
void DrawLegendPB(ChartState& s, short p);

// Where the legend's value column gets a profile's Y value at an X value (displayed
// units of the profile's X scale): the text of the value, empty when there is none.
using LegendValueLookup = QString (*)(ChartState& s, short profile, double x);
// Replaces the lookup (tests); nullptr restores the control's profile value lookup.
void SetLegendValueLookup(LegendValueLookup lookup);

} // namespace Orvane4_4
