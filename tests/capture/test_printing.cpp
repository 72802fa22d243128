// Printing to a PDF file, rasterised at 72 dpi: where the picture lies within the
// margins, the orientation and copies with and without the printer dialog, the
// dialog's own PDF file output, Cancel, and margins that leave no page; at 300 dpi,
// how sharp the page is and that its picture is stored without loss; crosshairs on
// pages of 300 to 1200 dpi; the ratio a page is drawn at.
#include "CaptureFixture.h"
#include "support/ParamName.h"

#include "output/Printing.h"
#include "platform/CommonDialog.h"
#include "platform/ModalDialog.h"
#include "platform/Printer.h"
#include "platform/draw/PictureBox.h"
#include "support/ScopedDeviceRatio.h"
#include "support/Waits.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

namespace capture_test {
namespace {
using testsupport::PrintTo;

class Printing : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        // 9000 x 6000 twips, dark to its edges so that the page shows where it lies.
        ctl->resize(600, 400);
        ctl->setBackColor(0x202020);
        ctl->Refresh();
        pdf = path(QStringLiteral("page.pdf"));
        setup = std::make_unique<platform::ScopedPrinterSetup>([this](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setPageSize(QPageSize(QPageSize::Letter));
            ++printers;
        });
        settings().setShowDialog(false);
    }
    PrintClass& settings() { return *ctl->PrintSettings(); }

    // The first page of the PDF at dpi, drawn by one of poppler's rasterisers.
    QImage page(int dpi = 72, const QString& rasteriser = QStringLiteral("pdftoppm"))
    {
        return rasterisedPage(pdf, path(QStringLiteral("page")), dpi, rasteriser);
    }

    QString pdf;
    int printers = 0;
    std::unique_ptr<platform::ScopedPrinterSetup> setup;
};

// The box of the page's dark pixels.
QRect darkBox(const QImage& img)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

void expectNear(const QRect& box, const QRect& want)
{
    EXPECT_NEAR(box.left(), want.left(), 1) << "left";
    EXPECT_NEAR(box.top(), want.top(), 1) << "top";
    EXPECT_NEAR(box.right() + 1, want.right() + 1, 1) << "right";
    EXPECT_NEAR(box.bottom() + 1, want.bottom() + 1, 1) << "bottom";
}

TEST_F(Printing, PortraitLetterWithDefaultMarginsIsWidthBound)
{
    ctl->PrintChart();
    const QImage img = page();
    ASSERT_EQ(img.size(), QSize(612, 792));
    // 7 in wide and 4.667 in high, 0.75 in from the paper's corner.
    expectNear(darkBox(img), QRect(QPoint(54, 54), QPoint(557, 389)));
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
}

TEST_F(Printing, LandscapeFromTheSettingsWithoutADialog)
{
    settings().setOrientation(2);
    int dialogs = 0;
    platform::ScopedModalDialogHook hook([&](QDialog&) {
        ++dialogs;
        return int(QDialog::Accepted);
    });
    ctl->PrintChart();
    EXPECT_EQ(dialogs, 0);
    const QImage img = page();
    ASSERT_EQ(img.size(), QSize(792, 612));
    // 9.5 in wide and 6.333 in high.
    expectNear(darkBox(img), QRect(QPoint(54, 54), QPoint(737, 509)));
}

