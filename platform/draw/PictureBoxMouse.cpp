// The mouse on a surface: its events, with the pointer's position in the surface's
// units.
#include "platform/draw/PictureBox.h"

#include "platform/draw/DeviceScale.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace platform {
using raster::DeviceScale;

namespace {

short buttonCode(Qt::MouseButtons b)
{
    short code = 0;
    if (b & Qt::LeftButton)
        code |= 1;
    if (b & Qt::RightButton)
        code |= 2;
    if (b & Qt::MiddleButton)
        code |= 4;
    return code;
}

short shiftCode(Qt::KeyboardModifiers m)
{
    short code = 0;
    if (m & Qt::ShiftModifier)
        code |= 1;
    if (m & Qt::ControlModifier)
        code |= 2;
    if (m & Qt::AltModifier)
        code |= 4;
    return code;
}

// The surface pixel under the pointer, from a position in the inner area. A screen
// of a ratio above 1 reports the device pixel the pointer is on, divided by the
// ratio, which mostly falls between two surface pixels: the pointer is on the
// surface pixel that holds that device pixel (as the layers draw it), the whole
// position a screen of ratio 1 gives at the same place. So the coordinates handed
// over, and the zoom windows and crosshairs worked out from them, are those of
// ratio 1.
QPointF pointerPixel(QPointF at, double ratio)
{
    if (!(ratio > 1.0))
        return at;
    const DeviceScale ds{ratio};
    const auto pixel = [&](double v) {
        const double device = std::floor(std::clamp(v * ratio, -1e9, 1e9) + 0.5);
        return double(ds.pixelAt(static_cast<int>(device)));
    };
    return QPointF(pixel(at.x()), pixel(at.y()));
}

} // namespace

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    m_pressedButton = event->button();
    const QPointF at = pointerPixel(event->position() - QPointF(borderPx(), borderPx()), devicePixelRatioF());
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), fromPixelX(at.x()), fromPixelY(at.y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = pointerPixel(event->position() - QPointF(borderPx(), borderPx()), devicePixelRatioF());
    emit MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), fromPixelX(at.x()), fromPixelY(at.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = pointerPixel(event->position() - QPointF(borderPx(), borderPx()), devicePixelRatioF());
    emit MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), fromPixelX(at.x()), fromPixelY(at.y()));
    const bool click = event->button() == m_pressedButton && rect().contains(event->position().toPoint());
    m_pressedButton = Qt::NoButton;
    if (click)
        emit Click();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double click raises no mouse-down and no click.
    m_pressedButton = Qt::NoButton;
    emit DblClick();
}

} // namespace platform
