#pragma once
// The grid pass of a render: default grid lines, placement and generation of the
// X-scale pictures under the plot, the lines of custom X grids, generation of the
// Y scales and the lines of custom Y grids.

#include <QString>

namespace Orvane4_4 {

struct ChartState;

// Places each X-scale picture under the plot, by the overhang of its labels, and
// generates it; failures are reported under `procedure`.
void PlaceAndGenerateXScales(ChartState& s, const QString& procedure);

// Reports its own failures under "DrawGrids" and goes on with the next step.
void DrawGrids(ChartState& s);

} // namespace Orvane4_4
