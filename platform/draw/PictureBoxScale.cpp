// A surface's scale: the scale modes, its units per pixel, and positions in its
// units as its pixels and back.
#include "platform/draw/PictureBox.h"

#include "platform/RuntimeError.h"
#include "platform/Screen.h"
#include "platform/draw/DeviceScale.h"
#include "platform/draw/PictureBoxShared.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Floating-point noise from a unit conversion is dropped, so a position set in
// one mode reads back unchanged after a round trip through another.
double tidy(double v)
{
    // Values of magnitude up to about 500 snap only when within 1e-9 of six decimals:
    // 0.30000000000000004 becomes 0.3, but 1/3 differs from 0.333333 by 3.3e-7 and stays as it is.
    // Above that the relative tolerance exceeds the largest rounding step of 5e-7, so six decimals
    // are what remains.
    const double r = std::round(v * 1e6) / 1e6;
    return std::fabs(r - v) < 1e-9 * std::max(1.0, std::fabs(v)) ? r : v;
}

} // namespace

int PictureBox::borderPx() const
{
    // These widths must match what paintEvent draws: one black line, or two nested shaded edges.
    // The mouse events subtract the same width to reach inner coordinates.
    return m_borderStyle == 0 ? 0 : (m_appearance ? 2 : 1);
}

QSize PictureBox::innerSizePx() const
{
    const QSize outer = pixelGeometry().size();
    const int b = 2 * borderPx();
    // A widget smaller than its border gets an inner size of 0 rather than a negative one.
    return QSize(std::max(0, outer.width() - b), std::max(0, outer.height() - b));
}

double PictureBox::unitsPerPixelX(short mode) const
{
    const double tpp = twipsPerPixelX();
    switch (mode) {
    case User: {
        const int w = innerSizePx().width();
        // The user width is spread over the current inner width, so a resize changes the units per
        // pixel. A surface with no width counts as one pixel wide, which avoids dividing by zero.
        return w > 0 ? m_userWidth / w : m_userWidth;
    }
    case Twips:
        return tpp;
    case Points:
        // An inch is 1440 twips and a point 20, so 15 twips per pixel gives 0.75 points per pixel,
        // or 96 pixels to the inch.
        return tpp / 20.0;
    case Pixels:
        return 1.0;
    case Characters:
        return tpp / 120.0;
    case Inches:
        return tpp / 1440.0;
    case Millimeters:
        return tpp * 25.4 / 1440.0;
    case Centimeters:
        return tpp * 2.54 / 1440.0;
    case Himetric:
        return tpp * 2540.0 / 1440.0;
    default:
        throw RuntimeError(err::InvalidPropertyValue);
    }
}

double PictureBox::unitsPerPixelY(short mode) const
{
    const double tpp = twipsPerPixelY();
    switch (mode) {
    case User: {
        const int h = innerSizePx().height();
        return h > 0 ? m_userHeight / h : m_userHeight;
    }
    case Characters:
        // A character is 120 twips wide but 240 high, so this mode cannot share the horizontal
        // factor.
        return tpp / 240.0;
    case Pixels:
        return 1.0;
    // An unknown mode also lands here and throws from unitsPerPixelX.
    default:
        // The other units are the same in both directions, up to the screen's
        // vertical twips per pixel.
        return unitsPerPixelX(mode) / twipsPerPixelX() * tpp;
    }
}

double PictureBox::pixelsPerUnitX() const
{
    const double u = unitsPerPixelX(m_scaleMode);
    return u != 0 ? 1.0 / u : 0.0;
}

double PictureBox::pixelsPerUnitY() const
{
    const double u = unitsPerPixelY(m_scaleMode);
    return u != 0 ? 1.0 / u : 0.0;
}

double PictureBox::ScaleLeft() const
{
    return m_scaleMode == User ? m_userLeft : 0.0;
}

double PictureBox::ScaleTop() const
{
    return m_scaleMode == User ? m_userTop : 0.0;
}

double PictureBox::ScaleWidth() const
{
    // Outside User mode the width follows the inner size; in User mode it stays as set through a
    // resize.
    return m_scaleMode == User ? m_userWidth : innerSizePx().width() * unitsPerPixelX(m_scaleMode);
}

double PictureBox::ScaleHeight() const
{
    return m_scaleMode == User ? m_userHeight : innerSizePx().height() * unitsPerPixelY(m_scaleMode);
}

