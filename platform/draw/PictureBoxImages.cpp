// Pictures on a surface: pictures and widgets painted on it, stamps set at many
// places, and blocks copied from another surface.
#include "platform/draw/PictureBox.h"

#include "platform/draw/DeviceRatio.h"
#include "platform/draw/DeviceScale.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/PictureBoxShared.h"
#include "platform/draw/PictureLayers.h"
#include "platform/draw/Stamps.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
using raster::DeviceScale;
using layers::fillBlock;
using layers::kMaxLayerSide;
using layers::kMaxReadable;
using layers::opaque;

void PictureBox::PaintPicture(const QImage& picture, double x, double y, std::optional<double> width,
                              std::optional<double> height)
{
    if (picture.isNull())
        return;
    const QPoint at = toDevice(x, y);
    const int w = width ? raster::roundToPixel(*width * pixelsPerUnitX()) : picture.width();
    const int h = height ? raster::roundToPixel(*height * pixelsPerUnitY()) : picture.height();
    if (w == 0 || h == 0 || std::abs(w) > kMaxLayerSide || std::abs(h) > kMaxLayerSide)
        return;
    // A negative size draws the picture mirrored, leftwards or upwards from (x, y).
    const QRect dest = extentBox(at.x(), at.y(), w, h);
    growToCover(dest);
    QImage* img = target(dest);
    if (!img)
        return;
    QImage src = (w < 0 || h < 0) ? picture.mirrored(w < 0, h < 0) : picture;
    QPainter p(img);
    preparePainter(p);
    p.drawImage(dest, src);
    changed();
}

void PictureBox::PaintWidget(QWidget& widget, int x, int y)
{
    const QRect reach(QPoint(x, y), widget.size());
    growToCover(reach);
    QImage* img = target(reach);
    if (!img)
        return;
    QPainter p(img);
    // What the widget paints over its parent: its window background only where it
    // fills it itself (autoFillBackground), as it shows on the screen.
    widget.render(&p, QPoint(x, y), QRegion(), QWidget::DrawChildren);
    changed();
}

void PictureBox::drawStamps(std::span<const raster::Stamp> stamps, std::span<const QRgb> colours, double ratio,
                            const QPoint* places, int count, const QRect& clip)
{
    if (!places || count < 1 || !clip.isValid())
        return;
    QImage* img = target(clip);
    if (!img)
        return;
    const DeviceScale ds{layers::ratioOf(m_layer)};
    const QRect area = clip & QRect(QPoint(0, 0), ds.logical(img->size()));
    if (area.isEmpty())
        return;
    if (ratio == ds.ratio) {
        const QRect deviceClip = ds.rect(area);
        if (ds.unit()) {
            raster::stampMany(*img, stamps, colours, {places, std::size_t(count)}, deviceClip);
        } else {
            // The places' device pixels, a block at a time.
            constexpr int kBlock = 1024;
            QPoint origins[kBlock];
            for (int first = 0; first < count; first += kBlock) {
                const int n = std::min(kBlock, count - first);
                for (int i = 0; i < n; ++i)
                    origins[i] = QPoint(ds.edge(places[first + i].x()), ds.edge(places[first + i].y()));
                raster::stampMany(*img, stamps, colours, {origins, std::size_t(n)}, deviceClip);
            }
        }
    } else {
        // Stamps read on a surface of another ratio (a screen of another ratio): the
        // picture they make, its top-left pixel at their origin, painted at each place.
        QRect box = QRect(0, 0, 1, 1);
        for (const raster::Stamp& s : stamps)
            box |= s.bounds;
        QImage picture(box.size(), QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull())
            return;
        picture.fill(Qt::transparent);
        for (std::size_t i = 0; i < stamps.size() && i < colours.size(); ++i)
            raster::stamp(picture, stamps[i], -box.topLeft(), picture.rect(), colours[i]);
        picture.setDevicePixelRatio(ratio);
        const QPointF offset = QPointF(box.topLeft()) / ratio;
        // The places whose picture may reach into the area.
        const QRect reach = area.adjusted(-int(std::ceil(box.right() / ratio)) - 1, -int(std::ceil(box.bottom() / ratio)) - 1,
                                          -int(std::floor(box.left() / ratio)) + 1, -int(std::floor(box.top() / ratio)) + 1);
        QPainter p(img);
        preparePainter(p);
        p.setClipRect(area);
        for (int i = 0; i < count; ++i)
            if (reach.contains(places[i]))
                p.drawImage(QPointF(places[i]) + offset, picture);
    }
    changed();
}

