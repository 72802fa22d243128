#pragma once
// Places and sizes of the form's controls in twips, the unit the form lays itself
// out in. A twip is 1/1440 inch; a pixel is platform::twipsPerPixelX() (or Y)
// twips, 15 at 96 dpi. Values are rounded to whole pixels when set.

class QWidget;

namespace tallowby::twips {

int toPixelsX(double twips);
int toPixelsY(double twips);
double fromPixelsX(int pixels);
double fromPixelsY(int pixels);

double Left(const QWidget* w);
double Top(const QWidget* w);
double Width(const QWidget* w);
double Height(const QWidget* w);
// The inner (client) size: the size less any frame the widget draws.
double InnerWidth(const QWidget* w);
double InnerHeight(const QWidget* w);

void setLeft(QWidget* w, double twips);
void setTop(QWidget* w, double twips);
void setWidth(QWidget* w, double twips);
void setHeight(QWidget* w, double twips);
void Move(QWidget* w, double left, double top, double width, double height);

} // namespace tallowby::twips
