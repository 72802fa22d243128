// The layers of a drawing surface: the persistent layer and its growth, its
// spare image and sharing with other surfaces, the transient layer, the pictures
// read back from them and their showing in paint events. The drawing operations
// are in the other PictureBox*.cpp files.
#include "platform/draw/PictureBox.h"

#include "platform/Color.h"
#include "platform/LargePages.h"
#include "platform/draw/DeviceRatio.h"
#include "platform/draw/PictureLayers.h"

#include <QGuiApplication>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {
using raster::DeviceScale;
using layers::fillBlock;
using layers::kMaxLayerSide;
using layers::kMaxReadable;
using layers::opaque;
using layers::adoptRatio;
using layers::notifyRatioChange;
using layers::ratioOf;
using layers::sizePx;
using layers::wantedRatio;

namespace {

QSize primaryScreenSize()
{
    const QScreen* s = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->size() : QSize(1024, 768);
}

// Whether clsAndCopyFrom may share images.
bool layerSharingOn = true;

// An image of the given size that no other surface holds, so writing it costs no copy.
bool ownImage(const QImage& img, QSize size)
{
    return !img.isNull() && img.size() == size && img.isDetached();
}

// Copies a block between two opaque 32-bit images, at the same place in both.
void copyBlock(QImage& to, const QImage& from, const QRect& block)
{
    const QRect r = block & to.rect() & from.rect();
    if (r.isEmpty())
        return;
    const std::size_t bytes = std::size_t(r.width()) * sizeof(QRgb);
    for (int row = r.top(); row <= r.bottom(); ++row)
        std::memcpy(reinterpret_cast<QRgb*>(to.scanLine(row)) + r.left(),
                    reinterpret_cast<const QRgb*>(from.constScanLine(row)) + r.left(), bytes);
}

// Layer images this thread could not make (PictureBox::layersRefused).
thread_local std::uint64_t refusedLayers = 0;

void freeLayerBits(void* data)
{
    std::free(data);
}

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
        ++refusedLayers;
        return QImage();
    }
    QImage img(static_cast<uchar*>(data), device.width(), device.height(), stride, format, freeLayerBits, data);
    if (img.isNull()) {
        ++refusedLayers;
        std::free(data);
        return img;
    }
    img.setDevicePixelRatio(ratio);
    return img;
}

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

// Device pixels a layer may grow past its surface's inner size.
constexpr double kGrowthSlack = 1024;

int roundUpCapacity(int need)
{
    // Some room beyond the need, in steps, so that small growth does not
    // reallocate every time and one-pixel overshoots of copies stay inside.
    const int withMargin = need + 16;
    return std::min(kMaxLayerSide, (withMargin + 63) / 64 * 64);
}

} // namespace

// --- Layers -----------------------------------------------------------------

QSize PictureBox::layerBound() const
{
    const QSize most(kMaxLayerSide, kMaxLayerSide);
    const QWidget* parent = parentWidget();
    if (!m_keptWithinParent || !parent)
        return most;
    // The parent shows the surface's inner pixel p at pos() + border + p: from a place
    // right of and below its origin, no pixel beyond its size. A screen's worth is
    // kept at least, so that a parent made larger without a redraw shows what it did.
    const QPoint at = pos() + QPoint(borderPx(), borderPx());
    const QSize shown = parent->size().expandedTo(primaryScreenSize())
                        + QSize(std::max(0, -at.x()), std::max(0, -at.y()));
    return shown.boundedTo(most).expandedTo(QSize(1, 1));
}

QSize PictureBox::growthLimit() const
{
    // Drawing beyond the surface grows its layer up to the screen's size or
    // kGrowthSlack device pixels past its inner size, whichever is larger: both
    // bounds are device pixels, so that a drawing reaching far outside (text in a
    // huge font) takes the same memory and time at every screen scale.
    const QSize inner = innerSizePx();
    const QSize screen = primaryScreenSize();
    const double ratio = m_layer.isNull() ? wantedRatio(*this, m_fixedRatio) : ratioOf(m_layer);
    const int slack = int(std::ceil(kGrowthSlack / ratio));
    return QSize(std::max(screen.width(), inner.width() + slack), std::max(screen.height(), inner.height() + slack))
        .boundedTo(layerBound());
}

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

