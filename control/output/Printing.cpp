/*
 * Prints the chart as a single picture on a single page. PrintChart settles the printer first,
 * because the capture's pixel ratio depends on that printer's resolution, then captures the chart,
 * measures the page and paints. PrinterPage carries the margins from the measuring step to the
 * painting step. The job is ended only when both of those steps succeed; otherwise it is killed.
 */
#include "output/Printing.h"
#include "state/StepTrap.h"
#include "output/PictureFiles.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "output/Capture.h"
#include "output/OutputActions.h"
#include "platform/CommonDialog.h"
#include "platform/Convert.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "platform/draw/PictureBox.h"
#include "platform/draw/PictureLayers.h"

#include <algorithm>
#include <cmath>

namespace Orvane4_4 {

PrinterPage SetPrinterMargins(const platform::Printer& printer, double left, double top, double right, double bottom)
{
    using namespace platform::printcaps;
    // The test on isfinite comes first because a NaN margin would pass the comparison with 0.
    for (double margin : {left, top, right, bottom})
        if (!std::isfinite(margin) || margin < 0)
            throw platform::RuntimeError(platform::err::InvalidPropertyValue);
    const double tx = printer.TwipsPerPixelX() / 1440, ty = printer.TwipsPerPixelY() / 1440;
    // At 2.4 twips per pixel (600 dpi) tx is 1/600 inch, so an offset of 150 pixels is 0.25 inch,
    // and a left margin of 1 gives ScaleLeft -0.75.
    const double ox = printer.GetDeviceCaps(PHYSICALOFFSETX) * tx;
    const double oy = printer.GetDeviceCaps(PHYSICALOFFSETY) * ty;
    PrinterPage page;
    page.ScaleLeft = float(ox - left);
    page.ScaleTop = float(oy - top);
    const double pw = printer.GetDeviceCaps(PHYSICALWIDTH) * tx;
    const double ph = printer.GetDeviceCaps(PHYSICALHEIGHT) * ty;
    // Margins that together exceed the paper give a negative size here; PrintChartImage refuses
    // it.
    page.ScaleWidth = float(pw - left - right);
    page.ScaleHeight = float(ph - top - bottom);
    return page;
}

QRectF PictureOnPage(const PrinterPage& page, double aspect)
{
    const double w = page.ScaleWidth, h = page.ScaleHeight;
    // On a 6.5 x 9 box an aspect of 2 gives 6.5 x 3.25, and an aspect of 0.5 gives 4.5 x 9. The
    // box's height must not be 0.
    if (aspect >= w / h)
        return QRectF(0, 0, w, w / aspect);
    return QRectF(0, 0, aspect * h, h);
}

double PrintCaptureRatio(double printerDpi, double screenDpi, QSize chart)
{
    // Written as a negated comparison so that NaN also ends here.
    if (!(printerDpi > 0) || !(screenDpi > 0) || chart.isEmpty())
        return 1;
    double ratio = std::min(std::floor(printerDpi / screenDpi), double(kMaxPrintRatio));
    const double pixels = double(chart.width()) * chart.height();
    // An 800 x 600 chart at 600 over 96 dpi starts at 6; the square root is about 5.77, so the
    // ratio drops to 5, a picture of 4000 x 3000 pixels.
    ratio = std::min(ratio, std::floor(std::sqrt(kMaxPrintPixels / pixels)));
    ratio = std::min(ratio, std::floor(double(platform::layers::kMaxLayerSide) / std::max(chart.width(), chart.height())));
    return std::max(1.0, ratio);
}

void PrintChartImage(ChartState& s, platform::Printer& printer, const PrinterPage& page)
{
    const QImage& picture = capturedPicture(s.picCaptureImage);
    // Margins that are not numbers, or that reach across the paper, leave no box.
    const auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    if (!positive(page.ScaleWidth) || !positive(page.ScaleHeight) || !std::isfinite(page.ScaleLeft) ||
        !std::isfinite(page.ScaleTop))
        throw platform::RuntimeError(platform::err::InvalidPropertyValue);
    const QRectF inches = PictureOnPage(page, double(picture.width()) / picture.height());
    // Inches from (0, 0) to device pixels from the printable area's corner.
    const double dpiX = 1440 / printer.TwipsPerPixelX(), dpiY = 1440 / printer.TwipsPerPixelY();
    // With ScaleLeft -0.75 at 600 dpi the picture starts 450 pixels into the printable area: the 1
    // inch margin less the 0.25 inch the printer cannot reach.
    const QRectF pixels((inches.left() - page.ScaleLeft) * dpiX, (inches.top() - page.ScaleTop) * dpiY,
                        inches.width() * dpiX, inches.height() * dpiY);
    printer.PaintPicture(picture, pixels);
}

void PrintChart(ChartState& s)
{
    static const QString proc = QStringLiteral("PrintChart");
    Steps step{s, proc};
    const PrintClass& settings = *s.PrintSettings;
    platform::Printer printer;
    if (settings.ShowDialog()) {
        // A dialog cancelled (or failing) ends the print.
        const bool chosen = Steps::quietly([&] {
            platform::CommonDialog& dlg = ControlDialog(s);
            dlg.Orientation = settings.Orientation();
            dlg.Flags = platform::CommonDialog::kHidePrintToFile | platform::CommonDialog::kNoPageNums |
                        platform::CommonDialog::kNoSelection;
            // Makes a cancel arrive as an error, which quietly turns into a false result.
            dlg.CancelError = true;
            dlg.ShowPrinter(printer.qprinter(), s.ctl);
            printer.setOrientation(platform::CInt16(dlg.Orientation));
            printer.setCopies(dlg.Copies);
        });
        if (!chosen)
            return;
    }
    // The picture is drawn at the printer's resolution rather than the screen's, so
    // that text and markers come out as sharp on paper as on a screen of that scale.
    const double printerDpi = 1440 / printer.TwipsPerPixelX(), screenDpi = 1440 / platform::twipsPerPixelX();
    CaptureChartImage(s, PrintCaptureRatio(printerDpi, screenDpi, s.ctl->size()));
    if (!settings.ShowDialog()) {
        // Done before the page is measured, since turning the paper swaps its width and height.
        step([&] { printer.setOrientation(settings.Orientation()); });
        step([&] { printer.setCopies(1); });
    }
    PrinterPage page;
    const bool paged = step([&] {
        page = SetPrinterMargins(printer, settings.LeftMargin(), settings.TopMargin(), settings.RightMargin(),
                                 settings.BottomMargin());
    });
    // Nothing drawn (no margins, no picture, no page box, a failure while drawing):
    // the job is abandoned, so no blank page comes out.
    if (paged && step([&] { PrintChartImage(s, printer, page); }))
        step([&] { printer.EndDoc(); });
    else
        printer.KillDoc();
}

} // namespace Orvane4_4
