// A layer shown on a device: pixel for pixel at its own ratio, and scaled from the
// device pixel its edge rounds to at a fractional device place, so that no seam
// shows where parts painted alone meet.
#include "platform/draw/DeviceScale.h"
#include "platform/draw/PictureBoxShared.h"

#include <QPainter>

namespace platform {
using raster::DeviceScale;

// Shows the part `part` (surface pixels) of a layer image of a ratio with its
// top-left corner at `at` (widget pixels). On a device of the layer's ratio the
// image's pixels go 1:1 to the device's; otherwise the painter scales them.
void showPart(QPainter& p, const QImage& img, double ratio, QPoint at, const QRect& part)
{
    const DeviceScale ds{ratio};
    const QRect src = part.intersected(QRect(QPoint(0, 0), ds.logical(img.size())));
    if (src.isEmpty())
        return;
    const QPoint to = at + (src.topLeft() - part.topLeft());
    if (ds.unit()) {
        p.drawImage(to, img, src);
        return;
    }
    const QRect deviceSrc = ds.rect(src) & img.rect();
    const QTransform device = p.deviceTransform();
    if (device.type() <= QTransform::TxScale && qFuzzyCompare(device.m11(), ratio) && qFuzzyCompare(device.m22(), ratio)
        && p.worldTransform().type() <= QTransform::TxTranslate) {
        // A surface at an odd pixel of its window lies half a device pixel off the
        // window's pixels. The image goes to the device pixel the half rounds up to,
        // as deviceEdge rounds, wherever the surface lies: the painter would round a
        // half away from zero, which moves a part at a negative place (a surface
        // reaching left of or above its window) a pixel from the same part at a
        // positive one, so that a part painted alone showed a pixel off the whole.
        const auto snapped = [](double origin, int edge) {
            return static_cast<double>(raster::deviceEdge(origin + edge, 1.0)) - origin;
        };
        p.save();
        p.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio) * p.worldTransform());
        const QPointF target(snapped(device.dx(), ds.edge(to.x())), snapped(device.dy(), ds.edge(to.y())));
        p.drawImage(QRectF(target, QSizeF(deviceSrc.size())), img, QRectF(deviceSrc));
        p.restore();
        return;
    }
    p.drawImage(QRectF(to, src.size()), img, QRectF(deviceSrc));
}

} // namespace platform