QImage PictureBox::composed(const QRect& rect, bool withTransient) const
{
    // Nothing is drawn at a device ratio before there is a layer.
    const DeviceScale ds{ratioOf(m_layer)};
    QImage out = layerImage(ds.rect(rect).size(), ds.ratio, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    out.fill(Qt::transparent);
    // Only the quadrant right of and below the origin holds drawing; beyond the
    // layer it reads as the back colour.
    const QRect readable = rect.intersected(QRect(0, 0, kMaxReadable, kMaxReadable));
    if (readable.isEmpty())
        return out;
    QPainter p(&out);
    p.translate(-rect.topLeft());
    p.fillRect(readable, toQColor(m_backColor));
    p.setClipRect(readable);
    if (!m_layer.isNull())
        p.drawImage(0, 0, m_layer);
    else if (!m_picture.isNull())
        p.drawImage(0, 0, m_picture);
    if (withTransient && !m_overlay.isNull())
        p.drawImage(0, 0, m_overlay);
    return out;
}

std::uint64_t PictureBox::layersRefused()
{
    return refusedLayers;
}

QImage PictureBox::image() const
{
    const QSize inner = innerSizePx();
    if (inner.isEmpty())
        return QImage();
    // A layer covering the inner area is opaque: its pixels are the picture.
    const QSize have = sizePx(m_layer);
    if (m_layer.format() == QImage::Format_RGB32 && have.width() >= inner.width() && have.height() >= inner.height()) {
        QImage out = m_layer.copy(DeviceScale{ratioOf(m_layer)}.rect(QRect(QPoint(0, 0), inner)));
        if (out.isNull())
            ++refusedLayers;
        out.setDevicePixelRatio(ratioOf(m_layer));
        return out;
    }
    return composed(QRect(QPoint(0, 0), inner), false).convertToFormat(QImage::Format_RGB32);
}

QImage PictureBox::screenImage() const
{
    const QSize inner = innerSizePx();
    if (inner.isEmpty())
        return QImage();
    return composed(QRect(QPoint(0, 0), inner), true).convertToFormat(QImage::Format_RGB32);
}

void PictureBox::changed()
{
    ++m_changeCount;
    update();
}

void PictureBox::Refresh()
{
    if (isVisible())
        repaint();
}

void PictureBox::sizeChanged(QSize, QSize)
{
    // Drawing that was never made persistent does not survive a change of size.
    m_overlay = QImage();
    ++m_changeCount;
    fitLayerToLimit();
    update();
}

bool PictureBox::clsAndCopyFrom(int x, int y, int cx, int cy, const PictureBox& src, int xSrc, int ySrc)
{
    // The copy would leave src's pixels in the block and the back colour elsewhere,
    // on this layer and beyond it. Src's image reads the same there when the two
    // back colours agree and src holds nothing but its back colour outside the block.
    const QRect block = QRect(x, y, cx, cy) & QRect(QPoint(0, 0), growthLimit());
    const bool share = layerSharingOn && m_autoRedraw && m_picture.isNull() && &src != this && src.m_autoRedraw
                       && !src.m_layer.isNull() && src.m_layer.format() == QImage::Format_RGB32 && x == xSrc
                       && y == ySrc && cx >= 0 && cy >= 0 && src.m_layerColor == opaque(m_backColor)
                       && (src.m_layerDrawn.isEmpty() || block.contains(src.m_layerDrawn))
                       && ratioOf(src.m_layer) == wantedRatio(*this, m_fixedRatio);
    if (!share) {
        Cls();
        return copyFrom(x, y, cx, cy, src, xSrc, ySrc);
    }
    m_overlay = QImage();
    m_layer = src.m_layer;
    m_layerDrawn = src.m_layerDrawn;
    m_layerParts.setCoarse();
    m_layerColor = src.m_layerColor;
    // No hold on src's other image, which src clears and draws next.
    m_spareLayer = QImage();
    m_currentX = 0;
    m_currentY = 0;
    changed();
    return true;
}

void PictureBox::returnSharedLayer(const PictureBox& owner)
{
    if (&owner == this || m_layer.isNull() || m_layer.constBits() != owner.m_layer.constBits())
        return;
    m_layer = QImage();
    m_layerOwner = &owner;
    // It reads as cleared now.
    ++m_changeCount;
}

void PictureBox::setLayerSharing(bool on)
{
    layerSharingOn = on;
}

bool PictureBox::layerSharing()
{
    return layerSharingOn;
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

void PictureBox::followScreenRatio()
{
    if (!m_layer.isNull() && ratioOf(m_layer) != wantedRatio(*this, m_fixedRatio))
        notifyRatioChange(*this, [this] {
            const QImage layer = image();
            return !layer.isNull() && ratioOf(layer) != wantedRatio(*this, m_fixedRatio);
        });
}

// A change of screen asks a shown surface for a paint, which compares the ratios. A
// hidden one is never painted, while what it holds may be shown elsewhere (a picture
// taken from it): it compares them at once.
bool PictureBox::event(QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal) {
        if (isVisible())
            update();
        else
            followScreenRatio();
    }
    return TwipsWidget::event(event);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // Layers of another ratio than the screen's are shown scaled until the owner
    // draws them anew.
    followScreenRatio();
    QPainter p(this);
    const int b = borderPx();
    const QRect outer = rect();
    if (b == 1) {
        p.setPen(Qt::black);
        p.drawRect(outer.adjusted(0, 0, -1, -1));
    } else if (b == 2) {
        const auto edge = [&p](QRect r, int topLeft, int bottomRight) {
            p.setPen(toQColor(topLeft));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(toQColor(bottomRight));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        };
        edge(outer, syscolor::ButtonShadow, syscolor::ButtonHighlight);
        edge(outer.adjusted(1, 1, -1, -1), syscolor::DarkShadow3D, syscolor::Light3D);
    }
    const QRect inner = QRect(QPoint(b, b), innerSizePx()).intersected(event->rect());
    if (inner.isEmpty())
        return;
    const QRect layerRect = inner.translated(-b, -b);
    const QImage& layer = m_layer.isNull() && m_layerOwner ? m_layerOwner->m_layer : m_layer;
    // An opaque layer over the whole part, at a whole ratio, covers every device pixel
    // of it: the back colour under it would never show.
    const double ratio = ratioOf(layer);
    const bool covered = layer.format() == QImage::Format_RGB32 && std::floor(ratio) == ratio
                         && QRect(QPoint(0, 0), sizePx(layer)).contains(layerRect);
    if (!covered)
        p.fillRect(inner, toQColor(m_backColor));
    // A surface at a fractional device position (an odd pixel at a ratio of 1.5) shows
    // its layer shifted by up to one device pixel against the window's pixels, so a
    // device pixel at an edge of the painted region may show a layer pixel from just
    // outside the region. The part drawn reaches a pixel further each way (the region
    // clips it), so that such a pixel shows what a whole repaint puts there and not
    // the back colour.
    const double screenRatio = devicePixelRatioF();
    const int reach = screenRatio >= 1.0 ? 1 : static_cast<int>(std::ceil(1.0 / screenRatio));
    const QRect shown = layerRect.adjusted(-reach, -reach, reach, reach) & QRect(QPoint(0, 0), innerSizePx());
    const QPoint at = shown.topLeft() + QPoint(b, b);
    if (!layer.isNull())
        showPart(p, layer, ratio, at, shown);
    else if (!m_picture.isNull())
        showPart(p, m_picture, 1.0, at, shown);
    if (!m_overlay.isNull())
        showPart(p, m_overlay, ratioOf(m_overlay), at, shown);
}
} // namespace platform
