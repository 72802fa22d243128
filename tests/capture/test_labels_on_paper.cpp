// The scales' labels of a printed or saved chart, as a reader of the page meets them,
// for charts whose labels once repeated, ran past 15 digits, fell off the chart or
// onto one another on the screen. A page (and a saved picture) holds the chart as
// one picture, drawn at the printer's ratio (at ratio 1 for a save), with no text a
// PDF reader could pick out: its labels are read as the picture's drawing prints
// them, and the page's own dots are held to them. They must be the screen's labels
// at the screen's places, none repeating its neighbour, none of more than 15
// significant digits, each whole inside the chart and clear of the others, an
// over-long caption ending in an ellipsis; and every dot of the labels' colour on
// the page must lie within one of their boxes.

#include "CaptureFixture.h"

#include "Orvane4_4/ScaleClass.h"
#include "output/Printing.h"
#include "platform/Color.h"
#include "platform/Screen.h"
#include "support/ParamName.h"
#include "support/ScaleLabels.h"
#include "support/ScopedDeviceRatio.h"

#include <QLocale>

#include <algorithm>
#include <optional>

namespace labels_on_paper {
using testsupport::scalelabels::stacks;
using namespace Orvane4_4;
using testsupport::PrintTo;
using testsupport::ShownLabel;

constexpr int kTickInk = 0xC00000;    // dark blue: tick labels, tick marks, axis lines
constexpr int kCaptionInk = 0x0000C0; // dark red: upright captions

void manualScale(ScaleClass& scale, double min, double max)
{
    scale.setScaleMode(smManual);
    scale.setMin(min);
    scale.setMax(max);
}

void dates(Orvane4Ctl& c, const char* pattern, double days)
{
    c.XScale(1)->setFormatStyle(fsDateTime);
    c.XScale(1)->setDateTimeFormat(QString::fromLatin1(pattern));
    manualScale(*c.XScale(1), 36526, 36526 + days); // from 1 January 2000
}

struct Sheet {
    const char* name;
    int height; // the control's pixels; its width fills the page box's width
    void (*dress)(Orvane4Ctl&);
    int dpi;         // a print at this resolution; 0: a bitmap saved from a screen of scale 2
    bool landscape;
    int shortened;   // caption lines that must end in an ellipsis
};

const Sheet kSheets[] = {
    {"YearsAndAHugeYRange", 400,
     [](Orvane4Ctl& c) {
         dates(c, "yyyy", 3653);
         manualScale(*c.YScale(1), -5e299, 5e299);
     },
     300, false, 0},
    {"ThreeDaysOverFiveShortStacks", 260,
     [](Orvane4Ctl& c) {
         dates(c, "mm/dd/yyyy", 3);
         stacks(c, {40, 15, 15, 15, 15});
     },
     600, true, 4},
    {"LongPatternOverThreeYearsBesideALongCaption", 260,
     [](Orvane4Ctl& c) {
         dates(c, "mmm dd, yyyy   hh:mm:ss AMPM", 1096);
         stacks(c, {65, 35});
         c.YScale(2)->setLabelVertical(QStringLiteral("Toronto Average Daily Temperature"));
     },
     300, true, 1},
    {"UpToTenToTheForty", 400, [](Orvane4Ctl& c) { manualScale(*c.XScale(1), 0, 1e40); }, 1200, false, 0},
    {"WideFirstLabelNearMinusABillion", 400,
     [](Orvane4Ctl& c) { manualScale(*c.XScale(1), -1000000000.5, -1000000000.0); }, 0, false, 0},
};

// Significant digits a numeric label writes (its mantissa's, from the first that is
// not 0); 0 for a label that is no number.
int significantDigits(const QString& text)
{
    bool number = false;
    QLocale().toDouble(text, &number);
    if (!number)
        return 0;
    int digits = 0;
    bool significant = false;
    for (const QChar c : text.left(text.indexOf(QLatin1Char('E')))) {
        significant = significant || (c.isDigit() && c != QLatin1Char('0'));
        digits += significant && c.isDigit();
    }
    return digits;
}

// What a reader finds wrong with the labels beyond the boxes' faults: a tick label
// repeating its neighbour along its scale, a number of more than 15 digits, a scale
// showing no label.
QStringList textFaults(std::vector<ShownLabel> labels, const QStringList& scales)
{
    QStringList faults;
    std::erase_if(labels, [](const ShownLabel& l) { return l.caption; });
    std::stable_sort(labels.begin(), labels.end(), [](const ShownLabel& a, const ShownLabel& b) {
        return a.scale != b.scale ? a.scale < b.scale : a.box.left() + a.box.top() < b.box.left() + b.box.top();
    });
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0 && labels[i].scale == labels[i - 1].scale && labels[i].text == labels[i - 1].text)
            faults << QStringLiteral("repeats its neighbour: ") + testsupport::describe(labels[i]);
        if (significantDigits(labels[i].text) > 15)
            faults << QStringLiteral("over 15 digits: ") + testsupport::describe(labels[i]);
    }
    for (const QString& scale : scales)
        if (std::none_of(labels.begin(), labels.end(), [&](const ShownLabel& l) { return l.scale == scale; }))
            faults << scale + QStringLiteral(" shows no label");
    return faults;
}

class LabelsOnPaper : public capture_test::CaptureTest, public ::testing::WithParamInterface<Sheet> {
protected:
    // The chart's part of the first page of the PDF, drawn by pdftocairo dot for dot
    // at `dpi` from its corner `at` on.
    QImage printedChart(int dpi, QPoint at, QSize size)
    {
        return capture_test::rasterisedPage(path(QStringLiteral("page.pdf")), path(QStringLiteral("page")), dpi,
                                            QStringLiteral("pdftocairo"), QRect(at, size));
    }

