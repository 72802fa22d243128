// A surface's paint: its border and its layers shown in the widget.
#include "platform/draw/PictureBox.h"

#include "platform/Color.h"
#include "platform/draw/DeviceRatio.h"
#include "platform/draw/PictureBoxShared.h"
#include "platform/draw/PictureLayers.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace platform {
using layers::opaque;
using layers::notifyRatioChange;
using layers::ratioOf;
using layers::sizePx;
using layers::wantedRatio;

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

void PictureBox::followScreenRatio()
{
    if (!m_layer.isNull() && ratioOf(m_layer) != wantedRatio(*this, m_fixedRatio))
        notifyRatioChange(*this, [this] {
            const QImage layer = image();
            return !layer.isNull() && ratioOf(layer) != wantedRatio(*this, m_fixedRatio);
        });
}

// A change of screen asks a shown surface for a paint, which compares the ratios. A
// hidden one is compared when it is painted next; one that is never shown and draws
// for others is drawn anew with them by its owner.
bool PictureBox::event(QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal && isVisible())
        update();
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
