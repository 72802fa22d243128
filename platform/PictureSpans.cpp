// Vertical spans of pixels drawn on a surface in one call: the form in which the
// control hands over the per-column reduction of a thin solid line.
#include "platform/PictureBox.h"

#include "platform/Color.h"
#include "platform/PictureLayers.h"
#include "platform/PixelRaster.h"

#include <algorithm>
#include <climits>

namespace platform {

void PictureBox::drawColumnSpans(const raster::ColumnSpan* spans, int count, const QRect& clip)
{
    if (!spans || count < 1)
        return;
    // Only the box the spans cover is marked as drawn, so that the next clear fills
    // no more than that.
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int i = 0; i < count; ++i) {
        const raster::ColumnSpan& s = spans[i];
        left = std::min(left, s.x);
        right = std::max(right, s.x);
        top = std::min(top, s.top);
        bottom = std::max(bottom, s.bottom);
    }
    QRect reach = QRect(QPoint(left, top), QPoint(right, bottom));
    if (clip.isValid())
        reach &= clip;
    if (reach.isEmpty())
        return;
    QImage* img = target(reach);
    if (!img)
        return;
    // In the surface's pixels, whatever the image's device pixel ratio.
    reach &= QRect(QPoint(0, 0), layers::sizePx(*img));
    if (reach.isEmpty())
        return;
    const QRgb rgb = toQColor(m_foreColor).rgb();
    const raster::DeviceScale ds{layers::ratioOf(*img)};
    if (!ds.unit()) {
        for (int i = 0; i < count; ++i) {
            const raster::ColumnSpan& s = spans[i];
            const QRect span = QRect(QPoint(s.x, s.top), QPoint(s.x, s.bottom)) & reach;
            if (!span.isEmpty())
                layers::fillBlock(*img, ds.rect(span), rgb);
        }
        changed();
        return;
    }
    raster::SolidLineBatch batch(*img, rgb);
    for (int i = 0; i < count; ++i) {
        const raster::ColumnSpan& s = spans[i];
        if (s.x >= reach.left() && s.x <= reach.right())
            batch.addSpan(s.x, std::max(s.top, reach.top()), std::min(s.bottom, reach.bottom()));
    }
    batch.finish();
    changed();
}

} // namespace platform
