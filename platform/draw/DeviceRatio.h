#pragma once
// The device pixel ratio the drawing surfaces draw at: device pixels of the screen
// per pixel of the surfaces' own units. Positions, sizes, mouse positions and
// everything published stay in the surfaces' own pixels; only the layer images hold
// ratio x as many pixels each way, so that lines, text and pictures show at the
// screen's resolution. The surfaces follow the ratio of the screen they are on: each
// brings its layers to it, and the owner of a drawing that moved to a screen of
// another ratio is asked to draw it anew.

#include <functional>

class QCursor;
class QImage;
class QObject;
class QPixmap;

namespace platform {

// The ratio of the screen the surfaces are shown on (the application's when no
// window is shown), or the override; never below 1.
double screenDeviceRatio();

// The ratio a surface draws at, given the ratio of the screen its window is on:
// the ratio of the innermost ScopedPictureRatio while one lives, else the override
// when set, else that ratio (never below 1).
double surfaceDeviceRatio(double windowRatio);

// A process-wide ratio that replaces the screen's for every surface (0 switches it
// off), so tests check other ratios without a screen of that ratio. A surface picks
// it up at its next clear or drawing.
void setDeviceRatioOverride(double ratio);

// While one lives, every surface draws at its ratio (at least 1), whatever the
// screen's: a picture for a device that is not the screen, such as a printer's page.
// Surfaces drawn in the meantime go back to the screen's ratio at their next clear
// or drawing. They nest; the innermost one counts.
class ScopedPictureRatio {
public:
    explicit ScopedPictureRatio(double ratio);
    ~ScopedPictureRatio();
    ScopedPictureRatio(const ScopedPictureRatio&) = delete;
    ScopedPictureRatio& operator=(const ScopedPictureRatio&) = delete;

private:
    double m_previous;
};

// Ratio 1: the pictures saved and copied are those of a screen of ratio 1 at any
// screen ratio.
class ScopedUnitDeviceRatio : public ScopedPictureRatio {
public:
    ScopedUnitDeviceRatio() : ScopedPictureRatio(1.0) {}
};

// A pointer showing `picture` (drawn at the device pixel ratio set on it) with its
// hot spot at (hotX, hotY) in logical pixels. Qt's X11 platform hands a hot spot to
// the server as it is, beside the picture's device pixels, so there it is given in
// those.
QCursor ratioCursor(const QPixmap& picture, int hotX, int hotY);

// Called when a surface that holds a drawing is painted on a screen of another ratio
// than its layers' (the window moved to another screen): the owner draws it anew.
// An empty handler removes it; a surface forgets its handler when destroyed.
void setDeviceRatioHandler(QWidget& surface, std::function<void()> handler);

// Internal to the drawing surfaces: the ratio of their layers and the watching of
// screen changes.
namespace layers {

// The ratio a surface's layers should have now: the one set on it (fixedRatio,
// PictureBox::setDrawingRatio, when above 0), else that of the screen it is on.
double wantedRatio(const QWidget& surface, double fixedRatio);

// Brings a layer (and the transient layer over it) to a device pixel ratio, what
// they hold scaled along, so that a drawing continued across the change stays
// whole; a clear or a redraw then draws at the new resolution. Returns whether the
// ratio changed.
bool adoptRatio(QImage& layer, QImage& overlay, double ratio);

// The call of a surface's ratio handler, and its removal. A surface asks for it when
// it finds its layers at another ratio than it wants: at a paint, and, when hidden
// (never painted), as it changes screens. The call waits in the event queue and runs
// only when `stillOff` then holds: the surface's layers are still at another ratio.
void notifyRatioChange(const QWidget& surface, std::function<bool()> stillOff);
void forgetSurface(const QObject* surface);

} // namespace layers

} // namespace platform
