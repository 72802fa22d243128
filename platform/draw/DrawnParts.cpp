#include "platform/draw/DrawnParts.h"

#include "platform/draw/DeviceRaster.h"
#include "platform/draw/PictureLayers.h"

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace platform::layers {

namespace {

// One short run of pixels: most parts are a band of a few columns, where the general
// fills spend more on setting up than on the stores.
inline void fillRun(QRgb* p, int n, QRgb color)
{
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i four = _mm_set1_epi32(int(color));
    for (; n >= 4; n -= 4, p += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
#endif
    for (; n > 0; --n)
        *p++ = color;
}

} // namespace

void DrawnParts::add(const QRect& box)
{
    if (m_coarse || box.isEmpty())
        return;
    if (!m_boxes.empty()) {
        // Bands of one line come in order: one that extends the last joins it.
        QRect& last = m_boxes.back();
        if (last.contains(box))
            return;
        const bool rows = box.top() == last.top() && box.bottom() == last.bottom() && box.left() <= last.right() + 1
                          && box.right() >= last.left() - 1;
        const bool cols = box.left() == last.left() && box.right() == last.right() && box.top() <= last.bottom() + 1
                          && box.bottom() >= last.top() - 1;
        if (rows || cols || box.contains(last)) {
            last |= box;
            return;
        }
    }
    if (m_boxes.size() >= kMost) {
        setCoarse();
        return;
    }
    m_boxes.push_back(box);
}

void DrawnParts::fill(QImage& img, const QRect& bound, QRgb color) const
{
    // A blank layer is not written (nor its image detached).
    if (bound.isEmpty())
        return;
    const raster::DeviceScale ds{ratioOf(img)};
    // Parts that cover most of their bounding box (a dense line's) are filled as
    // that box: whole rows go faster than many short pieces of them.
    qint64 area = 0;
    for (const QRect& box : m_boxes)
        area += qint64((box & bound).width()) * (box & bound).height();
    if (m_coarse || 2 * area > qint64(bound.width()) * bound.height()) {
        fillBlock(img, ds.rect(bound), color);
        return;
    }
    const QRect inImage = img.rect();
    const raster::WritableRows rows = raster::writableRows(img);
    for (const QRect& box : m_boxes) {
        const QRect r = ds.rect(box & bound) & inImage;
        if (r.isEmpty())
            continue;
        uchar* row = rows.at(r.left(), r.top());
        for (int y = r.top(); y <= r.bottom(); ++y, row += rows.stride)
            fillRun(reinterpret_cast<QRgb*>(row), r.width(), color);
    }
}

} // namespace platform::layers
