#pragma once
// Exact pixel drawing on 32-bit images for the drawing surfaces: thin lines that
// include their first pixel and leave out their last, in either direction, with
// the desktop pens' dash patterns; and round dots of a pen width.

#include <QImage>
#include <QPoint>
#include <QPointF>

#include <array>

namespace platform::raster {

// On/off pixels of a thin pen's dash style, repeating along the line.
struct DashPattern {
    std::array<bool, 24> on{};
    int length = 1;
    // The pattern of a DrawStyle value (0 solid .. 4 dash-dot-dot); nullptr for a
    // solid line.
    static const DashPattern* forStyle(int drawStyle);
};

// Draws the pixels from a towards b, a included and b left out, clipped to the
// image (which must hold 32-bit pixels). The dash pattern starts at phase; the
// phase after the line is returned so that joined lines continue the pattern.
int line(QImage& image, QPoint a, QPoint b, QRgb color, const DashPattern* dash = nullptr, int phase = 0);

// Fills every pixel whose centre lies within radius of centre (in pixel
// coordinates, where pixel (x, y) has its centre at (x + 0.5, y + 0.5)).
void disc(QImage& image, QPointF centre, double radius, QRgb color);

} // namespace platform::raster
