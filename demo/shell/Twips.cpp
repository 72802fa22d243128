/*
 * Converts between twips and whole pixels and, through that, reads and sets a widget's place and
 * size in twips. Setters round to the nearest pixel, so a getter may return a slightly different
 * value than the one set. No state is kept: the scale is asked of the platform on each call.
 */
#include "shell/Twips.h"

#include "platform/Screen.h"

#include <QWidget>

#include <cmath>

namespace tallowby::twips {

int toPixelsX(double twips)
{
    // Halves round away from zero. At 15 twips per pixel, 1000 twips is 66.67, so 67 pixels, which
    // reads back as 1005.
    return int(std::lround(twips / platform::twipsPerPixelX()));
}

int toPixelsY(double twips)
{
    return int(std::lround(twips / platform::twipsPerPixelY()));
}

double fromPixelsX(int pixels)
{
    return pixels * platform::twipsPerPixelX();
}

double fromPixelsY(int pixels)
{
    return pixels * platform::twipsPerPixelY();
}

double Left(const QWidget* w)
{
    return fromPixelsX(w->x());
}

double Top(const QWidget* w)
{
    return fromPixelsY(w->y());
}

double Width(const QWidget* w)
{
    return fromPixelsX(w->width());
}

double Height(const QWidget* w)
{
    return fromPixelsY(w->height());
}

double InnerWidth(const QWidget* w)
{
    return fromPixelsX(w->contentsRect().width());
}

double InnerHeight(const QWidget* w)
{
    return fromPixelsY(w->contentsRect().height());
}

void setLeft(QWidget* w, double twips)
{
    w->move(toPixelsX(twips), w->y());
}

void setTop(QWidget* w, double twips)
{
    w->move(w->x(), toPixelsY(twips));
}

void setWidth(QWidget* w, double twips)
{
    // A negative width becomes 0. The height goes back in pixels, so it is not rounded again.
    w->resize(std::max(0, toPixelsX(twips)), w->height());
}

void setHeight(QWidget* w, double twips)
{
    w->resize(w->width(), std::max(0, toPixelsY(twips)));
}

void Move(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(toPixelsX(left), toPixelsY(top), std::max(0, toPixelsX(width)), std::max(0, toPixelsY(height)));
}

} // namespace tallowby::twips
