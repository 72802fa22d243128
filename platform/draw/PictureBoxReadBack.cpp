// The pictures read back from a surface's layers: its drawing alone, or what it shows.
#include "platform/draw/PictureBox.h"

#include "platform/Color.h"
#include "platform/draw/PictureBoxShared.h"
#include "platform/draw/PictureLayers.h"

#include <QPainter>

namespace platform {
using raster::DeviceScale;
using layers::kMaxReadable;
using layers::opaque;
using layers::ratioOf;
using layers::sizePx;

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
            countRefusedLayer();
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

} // namespace platform
