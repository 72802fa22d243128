#pragma once
// The product's own pictures, painted at run time: the About box banner and the
// icon that the About box and the design host show.

#include <QIcon>
#include <QPixmap>

namespace Orvane4_4::pages {

// The banner, 284 x 78 pixels: the product name over a small chart.
QPixmap BannerPixmap();
// The product icon in 16, 32 and 64 pixels.
QIcon ProductIcon();

} // namespace Orvane4_4::pages
