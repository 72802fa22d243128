// Pictures on a surface: pictures and widgets painted on it, many copies of one
// picture, and blocks copied from another surface.
#include "platform/draw/PictureBox.h"

#include "platform/draw/DeviceRatio.h"
#include "platform/draw/DeviceScale.h"
#include "platform/draw/Gdi.h"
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

namespace {

// A row's run of opaque pixels of a picture: columns from..to-1.
struct OpaqueRun {
    int row, from, to;
};

// The opaque runs of a premultiplied picture whose every pixel is either opaque or
// fully transparent (a marker sprite); false for any other picture.
bool opaqueRuns(const QImage& image, std::vector<OpaqueRun>& runs)
{
    runs.clear();
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            const int alpha = qAlpha(px[x]);
            if (alpha == 0) {
                ++x;
                continue;
            }
            if (alpha != 255)
                return false;
            const int from = x;
            while (x < image.width() && qAlpha(px[x]) == 255)
                ++x;
            runs.push_back({y, from, x});
        }
    }
    return true;
}

} // namespace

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

void PictureBox::drawImages(const QImage& image, const QPoint* topLefts, int count, const QRect& clip)
{
    if (image.isNull() || !topLefts || count < 1 || !clip.isValid())
        return;
    QImage* img = target(clip);
    if (!img)
        return;
    const DeviceScale ds{layers::ratioOf(m_layer)};
    const QRect area = clip & QRect(QPoint(0, 0), ds.logical(img->size()));
    if (area.isEmpty())
        return;
    // The image's size in surface pixels (a picture of a surface carries its ratio).
    const QSize size(int(std::ceil(image.width() / image.devicePixelRatio())),
                     int(std::ceil(image.height() / image.devicePixelRatio())));
    const QRect bounds = area.adjusted(-size.width(), -size.height(), 0, 0);
    std::vector<OpaqueRun> runs;
    if (image.devicePixelRatio() == ds.ratio && opaqueRuns(image, runs)) {
        // Drawing a picture of opaque and clear pixels over the layer copies its
        // opaque runs: the same pixels, without a painter's work per picture.
        const QRect deviceClip = ds.rect(area);
        // The rows are reached from the layer's bits, taken once: scanLine() on a
        // writable image checks for sharing at every call.
        uchar* const bits = img->bits();
        const qsizetype stride = img->bytesPerLine();
        const uchar* const spriteBits = image.constBits();
        const qsizetype spriteStride = image.bytesPerLine();
        // Each run's place in the layer relative to the sprite's top-left pixel, for
        // the sprites that lie inside the clip whole.
        struct RunCopy {
            qsizetype to;
            const uchar* from;
            std::size_t bytes;
        };
        std::vector<RunCopy> copies;
        copies.reserve(runs.size());
        for (const OpaqueRun& run : runs)
            copies.push_back({qsizetype(run.row) * stride + qsizetype(run.from) * 4,
                              spriteBits + qsizetype(run.row) * spriteStride + qsizetype(run.from) * 4,
                              std::size_t(run.to - run.from) * sizeof(QRgb)});
        const QRect inside = deviceClip.adjusted(0, 0, -image.width() + 1, -image.height() + 1);
        // Point-in-rectangle tests for rectangles known to be valid, inline.
        const auto within = [](const QRect& r, QPoint p) {
            return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
        };
        for (int i = 0; i < count; ++i) {
            // A copy at the place of the one before sets the pixels it set.
            if (!within(bounds, topLefts[i]) || (i > 0 && topLefts[i] == topLefts[i - 1]))
                continue;
            const QPoint at(ds.edge(topLefts[i].x()), ds.edge(topLefts[i].y()));
            if (inside.isValid() && within(inside, at)) {
                uchar* const corner = bits + qsizetype(at.y()) * stride + qsizetype(at.x()) * 4;
                for (const RunCopy& c : copies)
                    raster::copySmall(corner + c.to, c.from, c.bytes);
                continue;
            }
            for (const OpaqueRun& run : runs) {
                const int row = at.y() + run.row;
                const int from = std::max(at.x() + run.from, deviceClip.left());
                const int to = std::min(at.x() + run.to, deviceClip.right() + 1);
                if (row < deviceClip.top() || row > deviceClip.bottom() || from >= to)
                    continue;
                std::memcpy(reinterpret_cast<QRgb*>(bits + qsizetype(row) * stride) + from,
                            reinterpret_cast<const QRgb*>(spriteBits + qsizetype(run.row) * spriteStride) + (from - at.x()),
                            std::size_t(to - from) * sizeof(QRgb));
            }
        }
    } else if (!ds.unit() && image.devicePixelRatio() == ds.ratio) {
        // An image of the layer's ratio goes 1:1 onto its device pixels: plain
        // block copies rather than scaled ones.
        QPainter p(img);
        preparePainter(p);
        p.setWorldTransform(QTransform::fromScale(1.0 / ds.ratio, 1.0 / ds.ratio));
        p.setClipRect(ds.rect(area));
        const QSizeF device(image.size());
        for (int i = 0; i < count; ++i)
            if (bounds.contains(topLefts[i]))
                p.drawImage(QRectF(QPointF(ds.edge(topLefts[i].x()), ds.edge(topLefts[i].y())), device), image);
    } else {
        QPainter p(img);
        preparePainter(p);
        p.setClipRect(area);
        for (int i = 0; i < count; ++i)
            if (bounds.contains(topLefts[i]))
                p.drawImage(topLefts[i], image);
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
        && layers::ratioOf(src.m_layer) == layers::wantedRatio(*this)) {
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
            for (int row = from.top(); row <= from.bottom(); ++row) {
                const auto* in = reinterpret_cast<const QRgb*>(src.m_layer.constScanLine(row)) + from.left();
                auto* out = reinterpret_cast<QRgb*>(img->scanLine(row + move.y())) + from.left() + move.x();
                std::memcpy(out, in, bytes);
            }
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
    block = block.scaled(DeviceScale{layers::wantedRatio(*this)}.size(dest.size()), Qt::IgnoreAspectRatio,
                         m_stretchMode == gdi::HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation);
    block.setDevicePixelRatio(layers::wantedRatio(*this));
    QImage* img = target(dest);
    if (!img)
        return false;
    QPainter p(img);
    p.drawImage(dest.topLeft(), block);
    changed();
    return true;
}

} // namespace platform
