#pragma once
// Where a window goes so that its whole frame lies inside a screen's available area.
// Qt places a window in logical pixels and rounds each place and size to device
// pixels on its own; the window manager's frame and the screen are whole device
// pixels. Fitting in logical pixels leaves a device pixel over at scales such as
// 1.5 or 1.75 (1366 / 1.5 is 910.67, which Qt reports as 911), so the fit is
// worked out in device pixels, the way Qt maps the logical values it is given.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace tallowby {

// A screen as the fit sees it: its scale from logical to device pixels, the device
// origin the scale is taken from, and its available area in device pixels.
struct DeviceScreen {
    double factor = 1;
    QPoint origin;
    QRect area;
};

// The place of a window's inner area (without its frame), in logical pixels.
struct WindowPlace {
    QSize inner;
    QPoint position;
};

// The largest inner size up to `wanted` (logical) whose device size, with `frame`
// (device pixels) around it, fits the screen's area, at the position that centres
// the frame there. The frame's device position is the inner area's, as Qt rounds
// it, less the frame's margin; where no position puts the frame inside, the size
// gives a pixel. A window too large for the area (its `least` size does not fit)
// keeps its frame's top-left corner on the screen.
WindowPlace fitInside(QSize wanted, QSize least, QMargins frame, const DeviceScreen& screen);

// The base size (logical) to give the window manager with a window of `inner`
// logical pixels at `factor`. Qt asks a window manager to size a window in steps of a
// logical pixel in device pixels (2 at 1.9) from the base size; one that rounds a size
// down to those steps (openbox) left the window a device pixel wider than Qt's
// logical size covers (1873 asked, 1872 given, 985 logical: 1871 device pixels), and
// that column kept whatever the X server had there, after the start's fit a column
// of the chart painted at the larger size. A base whose device size differs from the
// window's by whole steps makes the asked size one of the steps, which the manager
// keeps. {0, 0} at whole factors, where every size is whole steps.
QSize wholeStepsBase(QSize inner, double factor);

// The primary screen as a DeviceScreen; a factor of 0 where there is none.
DeviceScreen primaryDeviceScreen();

// The frame the platform reports around a window that is shown, in device pixels;
// none (all zero) while the window manager has not yet sized it.
QMargins deviceFrame(const QWidget& window);
// A frame in logical pixels in device pixels at the primary screen's scale.
QMargins toDevice(QMargins logical);

} // namespace tallowby
