// The bounds of a surface's layers: the largest layer it holds (within its parent,
// for a surface bounded by it) and how far drawing beyond the surface grows it.
#include "platform/draw/PictureBox.h"

#include "platform/draw/DeviceRatio.h"
#include "platform/draw/PictureLayers.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace platform {
using layers::kMaxLayerSide;
using layers::ratioOf;
using layers::wantedRatio;

namespace {

QSize primaryScreenSize()
{
    const QScreen* s = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->size() : QSize(1024, 768);
}

// Device pixels a layer may grow past its surface's inner size.
constexpr double kGrowthSlack = 1024;

} // namespace

QSize PictureBox::layerBound() const
{
    const QSize most(kMaxLayerSide, kMaxLayerSide);
    const QWidget* parent = parentWidget();
    if (!m_layerBoundByParent || !parent)
        return most;
    // The parent shows the surface's inner pixel p at pos() + border + p: from a place
    // right of and below its origin, no pixel beyond its size. The bound is a screen's
    // worth at least, so that a parent made larger without a redraw shows what it did.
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

} // namespace platform