    // Dots of the labels' colours in `picture` (the chart at `ratio` dots per pixel)
    // that lie outside every label's box by more than the half pixel that labelFaults
    // allows, apart from the tick marks and axis lines along each scale's plot side.
    QStringList strayInk(const QImage& picture, double ratio, const std::vector<ShownLabel>& labels)
    {
        std::vector<QRectF> ticks;
        const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
        const double band = s().MajorTickLength / tx + 1;
        for (short i = 0; i < s().NumXScales; ++i) {
            const platform::PictureBox& pic = *s().picXScale[std::size_t(i)];
            ticks.emplace_back(pic.Left() / tx, pic.Top() / ty, pic.Width() / tx, band);
        }
        for (short i = 0; i < s().NumYScales; ++i) {
            const platform::PictureBox& pic = *s().picYScale[std::size_t(i)];
            ticks.emplace_back((pic.Left() + pic.Width()) / tx - band, pic.Top() / ty, band, pic.Height() / ty);
        }
        const QImage img = picture.convertToFormat(QImage::Format_RGB32);
        const QRgb tickInk = platform::toQColor(kTickInk).rgb(), captionInk = platform::toQColor(kCaptionInk).rgb();
        QStringList stray;
        for (int y = 0; y < img.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const bool caption = row[x] == captionInk;
                if (row[x] != tickInk && !caption)
                    continue;
                const QPointF at((x + 0.5) / ratio, (y + 0.5) / ratio);
                const auto holds = [&](const QRectF& r) { return r.contains(at); };
                if (std::any_of(ticks.begin(), ticks.end(), holds)
                    || std::any_of(labels.begin(), labels.end(), [&](const ShownLabel& l) {
                           return l.caption == caption && l.box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(at);
                       }))
                    continue;
                if (stray.size() < 10)
                    stray << QStringLiteral("a dot of a %1 at %2, %3").arg(caption ? "caption" : "tick label").arg(at.x()).arg(at.y());
            }
        }
        return stray;
    }
};

TEST_P(LabelsOnPaper, AreTheScreensAndKeepItsRules)
{
    const Sheet& sheet = GetParam();
    const int width = sheet.landscape ? 950 : 700; // 9.5 or 7 inches: whole printer dots per pixel
    ctl->resize(width, sheet.height);
    sheet.dress(*ctl);
    QStringList scales;
    for (short i = 1; i <= ctl->NumXScales(); ++i) {
        ctl->XScale(i)->TicksFont()->setColor(kTickInk);
        scales << QStringLiteral("X%1").arg(i);
    }
    for (short i = 1; i <= ctl->NumYScales(); ++i) {
        ctl->YScale(i)->TicksFont()->setColor(kTickInk);
        ctl->YScale(i)->LabelVerticalFont()->setColor(kCaptionInk);
        scales << QStringLiteral("Y%1").arg(i);
    }
    ctl->PrintSettings()->setShowDialog(false);
    ctl->PrintSettings()->setOrientation(sheet.landscape ? 2 : 1);

    std::optional<testsupport::ScopedDeviceRatio> screenScale;
    if (!sheet.dpi)
        screenScale.emplace(2);
    ctl->Refresh();
    const std::vector<ShownLabel> screen = testsupport::readScaleLabels(*ctl);

    // The labels the page's (or the saved picture's) drawing prints.
    const double ratio = sheet.dpi ? PrintCaptureRatio(sheet.dpi, 96, ctl->size()) : 1;
    std::vector<ShownLabel> paper;
    QImage picture;
    {
        testsupport::ScaleLabelReader reader(*ctl, [ratio](const platform::PictureBox& pic) { return pic.drawingRatio() == ratio; });
        if (sheet.dpi) {
            const capture_test::PdfPrinter printer(dir.path(), sheet.dpi);
            ctl->PrintChart();
            const int dotsPerInch = qRound(100 * ratio);
            picture = printedChart(dotsPerInch, QPoint(dotsPerInch * 3 / 4, dotsPerInch * 3 / 4), ctl->size() * ratio);
        } else {
            ctl->SaveChartImageToBitmap(path(QStringLiteral("chart.bmp")));
            picture = QImage(path(QStringLiteral("chart.bmp")));
        }
        paper = reader.labels();
    }
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
    ASSERT_EQ(picture.size(), ctl->size() * ratio);

    QStringList onScreen, onPaper;
    for (const ShownLabel& l : screen)
        onScreen << testsupport::describe(l);
    for (const ShownLabel& l : paper)
        onPaper << testsupport::describe(l);
    const std::string shown = onPaper.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(onPaper, onScreen) << "the screen's labels at the screen's places";
    const QStringList faults = testsupport::labelFaults(paper, QSizeF(ctl->size())) + textFaults(paper, scales);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString() << "\nof the labels:\n" << shown;
    EXPECT_EQ(std::count_if(paper.begin(), paper.end(), [](const ShownLabel& l) { return l.caption && l.text != l.whole; }),
              sheet.shortened)
        << shown;
    const QStringList stray = strayInk(picture, ratio, paper);
    EXPECT_TRUE(stray.isEmpty()) << stray.join(QLatin1Char('\n')).toStdString() << "\nof the labels:\n" << shown;
}

INSTANTIATE_TEST_SUITE_P(Sheets, LabelsOnPaper, ::testing::ValuesIn(kSheets), testsupport::ParamName());

} // namespace labels_on_paper