TEST_F(Printing, TheDialogsChoiceIsUsedForThisJobOnly)
{
    settings().setShowDialog(true);
    settings().setOrientation(2);
    int presetOrientation = 0;
    platform::ScopedModalDialogHook hook([&](QDialog& dlg) {
        auto* print = qobject_cast<QPrintDialog*>(&dlg);
        EXPECT_TRUE(print);
        if (!print)
            return int(QDialog::Rejected);
        EXPECT_TRUE(print->testOption(QAbstractPrintDialog::PrintToFile)) << "the PDF file output is offered";
        EXPECT_FALSE(print->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_FALSE(print->testOption(QAbstractPrintDialog::PrintSelection));
        QPrinter& printer = *print->printer();
        presetOrientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setCopyCount(3);
        return int(QDialog::Accepted);
    });
    ctl->PrintChart();
    EXPECT_EQ(presetOrientation, 2);
    EXPECT_EQ(page().size(), QSize(612, 792)) << "portrait, as chosen in the dialog";
    EXPECT_EQ(s().dlgCommonDialog->Copies, 3);
    EXPECT_EQ(settings().Orientation(), 2) << "the settings are not changed by the dialog";
}

// As on a machine without a printer: the system's own printer, the real dialog,
// its PDF file output chosen with the keyboard, a file name typed and Print pressed.
TEST_F(Printing, ThroughTheDialogsPdfFileOutput)
{
    setup.reset();
    settings().setShowDialog(true);
    QStringList offered;
    platform::ScopedModalDialogHook hook([&](QDialog& dlg) {
        dlg.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg, testsupport::kHangGuardMs));
        auto* printers = dlg.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* fileName = dlg.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = dlg.findChild<QDialogButtonBox*>();
        EXPECT_TRUE(printers && fileName && buttons);
        if (!printers || !fileName || !buttons)
            return int(QDialog::Rejected);
        for (int i = 0; i < printers->count(); ++i)
            offered += printers->itemText(i);
        // The file output is the last entry.
        printers->setFocus();
        QTest::keyClick(printers, Qt::Key_End);
        EXPECT_TRUE(fileName->isEnabled());
        fileName->setFocus();
        QTest::keyClick(fileName, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fileName, pdf);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return dlg.result();
    });
    ctl->PrintChart();
    EXPECT_TRUE(offered.filter(QStringLiteral("PDF")).size() == 1) << offered.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
    const QImage img = page();
    ASSERT_FALSE(img.isNull());
    // The chart fills the width within the default margins, in the paper size of
    // the system's locale.
    const int width = img.width() - 108;
    expectNear(darkBox(img), QRect(54, 54, width, qRound(width / 1.5)));
}

TEST_F(Printing, CancelledDialogPrintsNothingAndReportsNothing)
{
    settings().setShowDialog(true);
    platform::ScopedModalDialogHook hook([](QDialog&) { return int(QDialog::Rejected); });
    ctl->PrintChart();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
}

struct MarginCase {
    const char* name;
    double left, top, right, bottom;
};

class BadMargins : public Printing, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(BadMargins, AreReportedAndMakeNoPage)
{
    const MarginCase& m = GetParam();
    settings().setLeftMargin(m.left);
    settings().setTopMargin(m.top);
    settings().setRightMargin(m.right);
    settings().setBottomMargin(m.bottom);
    ctl->PrintChart();
    EXPECT_TRUE(reported(380)) << boxText();
    EXPECT_TRUE(logged(QStringLiteral("PrintChart")));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Printing, BadMargins,
                         ::testing::Values(MarginCase{"FiveInchesEachSide", 5, 5, 5, 5},
                                           MarginCase{"WidthExactlyUsedUp", 4.25, 1, 4.25, 1},
                                           MarginCase{"NotANumber", kNaN, 0.75, 0.75, 0.75},
                                           MarginCase{"Negative", -1, 0.75, 0.75, 0.75}),
                         testsupport::ParamName());

TEST_F(Printing, AnEmptyCaptureIsReportedAndMakesNoPage)
{
    ctl->resize(0, 0);
    ctl->PrintChart();
    EXPECT_TRUE(reported(481)) << boxText();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(Printing, AJobThatCannotStartIsReportedAndLeavesNoFile)
{
    const QString unreachable = path(QStringLiteral("none/page.pdf"));
    platform::ScopedPrinterSetup nowhere([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(unreachable);
    });
    ctl->PrintChart();
    EXPECT_TRUE(reported(482)) << boxText();
    EXPECT_TRUE(logged(QStringLiteral("PrintChart")));
    EXPECT_FALSE(QFileInfo::exists(unreachable));
}

// ---- a sharp page -------------------------------------------------------------

// A part of the chart on a page printed on Letter paper with the default margins
// and read back at `dpi`: the pixels of `want` (the part at `at` in the control, as
// a screen of `ratio` printer dots per chart pixel shows it) that differ from the
// page's by more than 8 in a channel.
qint64 apartOnPage(const QImage& page, int dpi, const QRect& at, int ratio, const QImage& want)
{
    if (want.size() != at.size() * ratio) {
        ADD_FAILURE() << "a part of " << want.width() << " x " << want.height() << " device pixels at ratio " << ratio;
        return -1;
    }
    // 0.75 in from the paper's corner.
    const int margin = dpi * 3 / 4;
    const QImage got = page.copy(QRect(QPoint(margin, margin) + at.topLeft() * ratio, want.size()));
    qint64 apart = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
            const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
            apart += std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 || std::abs(qBlue(a) - qBlue(b)) > 8;
        }
    return apart;
}

