#pragma once
// The hidden scale pictures: one per X and per Y scale, drawn by these renderers.

#include <QString>

namespace platform {
class PictureBox;
}

namespace Orvane4_4 {

struct ChartState;

void DrawYScaleLinear(ChartState& s, short index);
void DrawYScaleLog(ChartState& s, short index);
void SetYTicksFont(ChartState& s, short index);
void SetYLabelFont(ChartState& s, short index);
// Prints text at an angle (tenths of a degree, counter-clockwise) at the current
// position, or at (x, y) when given.
void PrintRotatedText(platform::PictureBox& target, const QString& text, short angle, const double* x = nullptr,
                      const double* y = nullptr);

void DrawXScaleLinear(ChartState& s, short index);
void DrawXScaleLog(ChartState& s, short index);
void DrawXScaleLabel(ChartState& s, short index);

} // namespace Orvane4_4
