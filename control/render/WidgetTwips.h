#pragma once
// Twips geometry of the plain Qt children (toolbar, scroll bars, legend grid),
// matching what platform::TwipsWidget offers the drawing surfaces: positions and
// sizes in the parent's twips, snapped to whole screen pixels when set. Visibility
// is the widget's own setting, whether or not a window is on screen.

#include "platform/Screen.h"
#include "platform/draw/TwipsWidget.h"

#include <QWidget>

namespace Orvane4_4::twips {

inline double left(const QWidget& w) { return w.x() * platform::twipsPerPixelX(); }
inline double top(const QWidget& w) { return w.y() * platform::twipsPerPixelY(); }
inline double width(const QWidget& w) { return w.width() * platform::twipsPerPixelX(); }
inline double height(const QWidget& w) { return w.height() * platform::twipsPerPixelY(); }
inline bool visible(const QWidget& w) { return !w.isHidden(); }

// A negative size is refused with error 380, an out-of-range value with error 6.
void setLeft(QWidget& w, double twips);
void setTop(QWidget& w, double twips);
void setWidth(QWidget& w, double twips);
void setHeight(QWidget& w, double twips);

} // namespace Orvane4_4::twips