// The pictures of a PDF file, each with its size in dots and the filters its
// stream is stored with.
struct PdfImage {
    QSize size;
    QString filters;
};
std::vector<PdfImage> pdfImages(const QByteArray& pdf)
{
    std::vector<PdfImage> images;
    const QByteArray image = "/Subtype /Image";
    for (qsizetype at = pdf.indexOf(image); at >= 0; at = pdf.indexOf(image, at + 1)) {
        const qsizetype start = pdf.lastIndexOf("<<", at);
        const qsizetype end = pdf.indexOf("stream", at);
        if (start < 0 || end < 0)
            break;
        const QString dict = QString::fromLatin1(pdf.mid(start, end - start));
        const auto number = [&](const QString& key) {
            const QRegularExpressionMatch m = QRegularExpression(QLatin1Char('/') + key + QStringLiteral("\\s+(\\d+)")).match(dict);
            return m.hasMatch() ? m.captured(1).toInt() : -1;
        };
        const QRegularExpressionMatch filter = QRegularExpression(QStringLiteral("/Filter\\s*(\\[[^\\]]*\\]|/\\w+)")).match(dict);
        images.push_back({QSize(number(QStringLiteral("Width")), number(QStringLiteral("Height"))),
                          filter.hasMatch() ? filter.captured(1) : QString()});
    }
    return images;
}

class SharpPage : public Printing {
protected:
    // Pages of this job at `dpi` on Letter paper; the chart 700 pixels wide, so that
    // the page box's 7 inches hold a whole number of printer dots per chart pixel.
    void printerAt(int dpi)
    {
        setup.reset();
        setup = std::make_unique<platform::ScopedPrinterSetup>([this, dpi](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setPageSize(QPageSize(QPageSize::Letter));
            p.setResolution(dpi);
        });
        ctl->resize(700, 400);
    }
};

// Letter paper at 300 dpi and a chart 700 pixels wide: the page box's 7 inches hold
// 3 printer dots per chart pixel, so a page read back at 300 dpi shows the picture
// dot for dot. Its title and its plot with markers are what a screen of scale 3
// shows of the same chart: the same pixels, with the hard edges of text drawn
// without smoothing, where the screen's picture stretched three times (and stored as
// JPEG) gives soft, ringing ones. The page holds that picture whole, in a stream of
// a lossless filter.
TEST_F(SharpPage, AtThreeHundredDpiTheChartIsAsSharpAsOnAScreenOfScaleThree)
{
    printerAt(300);
    ctl->setBackColor(0xFFFFFF);
    ctl->setTitle(QStringLiteral("Wj sharp title 0.25"));
    ctl->TitleFont()->setSize(14);
    ctl->Profile(1)->setMarkerOption(loCustom);
    ctl->Profile(1)->setMarkerStyle(msDiamond);
    ctl->Profile(1)->setMarkerSize(7);

    // The parts as a screen of scale 3 shows them.
    std::vector<std::pair<const char*, platform::PictureBox*>> parts = {{"title", s().TitleLabel},
                                                                        {"plot", s().GraphPictureVisible}};
    std::vector<std::pair<QRect, QImage>> atThree;
    {
        const testsupport::ScopedDeviceRatio scaleThree(3);
        ctl->Refresh();
        for (const auto& [name, part] : parts)
            atThree.emplace_back(part->geometry(), part->image());
    }

    ctl->PrintChart();
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
    const QImage img = page(300, QStringLiteral("pdftocairo")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.size(), QSize(2550, 3300));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& [at, want] = atThree[i];
        EXPECT_EQ(apartOnPage(img, 300, at, 3, want), 0) << parts[i].first << " of " << want.width() * want.height() << " pixels";
    }

    const std::vector<PdfImage> images = pdfImages(fileBytes(pdf));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].size, QSize(2100, 1200)) << "the picture at 3 dots per chart pixel";
    for (const char* lossy : {"DCT", "JPX", "JBIG2"})
        EXPECT_FALSE(images[0].filters.contains(QLatin1String(lossy))) << images[0].filters.toStdString();
    EXPECT_TRUE(images[0].filters.contains(QStringLiteral("FlateDecode"))) << images[0].filters.toStdString();
}

