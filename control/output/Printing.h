#pragma once
// The chart printed on one page, as large as the margins allow, keeping its shape.

#include <QRectF>
#include <QSize>

namespace platform {
class Printer;
}

namespace Orvane4_4 {

struct ChartState;

// The page's coordinates in inches: the printable area's top-left corner is
// (ScaleLeft, ScaleTop) and (0, 0) is the corner inside the left and top margins;
// ScaleWidth x ScaleHeight is the box inside all four margins. Single precision,
// as the printer object keeps them.
struct PrinterPage {
    float ScaleLeft = 0, ScaleTop = 0, ScaleWidth = 0, ScaleHeight = 0;
};

// The page of the printer with the margins (inches): the printable area's offsets
// and the paper's size, from device pixels through the printer's twips per pixel
// in their own direction. Margins that are not finite or below 0 are refused with 380.
PrinterPage SetPrinterMargins(const platform::Printer& printer, double left, double top, double right, double bottom);

// Where a picture of aspect ratio width / height lies on the page, in inches from
// (0, 0): the page box's width when the picture is at least as wide for its height
// as the box, else its height, the other side following the picture's shape.
QRectF PictureOnPage(const PrinterPage& page, double aspect);

// The device pixel ratio a chart of this size (screen pixels) is captured at for a
// printer of printerDpi dots per inch beside a screen of screenDpi: the printer's
// dots per screen pixel, in whole steps (a whole ratio draws text, lines and
// markers as a screen of that scale does, without the seams of a fraction), at
// least 1, at most kMaxPrintRatio, and no more than keeps the picture within
// kMaxPrintPixels device pixels and each side within a layer's limit.
constexpr int kMaxPrintRatio = 6;
constexpr double kMaxPrintPixels = 16e6;
double PrintCaptureRatio(double printerDpi, double screenDpi, QSize chart);

// Draws the captured picture on the printer's page. Raises 481 for no picture,
// 380 for a page box not above 0 each way, 482 when the job cannot start.
void PrintChartImage(ChartState& s, platform::Printer& printer, const PrinterPage& page);

// The public PrintChart: the printer dialog when PrintSettings asks for it (a
// cancelled dialog, or one that cannot be shown, ends it silently), a fresh
// capture, the margins, the picture and the end of the job. An empty capture or a
// page box of no size is reported and makes no job; a drawing that fails abandons
// the job instead of sending a blank page. Failures are reported under "PrintChart".
void PrintChart(ChartState& s);

} // namespace Orvane4_4
