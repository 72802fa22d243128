#pragma once
// Pictures painted at run time at the resolution of the screen that shows them.
//
// A picture is a drawing in its own units (logical pixels) within its size. It is
// rendered at a device-pixel ratio by a painter scaled by that ratio, so pen widths,
// fonts and shapes keep their logical size and gain the screen's detail, instead of
// a picture of the logical size enlarged pixel by pixel. At ratio 1 the painter is
// left unscaled: the picture is exactly what painting on an image of its size gives.
//
// Icons (toolbar buttons, combo boxes, window icons) take the picture through an icon
// engine, which paints it at whatever ratio the widget asks for, so a window moved to
// a screen of another ratio shows it at the new ratio by itself. What holds a plain
// pixmap instead (a label's picture, a pointer) follows the widget's ratio through
// followDevicePixelRatio.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>

#include <functional>

class QLabel;
class QPainter;
class QWidget;

namespace platform {

struct PaintedPicture {
    // The logical size the picture is drawn for.
    QSize size;
    // Draws the picture in logical pixels within `size` (the size it is drawn at; only
    // a picture that is drawn anew for any size, see anySize, gets another than `size`).
    std::function<void(QPainter&, const QSize& size)> paint;
    // Whether edges are antialiased.
    bool antialiased = false;
    // What the picture is drawn on; an invalid colour leaves the image as made
    // (for a picture that covers it whole).
    QColor ground = Qt::transparent;
    // The image's pixel format.
    QImage::Format format = QImage::Format_ARGB32;
    // Drawn anew for any size an icon is asked for (a design that follows its size);
    // otherwise an icon asked for another size draws the picture scaled to fit.
    bool anySize = false;
};

// The picture at `ratio`: an image of the size times the ratio in device pixels
// (rounded), carrying the ratio.
QImage renderPicture(const PaintedPicture& picture, qreal ratio);

// An icon that paints the picture at the size and ratio it is asked for. Its
// disabled and active forms come from the normal one as those of a plain pixmap icon do.
QIcon paintedIcon(const PaintedPicture& picture);

// Shows the picture on the label at the label's ratio, drawn again whenever that
// ratio changes.
void setLabelPicture(QLabel& label, const PaintedPicture& picture);

// Calls apply with the widget's device-pixel ratio now and again whenever that
// ratio changes (its window moved to a screen of another ratio), for a picture the
// widget holds as a pixmap. The watch ends with the widget.
void followDevicePixelRatio(QWidget& widget, std::function<void(qreal ratio)> apply);

} // namespace platform
