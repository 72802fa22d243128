// Many thin lines in one call: polylines and lists of lines, thin solid ones drawn
// as one batch.
#include "platform/draw/PictureBox.h"

#include "platform/Color.h"
#include "platform/draw/DeviceRaster.h"
#include "platform/draw/DeviceScale.h"
#include "platform/draw/PictureBoxShared.h"
#include "platform/draw/PictureLayers.h"
#include "platform/draw/PixelRaster.h"

#include <QPainter>

#include <utility>

namespace platform {
using raster::DeviceScale;

namespace {

// The part of an image inside a clip rectangle, as an image over the same pixels,
// with the offset of its top-left corner; an invalid clip gives the whole image.
QImage clipView(QImage& img, const QRect& clip, QPoint& offset)
{
    const QRect whole(QPoint(0, 0), img.size());
    const QRect r = clip.isValid() ? (clip & whole) : whole;
    offset = r.topLeft();
    if (r.isEmpty())
        return QImage();
    const raster::WritableRows rows = raster::writableRows(img);
    return QImage(rows.at(r.left(), r.top()), r.width(), r.height(), rows.stride, img.format());
}

// Thin solid lines, the ends of line i given by ends(i), on a view whose pixel (0, 0)
// is device pixel `origin` of a layer: one batch written in cache order, or line by
// line when batching is switched off (the same pixels).
template <class Ends>
void thinSolidLines(QImage& view, const DeviceScale& ds, QPoint origin, QRgb rgb, int count, const Ends& ends)
{
    if (!raster::batchesSolidLines()) {
        for (int i = 0; i < count; ++i) {
            const auto [a, b] = ends(i);
            layers::thinLine(view, ds.ratio, origin, a, b, rgb, nullptr);
        }
        return;
    }
    raster::SolidLineBatch batch(view, rgb);
    for (int i = 0; i < count; ++i) {
        const auto [a, b] = ends(i);
        if (ds.unit())
            batch.add(a, b);
        else
            raster::addDeviceLine(batch, ds, origin, a, b);
    }
    batch.finish();
}

// The pixel of a point in the surface's pixels.
QPoint pixelOf(QPointF p)
{
    return QPoint(raster::roundToPixel(p.x()), raster::roundToPixel(p.y()));
}

// Thin lines (a pen one pixel wide) on a layer image of a ratio through a clip (in
// the surface's pixels), the ends of line i given by ends(i) in the surface's pixels:
// solid ones as one batch, dashed ones line by line, the dashes running on from one
// line to the next when `joined` (a polyline's). False when the clip leaves nothing
// of the image.
template <class Ends>
bool thinLines(QImage& img, double ratio, const QRect& clip, QRgb rgb, const raster::DashPattern* dash, int count,
               bool joined, const Ends& ends)
{
    const DeviceScale ds{ratio};
    QPoint off;
    QImage view = clipView(img, ds.rect(clip), off);
    if (view.isNull())
        return false;
    // At ratio 1 the pixels are moved into the view; otherwise the view's
    // device origin goes with them.
    const QPoint shift = ds.unit() ? off : QPoint();
    const QPoint origin = ds.unit() ? QPoint() : off;
    const auto shifted = [&](int i) {
        const auto [a, b] = ends(i);
        return std::pair(a - shift, b - shift);
    };
    if (!dash) {
        thinSolidLines(view, ds, origin, rgb, count, shifted);
        return true;
    }
    int phase = 0;
    for (int i = 0; i < count; ++i) {
        const auto [a, b] = shifted(i);
        phase = layers::thinLine(view, ratio, origin, a, b, rgb, dash, joined ? phase : 0);
    }
    return true;
}

} // namespace

// Thin lines go through the exact line road (the segments' ends given by `ends`,
// joined or not); a wider pen is stroked by the painter (`paint`). Polylines and
// lists of lines differ only in those two.
template <class Ends, class Paint>
void PictureBox::drawLineSet(const QRect& clip, int segments, bool joined, Ends&& ends, Paint&& paint)
{
    QImage* img = target(clip);
    if (!img)
        return;
    if (m_drawWidth <= 1) {
        if (thinLines(*img, layers::ratioOf(m_layer), clip, toQColor(m_foreColor).rgb(),
                      raster::DashPattern::forStyle(m_drawStyle), segments, joined, ends))
            changed();
        return;
    }
    QPainter p(img);
    preparePainter(p);
    if (clip.isValid())
        p.setClipRect(clip);
    p.setPen(pen(toQColor(m_foreColor)));
    paint(p);
    changed();
}

void PictureBox::drawPolyline(const QPointF* points, int count, const QRect& clip)
{
    if (!points || count < 2 || m_drawStyle == Invisible)
        return;
    drawLineSet(
        clip, count - 1, true, [&](int i) { return std::pair(pixelOf(points[i]), pixelOf(points[i + 1])); },
        [&](QPainter& p) { p.drawPolyline(points, count); });
}

void PictureBox::drawLines(const QLineF* lines, int count, const QRect& clip)
{
    if (!lines || count < 1 || m_drawStyle == Invisible)
        return;
    drawLineSet(
        clip, count, false, [&](int i) { return std::pair(pixelOf(lines[i].p1()), pixelOf(lines[i].p2())); },
        [&](QPainter& p) { p.drawLines(lines, count); });
}

} // namespace platform
