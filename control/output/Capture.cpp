#include "output/Capture.h"

#include "core/ChartState.h"
#include "Orvane4_4/Orvane4Ctl.h"
#include "platform/PictureBox.h"

namespace Orvane4_4 {

void CaptureChartImage(ChartState& s)
{
    // Until the chart's parts are composed one by one, the capture is the control's
    // own rendering.
    if (!s.picCaptureImage || !s.ctl)
        return;
    const QImage shot = s.ctl->grab().toImage();
    s.picCaptureImage->setPicture(shot);
}

} // namespace Orvane4_4
