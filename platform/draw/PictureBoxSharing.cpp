// A surface showing another surface's image itself rather than a copy
// (clsAndCopyFrom), and giving it back before its owner clears it.
#include "platform/draw/PictureBox.h"

#include "platform/draw/DeviceRatio.h"
#include "platform/draw/PictureLayers.h"

namespace platform {
using layers::opaque;
using layers::ratioOf;
using layers::wantedRatio;

namespace {

// Whether clsAndCopyFrom may share images.
bool layerSharingOn = true;

} // namespace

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

} // namespace platform
