// Vertical spans of pixels drawn on a surface in one call: the form in which the
// control hands over the per-column reduction of a thin solid line.
#include "platform/draw/PictureBox.h"

#include "platform/Color.h"
#include "platform/draw/PictureLayers.h"
#include "platform/draw/PixelRaster.h"

#include <algorithm>
#include <climits>

namespace platform {

bool PictureBox::drawColumnSpans(const raster::ColumnSpan* spans, int count, const QRect& clip, double ratio)
{
    // Spans in device pixels of another ratio than the layer's cannot be drawn.
    const raster::DeviceScale spanScale{ratio};
    if (!spanScale.unit() && ratio != drawingRatio())
        return false;
    if (!spans || count < 1)
        return true;
    // Only the box the spans cover is marked as drawn, so that the next clear fills
    // no more than that: in the surface's pixels, those holding the spans' device
    // pixels.
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int i = 0; i < count; ++i) {
        const raster::ColumnSpan& s = spans[i];
        left = std::min(left, s.x);
        right = std::max(right, s.x);
        top = std::min(top, s.top);
        bottom = std::max(bottom, s.bottom);
    }
    QRect reach = QRect(QPoint(spanScale.pixelAt(left), spanScale.pixelAt(top)),
                        QPoint(spanScale.pixelAt(right), spanScale.pixelAt(bottom)));
    if (clip.isValid())
        reach &= clip;
    if (reach.isEmpty())
        return true;
    QImage* img = target(reach, true);
    if (!img)
        return true;
    // The layer's drawn parts: the spans' boxes by bands of kBand columns of their
    // pixels, so that a clear of a line's layer fills little more than the line.
    constexpr int kBand = 16;
    const auto mark = [&](int l, int r, int t, int b) {
        markDrawn(QRect(QPoint(spanScale.pixelAt(l), spanScale.pixelAt(t)), QPoint(spanScale.pixelAt(r), spanScale.pixelAt(b)))
                  & reach);
    };
    int bandLeft = spans[0].x, bandRight = spans[0].x, bandTop = spans[0].top, bandBottom = spans[0].bottom;
    for (int i = 1; i < count; ++i) {
        const raster::ColumnSpan& s = spans[i];
        if (s.x / kBand != bandLeft / kBand) {
            mark(bandLeft, bandRight, bandTop, bandBottom);
            bandLeft = bandRight = s.x;
            bandTop = s.top;
            bandBottom = s.bottom;
            continue;
        }
        bandLeft = std::min(bandLeft, s.x);
        bandRight = std::max(bandRight, s.x);
        bandTop = std::min(bandTop, s.top);
        bandBottom = std::max(bandBottom, s.bottom);
    }
    mark(bandLeft, bandRight, bandTop, bandBottom);
    const raster::DeviceScale ds{layers::ratioOf(*img)};
    if (!spanScale.unit() && ds.ratio != ratio)
        return false;
    // In the surface's pixels, whatever the image's device pixel ratio.
    reach &= QRect(QPoint(0, 0), layers::sizePx(*img));
    if (reach.isEmpty())
        return true;
    const QRgb rgb = toQColor(m_foreColor).rgb();
    if (spanScale.unit() && !ds.unit()) {
        // Spans of surface pixels on a layer of a higher ratio: their device pixels.
        for (int i = 0; i < count; ++i) {
            const raster::ColumnSpan& s = spans[i];
            const QRect span = QRect(QPoint(s.x, s.top), QPoint(s.x, s.bottom)) & reach;
            if (!span.isEmpty())
                layers::fillBlock(*img, ds.rect(span), rgb);
        }
        changed();
        return true;
    }
    // Spans in the image's own pixels, clipped to the device pixels of the box.
    const QRect inside = ds.rect(reach) & img->rect();
    raster::SolidLineBatch batch(*img, rgb);
    for (int i = 0; i < count; ++i) {
        const raster::ColumnSpan& s = spans[i];
        if (s.x >= inside.left() && s.x <= inside.right())
            batch.addSpan(s.x, std::max(s.top, inside.top()), std::min(s.bottom, inside.bottom()));
    }
    batch.finish();
    changed();
    return true;
}

} // namespace platform
