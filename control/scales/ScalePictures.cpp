#include "scales/ScalePictures.h"

#include "core/ChartState.h"
#include "platform/PictureBox.h"

namespace Orvane4_4 {

void DrawYScaleLinear(ChartState&, short) {}
void DrawYScaleLog(ChartState&, short) {}
void SetYTicksFont(ChartState&, short) {}
void SetYLabelFont(ChartState&, short) {}
void PrintRotatedText(platform::PictureBox&, const QString&, short, const double*, const double*) {}
void DrawXScaleLinear(ChartState&, short) {}
void DrawXScaleLog(ChartState&, short) {}
void DrawXScaleLabel(ChartState&, short) {}

} // namespace Orvane4_4