void PictureBox::enterUserScale()
{
    if (m_scaleMode == User)
        return;
    m_userLeft = 0;
    m_userTop = 0;
    // ScaleWidth and ScaleHeight still answer in the old mode's units here, so m_scaleMode may
    // change only after both are read. With the origin at 0 and the same extent, the current
    // position needs no conversion.
    m_userWidth = ScaleWidth();
    m_userHeight = ScaleHeight();
    // An empty surface would give an extent of 0, which setScaleWidth and setScaleHeight refuse as
    // well.
    if (m_userWidth == 0)
        m_userWidth = 1;
    if (m_userHeight == 0)
        m_userHeight = 1;
    m_scaleMode = User;
}

void PictureBox::setScaleMode(short mode)
{
    checkRange(mode, User, Centimeters);
    if (mode == m_scaleMode)
        return;
    if (mode == User) {
        enterUserScale();
        return;
    }
    // The current position keeps its place on the surface.
    const double px = toPixelX(m_currentX);
    const double py = toPixelY(m_currentY);
    // Both pixel positions are taken before this switch, because the conversions read m_scaleMode.
    // At 15 twips per pixel, 1500 twips is pixel 100, which reads back as 75 points.
    m_scaleMode = mode;
    m_currentX = tidy(fromPixelX(px));
    m_currentY = tidy(fromPixelY(py));
}

void PictureBox::setScaleLeft(double v)
{
    enterUserScale();
    m_userLeft = v;
}

void PictureBox::setScaleTop(double v)
{
    enterUserScale();
    m_userTop = v;
}

void PictureBox::setScaleWidth(double v)
{
    // Checked before enterUserScale, so a refused value leaves the mode unchanged. A negative
    // width passes and makes the axis run from right to left.
    if (v == 0 || !std::isfinite(v))
        throw RuntimeError(err::InvalidPropertyValue);
    enterUserScale();
    m_userWidth = v;
}

void PictureBox::setScaleHeight(double v)
{
    if (v == 0 || !std::isfinite(v))
        throw RuntimeError(err::InvalidPropertyValue);
    enterUserScale();
    m_userHeight = v;
}

void PictureBox::Scale(double x1, double y1, double x2, double y2)
{
    if (x2 == x1 || y2 == y1)
        throw RuntimeError(err::InvalidPropertyValue);
    m_scaleMode = User;
    m_userLeft = x1;
    m_userTop = y1;
    // The extents are signed: Scale(0, 100, 200, 0) gives a height of -100, so y is 100 at the top
    // edge and falls to 0 at the bottom.
    m_userWidth = x2 - x1;
    m_userHeight = y2 - y1;
}

void PictureBox::Scale()
{
    setScaleMode(Twips);
}

double PictureBox::ScaleX(double width, short fromMode, std::optional<short> toMode) const
{
    checkRange(fromMode, User, Himetric);
    const short to = toMode.value_or(m_scaleMode);
    checkRange(to, User, Himetric);
    // A length is converted by way of pixels and ignores the scale's origin, unlike a position in
    // toPixelX.
    return tidy(width / unitsPerPixelX(fromMode) * unitsPerPixelX(to));
}

double PictureBox::ScaleY(double height, short fromMode, std::optional<short> toMode) const
{
    checkRange(fromMode, User, Himetric);
    const short to = toMode.value_or(m_scaleMode);
    checkRange(to, User, Himetric);
    return tidy(height / unitsPerPixelY(fromMode) * unitsPerPixelY(to));
}

double PictureBox::toPixelX(double x) const
{
    // With a left of 10 and a width of 200 over 400 pixels, x = 60 gives (60 - 10) * 2 = pixel
    // 100; fromPixelX reverses this.
    return (x - ScaleLeft()) * pixelsPerUnitX();
}

double PictureBox::toPixelY(double y) const
{
    return (y - ScaleTop()) * pixelsPerUnitY();
}

double PictureBox::fromPixelX(double px) const
{
    return px * unitsPerPixelX(m_scaleMode) + ScaleLeft();
}

double PictureBox::fromPixelY(double py) const
{
    return py * unitsPerPixelY(m_scaleMode) + ScaleTop();
}

QPoint PictureBox::toDevice(double x, double y) const
{
    return QPoint(raster::roundToPixel(toPixelX(x)), raster::roundToPixel(toPixelY(y)));
}

} // namespace platform
