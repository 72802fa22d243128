#include "platform/draw/TwipsWidget.h"

#include "platform/RuntimeError.h"
#include "platform/Screen.h"

#include <QRegion>

#include <cmath>

namespace platform {
namespace {

// Far beyond any screen, yet small enough for widget geometry arithmetic.
constexpr double kMaxPixels = 16000000.0;

int toPixels(double twips, double tpp)
{
    const double px = std::nearbyint(twips / tpp);
    if (!std::isfinite(px) || std::fabs(px) > kMaxPixels)
        throw RuntimeError(err::Overflow);
    return static_cast<int>(px);
}

int sizeToPixels(double twips, double tpp)
{
    if (twips < 0)
        throw RuntimeError(err::InvalidPropertyValue);
    return toPixels(twips, tpp);
}

} // namespace

int twipsToPixelsX(double twips)
{
    return toPixels(twips, twipsPerPixelX());
}

int twipsToPixelsY(double twips)
{
    return toPixels(twips, twipsPerPixelY());
}

TwipsWidget::TwipsWidget(QWidget* parent)
    : QWidget(parent)
{
    if (parent && parent->isVisible())
        QWidget::setVisible(true);
}

double TwipsWidget::Left() const
{
    return m_geometry.x() * twipsPerPixelX();
}

double TwipsWidget::Top() const
{
    return m_geometry.y() * twipsPerPixelY();
}

double TwipsWidget::Width() const
{
    return m_geometry.width() * twipsPerPixelX();
}

double TwipsWidget::Height() const
{
    return m_geometry.height() * twipsPerPixelY();
}

void TwipsWidget::setLeft(double twips)
{
    QRect r = m_geometry;
    r.moveLeft(toPixels(twips, twipsPerPixelX()));
    applyGeometry(r);
}

void TwipsWidget::setTop(double twips)
{
    QRect r = m_geometry;
    r.moveTop(toPixels(twips, twipsPerPixelY()));
    applyGeometry(r);
}

void TwipsWidget::setWidth(double twips)
{
    QRect r = m_geometry;
    r.setWidth(sizeToPixels(twips, twipsPerPixelX()));
    applyGeometry(r);
}

double TwipsWidget::widthAsSet(double twips)
{
    return sizeToPixels(twips, twipsPerPixelX()) * twipsPerPixelX();
}

void TwipsWidget::setHeight(double twips)
{
    QRect r = m_geometry;
    r.setHeight(sizeToPixels(twips, twipsPerPixelY()));
    applyGeometry(r);
}

void TwipsWidget::Move(double left, std::optional<double> top, std::optional<double> width, std::optional<double> height)
{
    // Everything is checked before anything changes.
    QRect r = m_geometry;
    r.moveLeft(toPixels(left, twipsPerPixelX()));
    if (top)
        r.moveTop(toPixels(*top, twipsPerPixelY()));
    if (width)
        r.setWidth(sizeToPixels(*width, twipsPerPixelX()));
    if (height)
        r.setHeight(sizeToPixels(*height, twipsPerPixelY()));
    applyGeometry(r);
}

void TwipsWidget::setVisible(bool visible)
{
    m_visible = visible;
    QWidget::setVisible(visible);
}

void TwipsWidget::sizeChanged(QSize, QSize)
{
}

void TwipsWidget::applyGeometry(QRect r)
{
    const QSize oldSize = m_geometry.size();
    const QRect before = geometry();
    m_geometry = r;
    setGeometry(r);
    // At a scale that is not whole, Qt rounds the areas it repaints for a moved or
    // resized child to device pixels, and a device row or column on the edge of the
    // old or the new place can be painted by neither the child nor its parent: it kept
    // a piece of the child as it was (a crosshair read-out box dragged at 1.7 left one
    // behind). The parent repaints both places a pixel wider.
    if (before != r && isVisible() && parentWidget()) {
        const double ratio = devicePixelRatioF();
        if (ratio != std::floor(ratio))
            parentWidget()->update(QRegion(before.adjusted(-1, -1, 1, 1)) | QRegion(r.adjusted(-1, -1, 1, 1)));
    }
    if (r.size() != oldSize) {
        sizeChanged(oldSize, r.size());
        emit Resize();
    }
}

} // namespace platform