// Crosshairs on a printed page: what a screen of the page's ratio shows in the plot,
// both lines and nothing more, from a screen of any scale.
struct CrosshairPage {
    const char* name;
    int screenScale;
    int dpi;
    int ratio; // printer dots per chart pixel
};

class CrosshairsOnPaper : public SharpPage, public ::testing::WithParamInterface<CrosshairPage> {};

TEST_P(CrosshairsOnPaper, AreThoseOfAScreenOfThePagesRatio)
{
    const CrosshairPage& c = GetParam();
    printerAt(c.dpi);
    ctl->setBackColor(0xFFFFFF);
    ctl->CrossHairs()->setColor(0x00A000);
    ctl->SetCrosshairs(true);
    ctl->SetCrosshairsPosition(80, 0.3, 1, 1);
    platform::PictureBox& plot = *s().GraphPictureVisible;
    QImage want;
    {
        const testsupport::ScopedDeviceRatio pageRatio(c.ratio);
        ctl->Refresh();
        want = plot.screenImage();
    }
    ASSERT_GT(countColour(want, qRgb(0, 0xA0, 0)), 0) << "the crosshairs on the screen";
    const testsupport::ScopedDeviceRatio screen(c.screenScale);
    ctl->Refresh();
    ctl->PrintChart();
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
    const int dpi = 100 * c.ratio;
    const QImage img = page(dpi, QStringLiteral("pdftocairo")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(apartOnPage(img, dpi, plot.geometry(), c.ratio, want), 0) << "of " << want.width() * want.height() << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Printing, CrosshairsOnPaper,
                         ::testing::Values(CrosshairPage{"ThreeHundredDpiFromScaleOne", 1, 300, 3},
                                           CrosshairPage{"SixHundredDpiFromScaleTwo", 2, 600, 6},
                                           CrosshairPage{"TwelveHundredDpiFromScaleThree", 3, 1200, 6}),
                         testsupport::ParamName());

struct RatioCase {
    const char* name;
    double printerDpi, screenDpi;
    QSize chart;
    double ratio;
};

class PrintRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(PrintRatio, IsTheWholePrinterDotsPerScreenPixelWithinTheLimits)
{
    const RatioCase& c = GetParam();
    EXPECT_EQ(PrintCaptureRatio(c.printerDpi, c.screenDpi, c.chart), c.ratio);
}

INSTANTIATE_TEST_SUITE_P(
    Printing, PrintRatio,
    ::testing::Values(RatioCase{"ThreeHundredDpi", 300, 96, {799, 374}, 3},
                      RatioCase{"ScreenResolution", 96, 96, {799, 374}, 1},
                      RatioCase{"CoarserThanTheScreen", 72, 96, {799, 374}, 1},
                      RatioCase{"HighResolutionIsCapped", 1200, 96, {799, 374}, kMaxPrintRatio},
                      // 16 million device pixels at most: a large chart gets less.
                      RatioCase{"LargeChartWithinThePixelBudget", 1200, 96, {1920, 1080}, 2},
                      RatioCase{"LongChartWithinALayersSide", 1200, 96, {9000, 20}, 1},
                      RatioCase{"NoResolution", 0, 96, {799, 374}, 1},
                      RatioCase{"EmptyChart", 300, 96, {0, 0}, 1}),
    testsupport::ParamName());

// ---- the fitting rule --------------------------------------------------------

struct FitCase {
    const char* name;
    float width, height;
    double aspect;
    double drawnWidth, drawnHeight;
};

class Fitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fitting, FillsOneSideOfThePageBox)
{
    const FitCase& c = GetParam();
    PrinterPage page;
    page.ScaleWidth = c.width;
    page.ScaleHeight = c.height;
    const QRectF r = PictureOnPage(page, c.aspect);
    EXPECT_EQ(r.topLeft(), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(r.width(), c.drawnWidth);
    EXPECT_DOUBLE_EQ(r.height(), c.drawnHeight);
}

INSTANTIATE_TEST_SUITE_P(Printing, Fitting,
                         ::testing::Values(FitCase{"WiderThanTheBox", 7, 9.5, 1.5, 7, 7 / 1.5},
                                           FitCase{"TallerThanTheBox", 9.5, 7, 1.25, 1.25 * 7, 7},
                                           // Equal shapes take the width: exactly W wide.
                                           FitCase{"SameShapeIsWidthBound", 7, 3, 7.0 / 3, 7, 7 / (7.0 / 3)}),
                         testsupport::ParamName());

} // namespace
} // namespace capture_test
