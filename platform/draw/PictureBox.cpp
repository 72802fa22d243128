#include "platform/draw/PictureBox.h"

#include "platform/Color.h"
#include "platform/RuntimeError.h"
#include "platform/Screen.h"
#include "platform/draw/DeviceRaster.h"
#include "platform/draw/DeviceRatio.h"
#include "platform/draw/DeviceScale.h"
#include "platform/draw/EllipseStamps.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/PictureLayers.h"
#include "platform/draw/PixelRaster.h"
#include "platform/draw/TextStamps.h"

#include <QGuiApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {
using raster::DeviceScale;
using layers::fillBlock;
using layers::kMaxLayerSide;
using layers::kMaxReadable;
using layers::opaque;

namespace {

QHash<int, PictureBox*>& surfacesByHdc()
{
    static QHash<int, PictureBox*> map;
    return map;
}

QHash<int, PictureBox*>& surfacesByHwnd()
{
    static QHash<int, PictureBox*> map;
    return map;
}

// Floating-point noise from a unit conversion is dropped, so a position set in
// one mode reads back unchanged after a round trip through another.
double tidy(double v)
{
    const double r = std::round(v * 1e6) / 1e6;
    return std::fabs(r - v) < 1e-9 * std::max(1.0, std::fabs(v)) ? r : v;
}

void checkRange(int v, int lo, int hi)
{
    if (v < lo || v > hi)
        throw RuntimeError(err::InvalidPropertyValue);
}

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

// The pixels from one corner to the other, both included, in any order.
QRect cornerBox(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// A block of |cx| x |cy| pixels at (x, y); a negative extent runs leftwards
// (upwards) from the given pixel, which it includes.
QRect extentBox(int x, int y, int cx, int cy)
{
    return QRect(cx < 0 ? x + cx + 1 : x, cy < 0 ? y + cy + 1 : y, std::abs(cx), std::abs(cy));
}

// Centre of a dot of a pen width at a pixel: the pixel's centre for an odd width,
// its bottom-right corner for an even one, so the dot covers whole pixels evenly.
QPointF dotCentre(QPoint pt, int width)
{
    const double offset = width % 2 ? 0.5 : 1.0;
    return QPointF(pt.x() + offset, pt.y() + offset);
}

void preparePainter(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

} // namespace

PictureBox::PictureBox(QWidget* parent)
    : TwipsWidget(parent)
    , m_backColor(syscolor::ButtonFace)
    , m_foreColor(syscolor::ButtonText)
    , m_hdc(newHandle())
    , m_hwnd(newHandle())
    , m_ownFontHandle(newHandle())
{
    // A change of screen asks for a paint, which looks at the screen's ratio.
    installEventFilter(layers::ratioWatcher());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    surfacesByHdc().insert(m_hdc, this);
    surfacesByHwnd().insert(m_hwnd, this);
}

PictureBox::~PictureBox()
{
    surfacesByHdc().remove(m_hdc);
    surfacesByHwnd().remove(m_hwnd);
    layers::forgetSurface(this);
}

PictureBox* PictureBox::fromHdc(int hdc)
{
    return surfacesByHdc().value(hdc, nullptr);
}

PictureBox* PictureBox::fromHwnd(int hwnd)
{
    return surfacesByHwnd().value(hwnd, nullptr);
}

bool PictureBox::fontInUse(int fontHandle)
{
    for (const PictureBox* p : std::as_const(surfacesByHdc())) {
        if (p->m_dcFontHandle == fontHandle)
            return true;
    }
    return false;
}

// --- Appearance -------------------------------------------------------------

void PictureBox::setBorderStyle(short style)
{
    checkRange(style, 0, 1);
    m_borderStyle = style;
    m_overlay = QImage();
    changed();
}

void PictureBox::setAppearance(short appearance)
{
    checkRange(appearance, 0, 1);
    m_appearance = appearance;
    m_overlay = QImage();
    changed();
}

void PictureBox::setBackColor(int color)
{
    m_backColor = color;
    if (!m_layer.isNull())
        eraseLayer();
    m_overlay = QImage();
    changed();
}

void PictureBox::setFillStyle(short style)
{
    checkRange(style, FillSolid, FillDiagonalCross);
    m_fillStyle = style;
}

void PictureBox::setDrawStyle(short style)
{
    checkRange(style, Solid, InsideSolid);
    m_drawStyle = style;
}

void PictureBox::setDrawWidth(short width)
{
    checkRange(width, 1, 32767);
    m_drawWidth = width;
}

void PictureBox::setAutoRedraw(bool on)
{
    if (on == m_autoRedraw)
        return;
    m_autoRedraw = on;
    if (on) {
        // A fresh persistent layer: what was kept, and what was drawn over it,
        // is gone.
        // Its image is kept for the next layer of the same size.
        m_spareLayer = std::move(m_layer);
        m_spareDrawn = m_layerDrawn;
        m_spareParts = std::move(m_layerParts);
        m_spareColor = m_layerColor;
        m_layer = QImage();
        m_layerParts.setCoarse();
        m_layerOwner = nullptr;
        m_overlay = QImage();
        changed();
    }
}

void PictureBox::setPicture(const QImage& picture)
{
    m_picture = picture;
    if (!m_picture.isNull() && !m_layer.isNull()) {
        QPainter p(&m_layer);
        p.drawImage(0, 0, m_picture);
        m_layerDrawn |= m_picture.rect() & m_layer.rect();
        m_layerParts.add(m_picture.rect() & m_layer.rect());
    }
    // The next clear shows the new picture, or none.
    changed();
}

// --- Scale ------------------------------------------------------------------

int PictureBox::borderPx() const
{
    return m_borderStyle == 0 ? 0 : (m_appearance ? 2 : 1);
}

QSize PictureBox::innerSizePx() const
{
    const QSize outer = pixelGeometry().size();
    const int b = 2 * borderPx();
    return QSize(std::max(0, outer.width() - b), std::max(0, outer.height() - b));
}

double PictureBox::unitsPerPixelX(short mode) const
{
    const double tpp = twipsPerPixelX();
    switch (mode) {
    case User: {
        const int w = innerSizePx().width();
        return w > 0 ? m_userWidth / w : m_userWidth;
    }
    case Twips:
        return tpp;
    case Points:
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
        return tpp / 240.0;
    case Pixels:
        return 1.0;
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
    m_userWidth = ScaleWidth();
    m_userHeight = ScaleHeight();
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

// --- Fonts ------------------------------------------------------------------

void PictureBox::ownFontChanged()
{
    m_qfont = makeFont(m_font);
    m_qfontTwipsPerPixel = twipsPerPixelY();
    m_dcFontHandle = 0;
}

void PictureBox::setFontName(const QString& name)
{
    m_font.name = name;
    ownFontChanged();
}

void PictureBox::setFontSize(double points)
{
    if (!fontSizeFits(points))
        throw RuntimeError(err::InvalidPropertyValue);
    m_font.size = points;
    ownFontChanged();
}

void PictureBox::setFontBold(bool on)
{
    m_font.bold = on;
    ownFontChanged();
}

void PictureBox::setFontItalic(bool on)
{
    m_font.italic = on;
    ownFontChanged();
}

void PictureBox::setFontUnderline(bool on)
{
    m_font.underline = on;
    ownFontChanged();
}

void PictureBox::setFontStrikethru(bool on)
{
    m_font.strikethru = on;
    ownFontChanged();
}

void PictureBox::setFontSpec(const FontSpec& font)
{
    if (!fontSizeFits(font.size))
        throw RuntimeError(err::InvalidPropertyValue);
    m_font = font;
    ownFontChanged();
}

const QFont& PictureBox::currentFont() const
{
    if (m_dcFontHandle)
        return m_dcFont;
    // The character height follows the screen metrics in force.
    if (m_qfontTwipsPerPixel != twipsPerPixelY()) {
        m_qfont = makeFont(m_font);
        m_qfontTwipsPerPixel = twipsPerPixelY();
    }
    return m_qfont;
}

int PictureBox::SelectFont(int fontHandle)
{
    const int previous = selectedFontHandle();
    if (fontHandle == m_ownFontHandle) {
        m_dcFontHandle = 0;
        return previous;
    }
    const std::optional<LogFont> lf = fontObject(fontHandle);
    if (!lf)
        return 0;
    m_dcFontHandle = fontHandle;
    m_dcFont = makeFont(*lf);
    m_dcEscapement = lf->escapement;
    return previous;
}

int PictureBox::setStretchMode(int mode)
{
    if (mode < gdi::BLACKONWHITE || mode > gdi::HALFTONE)
        return 0;
    return std::exchange(m_stretchMode, mode);
}

int PictureBox::setGraphicsMode(int mode)
{
    if (mode != gdi::GM_COMPATIBLE && mode != gdi::GM_ADVANCED)
        return 0;
    return std::exchange(m_graphicsMode, mode);
}

// --- Pens and brushes -------------------------------------------------------

QPen PictureBox::pen(const QColor& color) const
{
    if (m_drawStyle == Invisible)
        return QPen(Qt::NoPen);
    QPen pen(color);
    if (m_drawWidth > 1) {
        // Wide pens are solid with round ends, whatever the dash style.
        pen.setWidth(m_drawWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap); // a line leaves out its last pixel
    pen.setJoinStyle(Qt::MiterJoin);
    switch (m_drawStyle) {
    case Dash:
        pen.setDashPattern({18, 6});
        break;
    case Dot:
        pen.setDashPattern({3, 3});
        break;
    case DashDot:
        pen.setDashPattern({9, 6, 3, 6});
        break;
    case DashDotDot:
        pen.setDashPattern({9, 3, 3, 3, 3, 3});
        break;
    default:
        break;
    }
    return pen;
}

QBrush PictureBox::fillBrush() const
{
    const QColor c = toQColor(m_fillColor);
    switch (m_fillStyle) {
    case FillSolid:
        return QBrush(c);
    case FillHorizontal:
        return QBrush(c, Qt::HorPattern);
    case FillVertical:
        return QBrush(c, Qt::VerPattern);
    case FillUpwardDiagonal:
        return QBrush(c, Qt::BDiagPattern);
    case FillDownwardDiagonal:
        return QBrush(c, Qt::FDiagPattern);
    case FillCross:
        return QBrush(c, Qt::CrossPattern);
    case FillDiagonalCross:
        return QBrush(c, Qt::DiagCrossPattern);
    default:
        return QBrush(Qt::NoBrush);
    }
}

// --- Drawing ----------------------------------------------------------------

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

namespace {

// The part of an image inside a clip rectangle, as an image over the same pixels,
// with the offset of its top-left corner; an invalid clip gives the whole image.
QImage clipView(QImage& img, const QRect& clip, QPoint& offset)
{
    const QRect whole(QPoint(0, 0), img.size());
    const QRect r = clip.isValid() ? (clip & whole) : whole;
    offset = r.topLeft();
    if (r.isEmpty())
        return QImage();
    if (r == whole)
        return QImage(img.bits(), img.width(), img.height(), img.bytesPerLine(), img.format());
    uchar* first = img.bits() + qsizetype(r.top()) * img.bytesPerLine() + qsizetype(r.left()) * 4;
    return QImage(first, r.width(), r.height(), img.bytesPerLine(), img.format());
}

// Thin solid lines, the ends of line i given by ends(i), on a view whose pixel (0, 0)
// is device pixel `origin` of a layer: one batch written in cache order, or line by
// line when batching is switched off (the same pixels).
template <class Ends>
void thinSolidLines(QImage& view, const DeviceScale& ds, QPoint origin, QRgb rgb, int count, const Ends& ends)
{
    if (!raster::batchesSolidLines()) {
        for (int i = 0; i < count; ++i) {
            const auto [a, b] = ends(i);
            layers::thinLine(view, ds.ratio, origin, a, b, rgb, nullptr);
        }
        return;
    }
    raster::SolidLineBatch batch(view, rgb);
    for (int i = 0; i < count; ++i) {
        const auto [a, b] = ends(i);
        if (ds.unit())
            batch.add(a, b);
        else
            raster::addDeviceLine(batch, ds, origin, a, b);
    }
    batch.finish();
}

} // namespace

void PictureBox::drawPolyline(const QPointF* points, int count, const QRect& clip)
{
    if (!points || count < 2 || m_drawStyle == Invisible)
        return;
    QImage* img = target(clip);
    if (!img)
        return;
    const double ratio = layers::ratioOf(m_layer);
    if (m_drawWidth <= 1) {
        const DeviceScale ds{ratio};
        QPoint off;
        QImage view = clipView(*img, ds.rect(clip), off);
        if (view.isNull())
            return;
        // At ratio 1 the pixels are moved into the view; otherwise the view's
        // device origin goes with them.
        const QPoint shift = ds.unit() ? off : QPoint();
        const QPoint origin = ds.unit() ? QPoint() : off;
        const QRgb rgb = toQColor(m_foreColor).rgb();
        const raster::DashPattern* dash = raster::DashPattern::forStyle(m_drawStyle);
        auto pixel = [&](int i) {
            return QPoint(raster::roundToPixel(points[i].x()), raster::roundToPixel(points[i].y())) - shift;
        };
        if (!dash) {
            thinSolidLines(view, ds, origin, rgb, count - 1, [&](int i) { return std::pair(pixel(i), pixel(i + 1)); });
        } else {
            int phase = 0;
            QPoint from = pixel(0);
            for (int i = 1; i < count; ++i) {
                const QPoint to = pixel(i);
                phase = layers::thinLine(view, ratio, origin, from, to, rgb, dash, phase);
                from = to;
            }
        }
        changed();
        return;
    }
    QPainter p(img);
    preparePainter(p);
    if (clip.isValid())
        p.setClipRect(clip);
    p.setPen(pen(toQColor(m_foreColor)));
    p.drawPolyline(points, count);
    changed();
}

void PictureBox::drawLines(const QLineF* lines, int count, const QRect& clip)
{
    if (!lines || count < 1 || m_drawStyle == Invisible)
        return;
    QImage* img = target(clip);
    if (!img)
        return;
    const double ratio = layers::ratioOf(m_layer);
    if (m_drawWidth <= 1) {
        const DeviceScale ds{ratio};
        QPoint off;
        QImage view = clipView(*img, ds.rect(clip), off);
        if (view.isNull())
            return;
        const QPoint shift = ds.unit() ? off : QPoint();
        const QPoint origin = ds.unit() ? QPoint() : off;
        const QRgb rgb = toQColor(m_foreColor).rgb();
        const raster::DashPattern* dash = raster::DashPattern::forStyle(m_drawStyle);
        auto ends = [&](int i) {
            const QLineF& l = lines[i];
            return std::pair(QPoint(raster::roundToPixel(l.x1()), raster::roundToPixel(l.y1())) - shift,
                             QPoint(raster::roundToPixel(l.x2()), raster::roundToPixel(l.y2())) - shift);
        };
        if (!dash) {
            thinSolidLines(view, ds, origin, rgb, count, ends);
        } else {
            for (int i = 0; i < count; ++i) {
                const auto [a, b] = ends(i);
                layers::thinLine(view, ratio, origin, a, b, rgb, dash);
            }
        }
        changed();
        return;
    }
    QPainter p(img);
    preparePainter(p);
    if (clip.isValid())
        p.setClipRect(clip);
    p.setPen(pen(toQColor(m_foreColor)));
    p.drawLines(lines, count);
    changed();
}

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

// A copy of a few pixels (a marker sprite's row): 16-byte blocks, the last one
// overlapping, copied inline rather than through a call per row.
inline void copySmall(uchar* to, const uchar* from, std::size_t bytes)
{
    if (bytes >= 16) {
        std::size_t at = 0;
        for (; at + 16 < bytes; at += 16)
            std::memcpy(to + at, from + at, 16);
        std::memcpy(to + bytes - 16, from + bytes - 16, 16);
    } else if (bytes >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + bytes - 8, from + bytes - 8, 8);
    } else if (bytes >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + bytes - 4, from + bytes - 4, 4);
    }
}

} // namespace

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
                    copySmall(corner + c.to, c.from, c.bytes);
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

// --- Text -------------------------------------------------------------------

namespace {
PictureBox::PrintObserver& printObserver()
{
    static PictureBox::PrintObserver observer;
    return observer;
}
} // namespace

PictureBox::PrintObserver PictureBox::setPrintObserver(PrintObserver observer)
{
    std::swap(printObserver(), observer);
    return observer;
}

void PictureBox::Print(const QString& text, bool newLine)
{
    if (printObserver())
        printObserver()(*this, text, m_currentX, m_currentY);
    const QFont& font = currentFont();
    const CellMetrics cell = cellMetrics(font);
    const QStringList lines = textLines(text);
    const QPoint origin = toDevice(m_currentX, m_currentY);
    const double angle = m_dcFontHandle ? m_dcEscapement / 10.0 : 0.0;

    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, textLineWidthPx(font, line));
    const int lineCount = static_cast<int>(lines.size());

    QTransform placement;
    placement.translate(origin.x(), origin.y());
    placement.rotate(-angle); // counter-clockwise on the screen
    const QRect bounds = placement.mapRect(QRect(0, 0, widest, cell.height() * lineCount));
    growToCover(bounds.adjusted(-1, -1, 1, 1));
    // Glyphs may overhang their advance box; a line's height round it bounds them.
    const QRect reach = bounds.adjusted(-cell.height(), -cell.height(), cell.height(), cell.height());

    if (QImage* img = target(reach)) {
        // Level text at a whole device pixel ratio is stamped: the same pixels as
        // drawing it, found once for the text.
        const double ratio = layers::ratioOf(*img);
        const QColor pen = toQColor(m_foreColor);
        const std::shared_ptr<const raster::Stamp> stamp =
            angle == 0 && ratio == std::floor(ratio) && pen.alpha() == 255
                ? text::stampOf(font, lines, widest, cell.height(), cell.ascent, int(ratio))
                : nullptr;
        if (stamp) {
            const DeviceScale ds{ratio};
            raster::stamp(*img, *stamp, QPoint(ds.edge(origin.x()), ds.edge(origin.y())), ds.rect(reach), pen.rgb());
        } else {
            QPainter p(img);
            preparePainter(p);
            p.setClipRect(reach);
            p.setTransform(placement);
            p.setFont(font);
            p.setPen(pen);
            for (int i = 0; i < lineCount; ++i) {
                if (!lines[i].isEmpty())
                    p.drawText(QPoint(0, i * cell.height() + cell.ascent), lines[i]);
            }
        }
        changed();
    }

    const double lineUnits = cell.height() * unitsPerPixelY(m_scaleMode);
    if (newLine) {
        m_currentX = ScaleLeft();
        m_currentY += lineCount * lineUnits;
    } else {
        m_currentX += textLineWidthPx(font, lines.last()) * unitsPerPixelX(m_scaleMode);
        m_currentY += (lineCount - 1) * lineUnits;
    }
}

double PictureBox::TextWidth(const QString& text) const
{
    return textWidthPx(currentFont(), text) * std::fabs(unitsPerPixelX(m_scaleMode));
}

double PictureBox::TextHeight(const QString& text) const
{
    return textHeightPx(currentFont(), text) * std::fabs(unitsPerPixelY(m_scaleMode));
}

// --- Block copies -------------------------------------------------------------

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

// --- Window -----------------------------------------------------------------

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
