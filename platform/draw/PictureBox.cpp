// A drawing surface's construction and its device-context handles, its appearance,
// and the pens and brushes it draws with. The scale, text, shapes, lines, pictures,
// layers and mouse events are in the other PictureBox*.cpp files.
#include "platform/draw/PictureBox.h"

#include "platform/Color.h"
#include "platform/draw/DeviceRatio.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/PictureBoxShared.h"

#include <QHash>
#include <QPainter>

#include <utility>

namespace platform {

namespace {

// The maps do not own the surfaces: the constructor enters each one and the destructor takes it
// out, so a handle kept past its surface's life finds nullptr rather than a dangling pointer.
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

} // namespace

PictureBox::PictureBox(QWidget* parent)
    : TwipsWidget(parent)
    , m_backColor(syscolor::ButtonFace)
    , m_foreColor(syscolor::ButtonText)
    , m_hdc(newHandle())
    , m_hwnd(newHandle())
    , m_ownFontHandle(newHandle())
{
    // Qt no longer erases the background before a paint, so paintEvent has to cover every pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Lets mouse moves arrive with no button held down.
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
    // Looks at every living surface, shown or not, since a selection is recorded only in the
    // surface that holds it.
    for (const PictureBox* p : std::as_const(surfacesByHdc())) {
        if (p->m_dcFontHandle == fontHandle)
            return true;
    }
    return false;
}

int PictureBox::setStretchMode(int mode)
{
    // Valid modes start at 1, so a return of 0 can only mean that the mode was refused and the old
    // one kept.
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

// --- Appearance -------------------------------------------------------------

void PictureBox::setBorderStyle(short style)
{
    checkRange(style, 0, 1);
    m_borderStyle = style;
    // The border's width changes the inner area, so the transient drawing made over the old one is
    // dropped.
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
    // Layers are made on first use; without one there is nothing to erase yet.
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
    // Setting the value it already has must do nothing, or switching on twice would throw the
    // drawing away.
    if (on == m_autoRedraw)
        return;
    // Switching off changes only this flag, and the persistent layer stays as the background.
    m_autoRedraw = on;
    if (on) {
        // A fresh persistent layer: what was kept, and what was drawn over it,
        // is gone.
        // Its image is kept for the next layer of the same size.
        m_spareLayer = std::move(m_layer);
        // The drawn box, parts and colour travel with the image: whoever reuses it relies on
        // everything outside the box holding that colour.
        m_spareDrawn = m_layerDrawn;
        m_spareParts = std::move(m_layerParts);
        m_spareColor = m_layerColor;
        m_layer = QImage();
        m_layerParts.setCoarse();
        // Stops the surface from showing another surface's layer in place of its own fresh one.
        m_layerOwner = nullptr;
        m_overlay = QImage();
        changed();
    }
}

void PictureBox::setPicture(const QImage& picture)
{
    m_picture = picture;
    // With a layer present the picture is painted over the current drawing at once; with none, it
    // is only stored.
    if (!m_picture.isNull() && !m_layer.isNull()) {
        QPainter p(&m_layer);
        p.drawImage(0, 0, m_picture);
        // A clear fills only the box of what was drawn, so the picture has to be counted in it or
        // its pixels would outlast the clear. The part beyond the layer is cut off.
        m_layerDrawn |= m_picture.rect() & m_layer.rect();
        m_layerParts.add(m_picture.rect() & m_layer.rect());
    }
    // The next clear shows the new picture, or none.
    changed();
}

// --- Pens and brushes -------------------------------------------------------

QPen PictureBox::pen(const QColor& color) const
{
    // Only the outline goes; a shape drawn with this pen can still be filled by fillBrush.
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
    // Dash lengths are multiples of the pen width, which is 1 here, so they read as pixels. Dash
    // is 18 on and 6 off; DashDot and DashDotDot repeat every 24 pixels as well (9+6+3+6 and
    // 9+3+3+3+3+3). Solid and InsideSolid fall to the default and stay unbroken.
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
    // The hatched styles paint only their lines in the fill colour and leave what lies between
    // them as it was.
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
    // FillTransparent ends here, so shapes are drawn as outlines only.
    default:
        return QBrush(Qt::NoBrush);
    }
}

} // namespace platform
