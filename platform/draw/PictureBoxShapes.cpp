// Shapes on a surface: the clear, lines and boxes, circles and ellipses, and single
// pixels.
#include "platform/draw/PictureBox.h"

#include "platform/Color.h"
#include "platform/draw/DeviceScale.h"
#include "platform/draw/EllipseStamps.h"
#include "platform/draw/PictureBoxShared.h"
#include "platform/draw/PictureLayers.h"
#include "platform/draw/PixelRaster.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace platform {
using raster::DeviceScale;
using layers::fillBlock;

namespace {

// The pixels from one corner to the other, both included, in any order.
QRect cornerBox(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// Centre of a dot of a pen width at a pixel: the pixel's centre for an odd width,
// its bottom-right corner for an even one, so the dot covers whole pixels evenly.
QPointF dotCentre(QPoint pt, int width)
{
    const double offset = width % 2 ? 0.5 : 1.0;
    return QPointF(pt.x() + offset, pt.y() + offset);
}

} // namespace

void PictureBox::Cls()
{
    if (m_autoRedraw) {
        if (!m_layer.isNull())
            eraseLayer();
        m_overlay = QImage();
    } else if (!m_overlay.isNull()) {
        m_overlay.fill(Qt::transparent);
    }
    m_currentX = 0;
    m_currentY = 0;
    changed();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, std::optional<int> color, LineShape shape)
{
    const QPoint a = toDevice(x1, y1);
    const QPoint b = toDevice(x2, y2);
    m_currentX = x2;
    m_currentY = y2;
    const QRect box = cornerBox(a, b);
    const int w = m_drawWidth;
    // A thin line or box stays inside its corners; a wide pen reaches round them.
    QRect reach = w <= 1 ? box : box.adjusted(-w, -w, w, w);
    if (w <= 1 && shape == LineShape::Line && a.x() != b.x() && a.y() != b.y() && drawingRatio() != 1.0) {
        // At device resolution a slanted stroke, one pixel wide across its minor axis
        // round the line through the pixels' centres, reaches into the pixel beside
        // an end across that axis.
        const bool xMajor = std::llabs(std::int64_t(b.x()) - a.x()) >= std::llabs(std::int64_t(b.y()) - a.y());
        reach.adjust(xMajor ? 0 : -1, xMajor ? -1 : 0, xMajor ? 0 : 1, xMajor ? 1 : 0);
    }
    growToCover(box.adjusted(-w, -w, w, w));
    // An outline without an inside changes its sides alone, each within the pen's
    // reach of its line.
    const bool outline = shape == LineShape::Box && m_fillStyle == FillTransparent;
    QImage* img = target(reach, outline);
    if (!img)
        return;
    if (outline) {
        const int r = w <= 1 ? 0 : w;
        markDrawn(QRect(reach.left(), reach.top(), reach.width(), 2 * r + 1));
        markDrawn(QRect(reach.left(), box.bottom() - r, reach.width(), 2 * r + 1));
        markDrawn(QRect(reach.left(), reach.top(), 2 * r + 1, reach.height()));
        markDrawn(QRect(box.right() - r, reach.top(), 2 * r + 1, reach.height()));
    }
    const double ratio = layers::ratioOf(m_layer);
    const QColor c = toQColor(color.value_or(m_foreColor));
    const bool thin = w <= 1;
    const raster::DashPattern* dash = raster::DashPattern::forStyle(m_drawStyle);

    if (shape == LineShape::Line) {
        if (m_drawStyle == Invisible)
            return;
        if (thin) {
            layers::thinLine(*img, ratio, QPoint(), a, b, c.rgb(), dash);
        } else if (a != b) {
            QPainter p(img);
            preparePainter(p);
            p.setPen(pen(c));
            p.drawLine(a, b);
        }
    } else if (shape == LineShape::FilledBox) {
        if (ratio == 1.0) {
            QPainter p(img);
            p.fillRect(box, c);
        } else {
            // Device pixels of the same edges as the thin lines'.
            fillBlock(*img, DeviceScale{ratio}.rect(box), c.rgb());
        }
    } else if (thin) {
        // The inside first, then the outline through both corners, each side from
        // one corner up to the next so that a dash pattern runs round the box.
        if (m_fillStyle != FillTransparent && box.width() > 2 && box.height() > 2) {
            QPainter p(img);
            preparePainter(p);
            p.fillRect(box.adjusted(1, 1, -1, -1), fillBrush());
        }
        if (m_drawStyle == Invisible) {
            changed();
            return;
        }
        const QRgb rgb = c.rgb();
        if (box.width() == 1 || box.height() == 1) {
            // A box without an inside is one line, end point included.
            const QPoint end = box.width() == 1 ? box.bottomLeft() + QPoint(0, 1) : box.topRight() + QPoint(1, 0);
            layers::thinLine(*img, ratio, QPoint(), box.topLeft(), end, rgb, dash);
        } else {
            int phase = layers::thinLine(*img, ratio, QPoint(), box.topLeft(), box.topRight(), rgb, dash);
            phase = layers::thinLine(*img, ratio, QPoint(), box.topRight(), box.bottomRight(), rgb, dash, phase);
            phase = layers::thinLine(*img, ratio, QPoint(), box.bottomRight(), box.bottomLeft(), rgb, dash, phase);
            layers::thinLine(*img, ratio, QPoint(), box.bottomLeft(), box.topLeft(), rgb, dash, phase);
        }
    } else {
        QRectF r(box.left(), box.top(), box.width() - 1, box.height() - 1);
        if (m_drawStyle == InsideSolid) {
            const double inset = w / 2;
            r.adjust(inset, inset, -inset, -inset);
        }
        QPainter p(img);
        preparePainter(p);
        p.setPen(pen(c));
        p.setBrush(fillBrush());
        p.drawRect(r);
    }
    changed();
}

void PictureBox::Circle(double x, double y, double radius, std::optional<int> color, double aspect)
{
    m_currentX = x;
    m_currentY = y;
    const QPoint centre = toDevice(x, y);
    if (!(aspect > 0) || !std::isfinite(aspect))
        aspect = 1.0;
    // The radius is measured along x; with an aspect above 1 it is the vertical one.
    const double r = std::fabs(radius * pixelsPerUnitX());
    const int rx = raster::roundToPixel(aspect > 1 ? r / aspect : r);
    const int ry = raster::roundToPixel(aspect > 1 ? r : r * aspect);
    const int w = m_drawWidth;
    const QRect reach(centre.x() - rx - w, centre.y() - ry - w, 2 * (rx + w) + 1, 2 * (ry + w) + 1);
    growToCover(reach);
    QImage* img = target(reach);
    if (!img)
        return;
    const double ratio = layers::ratioOf(m_layer);
    const QColor c = toQColor(color.value_or(m_foreColor));
    // The ellipse's box, relative to its centre.
    QRectF box(-rx, -ry, 2.0 * rx, 2.0 * ry);
    if (m_drawStyle == InsideSolid && w > 1) {
        const double inset = w / 2;
        box.adjust(inset, inset, -inset, -inset);
    }
    const int whole = static_cast<int>(ratio);
    if ((rx != 0 || ry != 0) && whole >= 2 && double(whole) == ratio
        && (m_fillStyle == FillSolid || m_fillStyle == FillTransparent)) {
        // At a whole ratio the ellipse's centre lies on a device pixel: its pixels
        // are those of the same ellipse drawn anywhere else, moved.
        if (const auto stamps = shape::ellipseStamps(whole, box, pen(c), m_fillStyle == FillSolid)) {
            const QPoint origin = centre * whole;
            if (stamps->fill)
                raster::stamp(*img, *stamps->fill, origin, img->rect(), toQColor(m_fillColor).rgb());
            if (stamps->outline)
                raster::stamp(*img, *stamps->outline, origin, img->rect(), c.rgb());
            changed();
            return;
        }
    }
    QPainter p(img);
    preparePainter(p);
    if (rx == 0 && ry == 0) {
        // Smaller than a pixel: a dot of the pen's width.
        p.end();
        if (m_drawStyle != Invisible)
            raster::disc(*img, dotCentre(centre, w) * ratio, w / 2.0 * ratio, c.rgb());
    } else {
        p.setPen(pen(c));
        p.setBrush(fillBrush());
        p.drawEllipse(box.translated(centre));
    }
    changed();
}

void PictureBox::PSet(double x, double y, std::optional<int> color)
{
    m_currentX = x;
    m_currentY = y;
    const QPoint pt = toDevice(x, y);
    const int w = m_drawWidth;
    const QRect reach(pt.x() - w, pt.y() - w, 2 * w + 1, 2 * w + 1);
    growToCover(reach);
    QImage* img = target(reach);
    if (!img)
        return;
    const double ratio = layers::ratioOf(m_layer);
    const QColor c = toQColor(color.value_or(m_foreColor));
    raster::disc(*img, dotCentre(pt, w) * ratio, w / 2.0 * ratio, c.rgb());
    changed();
}

int PictureBox::Point(double x, double y) const
{
    const QPoint pt = toDevice(x, y);
    if (!QRect(QPoint(0, 0), innerSizePx()).contains(pt))
        return -1;
    // The top-left device pixel of the point's pixel.
    return fromQColor(QColor::fromRgb(composed(QRect(pt, QSize(1, 1)), true).pixel(0, 0)));
}

} // namespace platform
