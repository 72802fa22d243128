/*
 * Converts twips to whole pixels and moves or resizes a plain Qt widget only when the pixel value
 * differs.
 */
#include "render/WidgetTwips.h"

#include "platform/RuntimeError.h"

namespace Orvane4_4::twips {
namespace {
int sizePx(double twips, bool horizontal)
{
    // Tested before the conversion, so even a negative fraction of a pixel is refused; zero
    // passes.
    if (twips < 0)
        throw platform::RuntimeError(platform::err::InvalidPropertyValue);
    return horizontal ? platform::twipsToPixelsX(twips) : platform::twipsToPixelsY(twips);
}
} // namespace

void setLeft(QWidget& w, double twips)
{
    const int x = platform::twipsToPixelsX(twips);
    if (x != w.x())
        w.move(x, w.y());
}

void setTop(QWidget& w, double twips)
{
    const int y = platform::twipsToPixelsY(twips);
    if (y != w.y())
        w.move(w.x(), y);
}

void setWidth(QWidget& w, double twips)
{
    const int px = sizePx(twips, true);
    if (px != w.width())
        w.resize(px, w.height());
}

void setHeight(QWidget& w, double twips)
{
    // A refused height throws here, before the resize, and leaves the widget unchanged.
    const int px = sizePx(twips, false);
    if (px != w.height())
        w.resize(w.width(), px);
}

} // namespace Orvane4_4::twips