bool PictureBox::copyFrom(int x, int y, int cx, int cy, const PictureBox& src, int xSrc, int ySrc)
{
    if (cx < 0 || cy < 0)
        return false;
    const QSize limit = growthLimit();
    const QRect dest = QRect(x, y, cx, cy).intersected(QRect(QPoint(0, 0), limit));
    if (dest.isEmpty())
        return true;
    if (&src != this && src.m_autoRedraw && !src.m_layer.isNull() && src.m_layer.format() == QImage::Format_RGB32
        && layers::ratioOf(src.m_layer) == layers::wantedRatio(*this, m_fixedRatio)) {
        // The source's drawing is its opaque persistent layer: its pixels are
        // copied row by row, the readable area beyond the layer is the back colour,
        // and what lies left of or above the source's origin keeps the target's
        // pixels. The same result as painting the composed block, without building it.
        growToCover(dest);
        QImage* img = target(dest);
        if (!img)
            return false;
        const DeviceScale ds{layers::ratioOf(m_layer)};
        const QPoint shift(x - xSrc, y - ySrc);
        const QRect readable = dest.translated(-shift).intersected(QRect(0, 0, kMaxReadable, kMaxReadable));
        const QRect onTarget = readable.translated(shift).intersected(QRect(QPoint(0, 0), ds.logical(img->size())));
        if (onTarget.isEmpty())
            return true;
        const QRect fromLayer = onTarget.translated(-shift).intersected(QRect(QPoint(0, 0), layers::sizePx(src.m_layer)));
        // In device pixels (the same at ratio 1): the block from the source's layer
        // and its place on the target, cut to what both images hold.
        const QRect to = ds.rect(fromLayer.translated(shift));
        QRect from = ds.rect(fromLayer);
        const QPoint move = to.topLeft() - from.topLeft();
        from &= to.translated(-move) & src.m_layer.rect() & img->rect().translated(-move);
        // Where the block reaches beyond the source's layer, the back colour: around
        // what is copied, not under it.
        if (fromLayer.translated(shift) != onTarget)
            for (const QRect& r : QRegion(ds.rect(onTarget)) - QRegion(from.translated(move)))
                fillBlock(*img, r, opaque(src.m_backColor));
        if (!from.isEmpty()) {
            const std::size_t bytes = std::size_t(from.width()) * sizeof(QRgb);
            const raster::ReadableRows in = raster::readableRows(src.m_layer);
            const raster::WritableRows out = raster::writableRows(*img);
            for (int row = from.top(); row <= from.bottom(); ++row)
                std::memcpy(out.at(from.left() + move.x(), row + move.y()), in.at(from.left(), row), bytes);
        }
        changed();
        return true;
    }
    const QImage block = src.composed(dest.translated(xSrc - x, ySrc - y), !src.m_autoRedraw);
    growToCover(dest);
    QImage* img = target(dest);
    if (!img || block.isNull())
        return false;
    QPainter p(img);
    p.drawImage(dest.topLeft(), block);
    changed();
    return true;
}

bool PictureBox::stretchFrom(int x, int y, int cx, int cy, const PictureBox& src, int xSrc, int ySrc, int cxSrc, int cySrc)
{
    if (cx == 0 || cy == 0 || cxSrc == 0 || cySrc == 0)
        return true;
    if (std::abs(cx) > kMaxLayerSide || std::abs(cy) > kMaxLayerSide || std::abs(cxSrc) > kMaxLayerSide
        || std::abs(cySrc) > kMaxLayerSide)
        return false;
    const QRect dest = extentBox(x, y, cx, cy);
    const QRect from = extentBox(xSrc, ySrc, cxSrc, cySrc);
    QImage block = src.composed(from, !src.m_autoRedraw);
    if (block.isNull())
        return false;
    const bool flipX = (cx < 0) != (cxSrc < 0);
    const bool flipY = (cy < 0) != (cySrc < 0);
    if (flipX || flipY)
        block = block.mirrored(flipX, flipY);
    growToCover(dest);
    block = block.scaled(DeviceScale{layers::wantedRatio(*this, m_fixedRatio)}.size(dest.size()), Qt::IgnoreAspectRatio,
                         m_stretchMode == gdi::HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation);
    block.setDevicePixelRatio(layers::wantedRatio(*this, m_fixedRatio));
    QImage* img = target(dest);
    if (!img)
        return false;
    QPainter p(img);
    p.drawImage(dest.topLeft(), block);
    changed();
    return true;
}

} // namespace platform
