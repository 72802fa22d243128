// The growth of a surface's persistent layer to the drawing it takes, and its fit
// after a change of size.
#include "platform/draw/PictureBox.h"

#include "platform/draw/PictureBoxShared.h"
#include "platform/draw/PictureLayers.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {
using raster::DeviceScale;
using layers::kMaxLayerSide;
using layers::opaque;
using layers::ratioOf;
using layers::sizePx;

namespace {

// Copies a block between two opaque 32-bit images, at the same place in both.
void copyBlock(QImage& to, const QImage& from, const QRect& block)
{
    const QRect r = block & to.rect() & from.rect();
    if (r.isEmpty())
        return;
    const std::size_t bytes = std::size_t(r.width()) * sizeof(QRgb);
    const raster::WritableRows out = raster::writableRows(to);
    const raster::ReadableRows in = raster::readableRows(from);
    for (int row = r.top(); row <= r.bottom(); ++row)
        std::memcpy(out.at(r.left(), row), in.at(r.left(), row), bytes);
}

int roundUpCapacity(int need)
{
    // Some room beyond the need, in steps, so that small growth does not
    // reallocate every time and one-pixel overshoots of copies stay inside.
    const int withMargin = need + 16;
    return std::min(kMaxLayerSide, (withMargin + 63) / 64 * 64);
}

} // namespace

void PictureBox::ensureLayer(QSize need)
{
    need = need.boundedTo(layerBound()).expandedTo(QSize(1, 1));
    const QSize have = sizePx(m_layer);
    if (!m_layer.isNull() && have.width() >= need.width() && have.height() >= need.height())
        return;
    if (m_layer.isNull()) {
        freshLayer(QSize(roundUpCapacity(need.width()), roundUpCapacity(need.height())));
        return;
    }
    const QSize capacity(std::max(have.width(), roundUpCapacity(need.width())),
                         std::max(have.height(), roundUpCapacity(need.height())));
    const double ratio = ratioOf(m_layer);
    const DeviceScale ds{ratio};
    QImage grown = layerImage(ds.size(capacity), ratio, QImage::Format_RGB32);
    if (grown.isNull())
        return; // out of memory: keep drawing into what there is
    // Outside its drawn box the layer is the back colour: only that box is copied.
    grown.fill(m_layerColor);
    copyBlock(grown, m_layer, ds.rect(m_layerDrawn));
    m_layer = std::move(grown);
    m_spareLayer = QImage();
    if (!m_overlay.isNull()) {
        QImage overlay = layerImage(ds.size(capacity), ratio, QImage::Format_ARGB32_Premultiplied);
        overlay.fill(Qt::transparent);
        QPainter p(&overlay);
        p.drawImage(0, 0, m_overlay);
        p.end();
        m_overlay = std::move(overlay);
    }
}

void PictureBox::growToCover(const QRect& pixelRect)
{
    if (pixelRect.isEmpty())
        return;
    // Already covered (the drawing target then sees to the inner area).
    const QSize have = sizePx(m_layer);
    if (!m_layer.isNull() && pixelRect.right() < have.width() && pixelRect.bottom() < have.height())
        return;
    const QSize limit = growthLimit();
    const QSize need(std::clamp(pixelRect.right() + 1, 0, limit.width()),
                     std::clamp(pixelRect.bottom() + 1, 0, limit.height()));
    ensureLayer(need.expandedTo(innerSizePx()));
}

// After a change of size a layer side larger than the growth limit could make it
// is cut back: the layer keeps what is drawn within the limit and the inner area.
void PictureBox::fitLayerToLimit()
{
    const QSize limit = growthLimit();
    const QSize most(roundUpCapacity(limit.width()), roundUpCapacity(limit.height()));
    const DeviceScale ds{ratioOf(m_layer)};
    const auto tooLarge = [&](const QImage& img) {
        const QSize size = ds.logical(img.size());
        return size.width() > most.width() || size.height() > most.height();
    };
    if (tooLarge(m_spareLayer))
        m_spareLayer = QImage();
    if (m_layer.isNull() || !tooLarge(m_layer))
        return;
    const QRect kept = m_layerDrawn & QRect(QPoint(0, 0), limit);
    const QSize need = (kept.isEmpty() ? innerSizePx() : innerSizePx().expandedTo(QSize(kept.right() + 1, kept.bottom() + 1)))
                           .boundedTo(layerBound());
    const QSize capacity = sizePx(m_layer).boundedTo(
        QSize(roundUpCapacity(std::max(1, need.width())), roundUpCapacity(std::max(1, need.height()))));
    QImage fitted = layerImage(ds.size(capacity), ds.ratio, QImage::Format_RGB32);
    if (fitted.isNull())
        return;
    fitted.fill(m_layerColor);
    copyBlock(fitted, m_layer, ds.rect(kept));
    m_layer = std::move(fitted);
    m_layerDrawn = kept;
}

void PictureBox::sizeChanged(QSize, QSize)
{
    // Drawing that was never made persistent does not survive a change of size.
    m_overlay = QImage();
    ++m_changeCount;
    fitLayerToLimit();
    update();
}

} // namespace platform
