#pragma once
// The product's own pictures, painted at run time: the About box banner and the
// icon that the About box and the design host show.

#include "platform/draw/PaintedPicture.h"

#include <QIcon>

namespace Orvane4_4::pages {

// The banner, 284 x 78 pixels: the product name over a small chart.
platform::PaintedPicture BannerPicture();
// The product icon, drawn for the size asked for (its own size is 64 pixels).
QIcon ProductIcon();

} // namespace Orvane4_4::pages
