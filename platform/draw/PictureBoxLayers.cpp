// The layers of a drawing surface: the persistent and the transient layer, their
// images, the drawing target, fresh layers and clears, and the ratio drawn at. Their
// growth and bounds, sharing, read-back, paint and seams have files of their own
// (PictureBoxLayer*.cpp, PictureBoxSharing.cpp, PictureBoxReadBack.cpp,
// PictureBoxPaint.cpp, PictureBoxSeams.cpp); the drawing operations are in the other
// PictureBox*.cpp files.
#include "platform/draw/PictureBox.h"

#include "platform/LargePages.h"
#include "platform/draw/DeviceRatio.h"
#include "platform/draw/PictureBoxShared.h"
#include "platform/draw/PictureLayers.h"

#include <QPainter>

#include <cstdlib>
#include <utility>

namespace platform {
using raster::DeviceScale;
using layers::opaque;
using layers::adoptRatio;
using layers::ratioOf;
using layers::sizePx;
using layers::wantedRatio;

namespace {

// Layer images this thread could not make (PictureBox::layersRefused).
thread_local std::uint64_t refusedLayers = 0;

// An image of the given size that no other surface holds, so writing it costs no copy.
bool ownImage(const QImage& img, QSize size)
{
    return !img.isNull() && img.size() == size && img.isDetached();
}

void freeLayerBits(void* data)
{
    std::free(data);
}

} // namespace

// A new layer image of a device size and ratio (null when out of memory).
//
// Its rows start an odd number of cache lines apart. Drawing often walks down a
// column: upright lines, the spans of steep lines, marker stamps, the tiles of a
// batch of lines. Layer widths are whole steps of 64 pixels, so plain rows would be
// a multiple of 256 bytes long (more at a higher ratio), and the rows of a column
// would fall into a few sets of the processor's caches and evict one another: such a
// walk would read memory at every row. An odd number of lines spreads them over all
// sets.
QImage layerImage(QSize device, double ratio, QImage::Format format)
{
    if (device.isEmpty())
        return QImage();
    constexpr qsizetype cacheLine = 64;
    qsizetype stride = (qsizetype(device.width()) * 4 + cacheLine - 1) / cacheLine * cacheLine;
    if ((stride / cacheLine) % 2 == 0)
        stride += cacheLine;
    // Large pages where the layer is large: a walk down a column of small pages looks
    // up a page at every row.
    void* data = allocateLargePaged(std::size_t(stride) * std::size_t(device.height()), std::size_t(cacheLine));
    if (!data) {
        countRefusedLayer();
        return QImage();
    }
    QImage img(static_cast<uchar*>(data), device.width(), device.height(), stride, format, freeLayerBits, data);
    if (img.isNull()) {
        countRefusedLayer();
        std::free(data);
        return img;
    }
    img.setDevicePixelRatio(ratio);
    return img;
}

// Makes the persistent layer an image of the given size in the back colour with the
// picture over it. The current or the spare image is reused when this surface alone
// holds it, and then only its drawn box is filled; an image that another surface
// still shows is kept as the spare, for when that surface lets it go.
void PictureBox::freshLayer(QSize size)
{
    m_layerOwner = nullptr;
    // A new layer takes the screen's ratio; a cleared one keeps its own.
    const double ratio = m_layer.isNull() ? wantedRatio(*this, m_fixedRatio) : ratioOf(m_layer);
    const DeviceScale ds{ratio};
    const QSize device = ds.size(size);
    if (!ownImage(m_layer, device)) {
        if (ownImage(m_spareLayer, device) && ratioOf(m_spareLayer) == ratio) {
            std::swap(m_layer, m_spareLayer);
            std::swap(m_layerDrawn, m_spareDrawn);
            std::swap(m_layerParts, m_spareParts);
            std::swap(m_layerColor, m_spareColor);
        } else {
            m_spareLayer = std::move(m_layer);
            m_spareDrawn = m_layerDrawn;
            m_spareParts = std::move(m_layerParts);
            m_spareColor = m_layerColor;
            m_layer = layerImage(device, ratio, QImage::Format_RGB32);
            m_layerDrawn = QRect(QPoint(0, 0), size); // nothing known of a new image
            m_layerParts.setCoarse();
            if (m_layer.isNull())
                return; // out of memory
        }
    }
    const QRgb back = opaque(m_backColor);
    if (m_layerColor != back) {
        m_layerDrawn = QRect(QPoint(0, 0), size);
        m_layerParts.setCoarse();
    }
    m_layerParts.fill(m_layer, m_layerDrawn, back);
    m_layerColor = back;
    m_layerDrawn = QRect();
    m_layerParts.clear();
    if (!m_picture.isNull()) {
        QPainter p(&m_layer);
        p.drawImage(0, 0, m_picture);
        m_layerDrawn = m_picture.rect() & QRect(QPoint(0, 0), size);
        m_layerParts.add(m_layerDrawn);
    }
}

// The drawing target, with the persistent layer's drawn box widened by the pixels
// the caller may change (an invalid rectangle: anywhere).
QImage* PictureBox::target(const QRect& drawn, bool partsFollow)
{
    ++m_changeCount;
    if (!m_layer.isNull() && adoptRatio(m_layer, m_overlay, wantedRatio(*this, m_fixedRatio))) {
        m_spareLayer = QImage();
        m_layerParts.setCoarse();
    }
    ensureLayer(innerSizePx());
    if (m_layer.isNull())
        return nullptr;
    if (m_autoRedraw) {
        const QRect whole(QPoint(0, 0), sizePx(m_layer));
        m_layerDrawn |= (drawn.isValid() ? drawn : whole) & whole;
        if (!drawn.isValid())
            m_layerParts.setCoarse();
        else if (!partsFollow)
            m_layerParts.add(drawn & whole);
        return &m_layer;
    }
    if (m_overlay.size() != m_layer.size()) {
        m_overlay = layerImage(m_layer.size(), ratioOf(m_layer), QImage::Format_ARGB32_Premultiplied);
        if (!m_overlay.isNull())
            m_overlay.fill(Qt::transparent);
    }
    return m_overlay.isNull() ? nullptr : &m_overlay;
}

void PictureBox::markDrawn(const QRect& part)
{
    if (m_autoRedraw && !m_layer.isNull())
        m_layerParts.add(part & QRect(QPoint(0, 0), sizePx(m_layer)));
}

double PictureBox::drawingRatio() const
{
    return wantedRatio(*this, m_fixedRatio);
}

void PictureBox::setDrawingRatio(double ratio)
{
    m_fixedRatio = ratio > 0 ? ratio : 0;
}

void PictureBox::eraseLayer()
{
    const QSize size = sizePx(m_layer);
    if (ratioOf(m_layer) != wantedRatio(*this, m_fixedRatio)) {
        // A clear at another ratio starts afresh at that ratio: nothing is carried
        // over, and the spare image is of the old ratio.
        m_layer = QImage();
        m_spareLayer = QImage();
        m_overlay = QImage();
    }
    freshLayer(size);
}

void countRefusedLayer()
{
    ++refusedLayers;
}

std::uint64_t PictureBox::layersRefused()
{
    return refusedLayers;
}

PictureBox::KeptDrawing PictureBox::keptDrawing() const
{
    KeptDrawing kept;
    if (!m_autoRedraw || m_layer.isNull() || m_layerOwner || !m_overlay.isNull())
        return kept;
    kept.layer = m_layer;
    kept.drawn = m_layerDrawn;
    kept.parts = m_layerParts;
    kept.color = m_layerColor;
    kept.inner = innerSizePx();
    return kept;
}

bool PictureBox::showKeptDrawing(const KeptDrawing& kept)
{
    if (kept.layer.isNull() || !m_autoRedraw || m_layerOwner || !m_overlay.isNull() || kept.inner != innerSizePx()
        || ratioOf(kept.layer) != wantedRatio(*this, m_fixedRatio))
        return false;
    if (m_layer.cacheKey() != kept.layer.cacheKey()) {
        // The image drawn now becomes the spare, for the next clear to reuse.
        m_spareLayer = std::move(m_layer);
        m_spareDrawn = m_layerDrawn;
        m_spareParts = std::move(m_layerParts);
        m_spareColor = m_layerColor;
    }
    m_layer = kept.layer;
    m_layerDrawn = kept.drawn;
    m_layerParts = kept.parts;
    m_layerColor = kept.color;
    changed();
    return true;
}

PictureBox::LayerInfo PictureBox::layerInfo() const
{
    LayerInfo info;
    if (!m_layer.isNull()) {
        info.capacity = sizePx(m_layer);
        info.drawn = m_layerDrawn;
        info.key = m_layer.cacheKey();
    }
    return info;
}

} // namespace platform
