// Numeric tick labels as a reader meets them, from ordinary ranges to the widest and
// the finest a double allows: on a 900 x 600 pixel chart built through the public
// interface, the labels each scale printed in its last drawing must differ from their
// neighbours, rise along the axis, name the tick they stand at, show no more digits
// than a double holds, stand apart, and leave the plot its room.

#include "LabelChecks.h"
#include "plot/PlotFixture.h"

#include "platform/draw/PictureBox.h"
#include "scales/Ticks.h"
#include "support/ParamName.h"
#include "support/ScopedPlatform.h"

#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace number_labels {
using testsupport::PrintTo;
using namespace labelchecks;

using Orvane4_4::ScaleState;
using platform::PictureBox;

constexpr int kChartWidth = 900;
constexpr int kChartHeight = 600;

struct Range {
    bool log = false;
    double min = 0, max = 0;
};

class NumberLabelChart : public plottest::PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        ctl->resize(kChartWidth, kChartHeight);
    }

    // Sets X scale 1 and Y scale 1 to the ranges, with a line across both, refreshes
    // and keeps the labels each scale printed in its last drawing.
    void draw(const Range& x, const Range& y)
    {
        setRanges(x, y);
        observe([&] { ctl->Refresh(); });
    }

    void setRanges(const Range& x, const Range& y)
    {
        load({{{x.min, x.max}, {y.min, y.max}}});
        manual(ctl->XScale(1), x.min, x.max, x.log);
        manual(ctl->YScale(1), y.min, y.max, y.log);
        ctl->XScale(1)->setLabel(QString()); // only tick labels are printed
        ctl->YScale(1)->setLabel(QString());
    }

    // Runs act and keeps the labels each scale printed in its last drawing.
    template <class Act>
    void observe(Act&& act)
    {
        xLabels.clear();
        yLabels.clear();
        Orvane4_4::ChartState& s = st();
        std::uint64_t xRuns = ~0ull, yRuns = ~0ull;
        const PictureBox::PrintObserver previous =
            PictureBox::setPrintObserver([&](const PictureBox& pic, const QString& text, double left, double top) {
                if (text.isEmpty())
                    return;
                const auto keep = [&](std::vector<Label>& labels, std::uint64_t& seen, std::uint64_t runs) {
                    if (runs != seen)
                        labels.clear(); // a new drawing of the picture
                    seen = runs;
                    labels.push_back({text, left, top, pic.TextWidth(text), pic.TextHeight(text)});
                };
                if (&pic == s.picXScale[0])
                    keep(xLabels, xRuns, s.XScaleGeneration[0].runs);
                else if (&pic == s.picYScale[0])
                    keep(yLabels, yRuns, s.YScaleGeneration[0].runs);
            });
        act();
        PictureBox::setPrintObserver(previous);
    }

    Findings findings(bool xAxis)
    {
        const Orvane4_4::ChartState& s = st();
        const PictureBox& pic = xAxis ? *s.picXScale[0] : *s.picYScale[0];
        return check(xAxis ? xLabels : yLabels, (xAxis ? s.XScaleState : s.YScaleState)[0], xAxis, s.PlotWidth,
                     s.ChartScaleWidth, false, QPointF(pic.Left(), pic.Top()),
                     QSizeF(ctl->width() * kTwips, ctl->height() * kTwips));
    }
    Findings xFindings() { return findings(true); }
    Findings yFindings() { return findings(false); }

    std::vector<Label> xLabels, yLabels;
};

struct Case {
    const char* name;
    Range range;             // of X scale 1 and Y scale 1
    int width = kChartWidth; // of the control
    int height = kChartHeight;
    Range x{};               // of X scale 1, where it differs from range
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class NumberLabels : public NumberLabelChart, public ::testing::WithParamInterface<Case> {};

TEST_P(NumberLabels, DifferRiseNameTheirTicksAndFit)
{
    const Case& c = GetParam();
    ctl->resize(c.width, c.height);
    draw(c.x.min != c.x.max ? c.x : c.range, c.range);
    EXPECT_TRUE(xFindings().faults.empty()) << "X:" << xFindings().text;
    EXPECT_TRUE(yFindings().faults.empty()) << "Y:" << yFindings().text;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, NumberLabels,
    ::testing::Values(
        // Every digit of a huge value with grouping: labels hundreds of characters wide.
        Case{"PlusMinusFiveE299", {false, -5E+299, 5E+299}}, Case{"ZeroToOneE40", {false, 0, 1E+40}},
        Case{"ZeroToOneE100", {false, 0, 1E+100}}, Case{"LogOneEMinus300ToOneE300", {true, 1E-300, 1E+300}},
        // Steps below the 15th digit of a double: labels that repeat or show digits
        // a double does not hold.
        Case{"NearATenth", {false, 0.1000000000005, 0.100000000000502}},
        // A lone label.
        Case{"NearABillion", {false, 999999999.99995, 1000000000.00005}},
        Case{"NearAThirdPastABillion", {false, 1000000000.29995, 1000000000.30005}},
        // Plain decades of sixty decimals: wider than the room a label has.
        Case{"LogSmallDecades", {true, 1E-60, 1E-40}},
        // Exponent labels of one scale with mantissas of different decimals.
        Case{"ZeroToOnePointTwoE15", {false, 0, 1.2E+15}, 450},
        Case{"EightToTenE39", {false, 8E+39, 1E+40}},
        // Minor labels of a narrow log scale in the exponent form, below its first
        // decade (steps of a tenth of those above) and past it (steps of the decade below).
        Case{"LogMinorLabelsBelowTheFirstDecade", {true, 4.2E-21, 3.43E-20}, 500, 613},
        Case{"LogMinorLabelsPastTheFirstDecade", {true, 2.58E+11, 2.51E+10}, 211, 450, {false, 0, 1}},
        // A minor label a step below the next decade, whose tick lies nearer than the step.
        Case{"LogMinorLabelBelowTheNextDecade", {true, 1.0227E+20, 9.9E+20}, 965, 262, {false, 0, 1}},
        // Exponent labels just over a decade, whose one decade tick in the range leaves a
        // lone label unless minor labels join it.
        Case{"LogExponentLabelsJustOverADecade", {true, 2.51E+13, 2.58E+14}, 400},
        // Within a decade, where the linear step of a long sample's count marks a single
        // value in the range.
        Case{"LogWithinADecadeOneValueAtTheSampleStep", {true, 1.1E+13, 9E+13}, 400},
        // Whole parts of more than 15 digits, with room for them written out.
        Case{"ZeroToTenE15", {false, 0, 1E+16}}),
    testsupport::ParamName());

// Log scales at the ends of the doubles, zoomed and zoomed out again, at several
// sizes: every drawing's labels differ, rise, name their ticks and fit inside the
// control, and neither the zoom nor the zoom out reports a failure.
struct Window {
    double lo, hi; // on X scale 1 and Y scale 1 alike
};

struct ZoomCase {
    const char* name;
    Range range;
    int width = kChartWidth, height = kChartHeight;
    std::vector<Window> zooms{}; // applied in turn, each checked
    bool zoomOutAll = false;     // then zoomed out and refreshed, checked again
};

void PrintTo(const ZoomCase& c, std::ostream* os)
{
    *os << c.name;
}

// In locales whose decimal separator is neither "." nor "," (U+066B), "(Auto)" labels
// keep the decimals of their step, on a step the scale sets itself and on its own.
struct LocaleCase {
    const char* name;
    const char* locale;
    Range range;
    double interval; // the scales' ScaleInterval; 0: their own
};

void PrintTo(const LocaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class ZoomedLabels : public NumberLabelChart, public ::testing::WithParamInterface<ZoomCase> {
protected:
    void expectReadable(const std::string& when)
    {
        EXPECT_TRUE(xFindings().faults.empty()) << when << " X:" << xFindings().text;
        EXPECT_TRUE(yFindings().faults.empty()) << when << " Y:" << yFindings().text;
        EXPECT_EQ(st().log.Reports, 0u) << when << ": " << boxes.texts().join(QLatin1String(" | ")).toStdString();
    }
};

TEST_P(ZoomedLabels, StayReadable)
{
    const ZoomCase& c = GetParam();
    st().log.m_LogFile->setDisplayErrorMsg(true); // a report shows its text
    ctl->resize(c.width, c.height);
    draw(c.range, c.range);
    expectReadable("drawn");
    ctl->SetZoom(true);
    for (const Window& w : c.zooms) {
        observe([&] { ctl->SetZoomWindow(w.lo, w.hi, 1, w.lo, w.hi, 1); });
        expectReadable("zoomed to " + QString::number(w.lo, 'g', 17).toStdString() + ".."
                       + QString::number(w.hi, 'g', 17).toStdString());
    }
    if (c.zoomOutAll) {
        observe([&] {
            ctl->SetZoomOutAll();
            ctl->Refresh();
        });
        expectReadable("zoomed out");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ZoomedLabels,
    ::testing::Values(
        ZoomCase{"AllDoublesIntoOne", {true, 1E-300, 1E+300}, kChartWidth, kChartHeight, {{0.5, 2}}, true},
        ZoomCase{"TinyToOne150", {true, 1E-150, 1}, kChartWidth, kChartHeight, {{1E-100, 1E-90}, {2E-95, 3E-95}}},
        ZoomCase{"TinyToOne250", {true, 1E-250, 1}, kChartWidth, kChartHeight, {{1E-200, 1E-190}, {2E-195, 3E-195}}},
        ZoomCase{"TwentyDecadesThousandfold", {true, 3.7E-5, 3.7E+15}, 450, 300, {{1000, 1047.2}}},
        ZoomCase{"InsideATinyDecade", {true, 1E-200, 1E-199}, kChartWidth, kChartHeight, {{2.9E-200, 3.5E-200}}},
        ZoomCase{"AllDoublesH160", {true, 1E-300, 1E+300}, kChartWidth, 160},
        ZoomCase{"AllDoublesH210", {true, 1E-300, 1E+300}, kChartWidth, 210},
        ZoomCase{"AllDoublesH260", {true, 1E-300, 1E+300}, kChartWidth, 260},
        ZoomCase{"Decades450H200", {true, 1E-150, 1E+300}, kChartWidth, 200},
        ZoomCase{"ZeroToTheLargestDouble", {false, 0, 1.7E+308}, kChartWidth, kChartHeight, {{1E+307, 1E+308}}, true},
        ZoomCase{"TinyTwoDecadesTenthOut", {true, 1E-150, 1E-148}, kChartWidth, kChartHeight, {{1.1E-150, 1.2E-150}}, true},
        ZoomCase{"TinyTwoDecadesFinestOut", {true, 1E-150, 1E-148}, kChartWidth, kChartHeight, {{1E-149, 1.0001E-149}}, true},
        ZoomCase{"AboveABillionNarrow", {true, 1E+9 - 1E-6, 1E+9 + 1E-6}},
        ZoomCase{"TinyNarrow", {true, 1.098E-100, 5.88E-100}},
        ZoomCase{"TinyTwoDecadesOut", {true, 1E-150, 1E-148}, kChartWidth, kChartHeight, {{2E-150, 3E-150}}, true}),
    testsupport::ParamName());

// X scales show as many labels as stand apart, as their Y scales do: a log range zoomed
// within a decade, drawn and then zoomed into its middle, labels its linear steps as
// densely as the room holds (drawn and at each zoom, X shows at least `fewest`, and no
// fewer than Y shows less one, where X is the longer).
struct DenseCase {
    const char* name;
    Range range; // of X scale 1 and Y scale 1
    int width, height;
    std::vector<double> zooms; // into the middle 1/zoom of the range, in logarithms on a log scale
    int fewest;
    bool likeY = false;
};

void PrintTo(const DenseCase& c, std::ostream* os)
{
    *os << c.name;
}

class DenseXLabels : public NumberLabelChart, public ::testing::WithParamInterface<DenseCase> {};

TEST_P(DenseXLabels, ShowAsManyLabelsAsStandApart)
{
    const DenseCase& c = GetParam();
    ctl->resize(c.width, c.height);
    const auto expectDense = [&](const std::string& when) {
        EXPECT_TRUE(xFindings().faults.empty()) << when << " X:" << xFindings().text;
        EXPECT_GE(int(xLabels.size()), c.fewest) << when << " X:" << xFindings().text;
        if (c.likeY) {
            EXPECT_GE(int(xLabels.size()), int(yLabels.size()) - 1)
                << when << " X:" << xFindings().text << " Y:" << yFindings().text;
        }
    };
    const std::vector<double> zooms = c.zooms.empty() ? std::vector<double>{1} : c.zooms;
    bool drawn = false;
    for (const double zoom : zooms) {
        const auto at = [&](double share) {
            const double lo = c.range.log ? std::log10(c.range.min) : c.range.min;
            const double hi = c.range.log ? std::log10(c.range.max) : c.range.max;
            const double v = (lo + hi) / 2 + (share - 0.5) * (hi - lo) / zoom;
            return c.range.log ? std::pow(10.0, v) : v;
        };
        if (!drawn) {
            draw(c.range, c.range);
            drawn = true;
            ctl->SetZoom(true);
        }
        if (zoom != 1)
            observe([&] { ctl->SetZoomWindow(at(0), at(1), 1, at(0), at(1), 1); });
        expectDense("zoomed " + std::to_string(zoom) + "x");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, DenseXLabels,
    ::testing::Values(DenseCase{"LogSixteenDecadesThousandfold", {true, 1, 1E+16}, 900, 400, {1000}, 5, true},
                      DenseCase{"LogAboveABillionByOne", {true, 1E+9, 1E+9 + 1}, 900, 560, {}, 5},
                      DenseCase{"LogAboveABillionByOneZoomed", {true, 1E+9, 1E+9 + 1}, 900, 560, {10, 100, 1000}, 4},
                      DenseCase{"LogThreeDecadesTenfold", {true, 1, 1000}, 450, 400, {10}, 8},
                      // Minor ticks at both ends of a range within a decade carry labels.
                      DenseCase{"LogWithinADecadeLabelsItsEnds", {true, 2, 5}, 450, 400, {}, 7}),
    testsupport::ParamName());

// A log Y scale zoomed into the low decades of a long range keeps its column of labels
// to a quarter of the chart: the far decades the column is measured for (so that it
// holds them wherever the window moves) are measured in the exponent form where their
// plain form would not fit that quarter, as they are then drawn.
TEST_F(NumberLabelChart, ALogScaleZoomedIntoALongRangeKeepsItsColumnToAQuarterOfTheChart)
{
    for (const int width : {250, 300, 400}) {
        SCOPED_TRACE(width);
        ctl->resize(width, 300);
        draw({false, 1, 2}, {true, 1, 1E+14});
        ctl->SetZoom(true);
        ctl->SetZoomWindow(1, 2, 1, 1, 100, 1);
        const Orvane4_4::ChartState& s = st();
        EXPECT_LE(s.picYScale[0]->Width() - s.MajorTickLength - s.TickLabelGap, s.ChartScaleWidth / 4);
    }
}

// A host's interval finer than 15 significant digits tell apart: the labels keep to
// 15 digits (they then repeat; the host asked for steps no label can name).
TEST_F(NumberLabelChart, HostIntervalKeepsFifteenDigits)
{
    ctl->YScale(1)->setScaleInterval(1E-6);
    draw({false, 0, 1}, {false, 1E+9, 1E+9 + 1E-5});
    ASSERT_FALSE(yLabels.empty());
    const Findings f = yFindings();
    EXPECT_EQ(f.faults.count(TooManyDigits), 0u) << "Y:" << f.text;
}

class LocaleNumberLabels : public NumberLabelChart, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleNumberLabels, KeepTheDecimalsOfTheirStep)
{
    const LocaleCase& c = GetParam();
    testsupport::ScopedLocale locale(QLocale(QString::fromLatin1(c.locale)));
    ctl->XScale(1)->setScaleInterval(c.interval);
    ctl->YScale(1)->setScaleInterval(c.interval);
    draw(c.range, c.range);
    EXPECT_TRUE(xFindings().faults.empty()) << "X:" << xFindings().text;
    EXPECT_TRUE(yFindings().faults.empty()) << "Y:" << yFindings().text;
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleNumberLabels,
                         ::testing::Values(LocaleCase{"QuartersUnderArabicEgypt", "ar_EG", {false, 0, 2}, 0.25},
                                           LocaleCase{"QuartersUnderPersian", "fa_IR", {false, 0, 2}, 0.25},
                                           LocaleCase{"TenthsUnderArabicEgypt", "ar_EG", {false, 0.3, 1.1}, 0},
                                           LocaleCase{"QuartersUnderGerman", "de_DE", {false, 0, 2}, 0.25}),
                         testsupport::ParamName());

// Labels that already differ and fit keep their text.
TEST_F(NumberLabelChart, OrdinaryRangesKeepTheirText)
{
    struct Row {
        Range range;
        QStringList x, y;
    };
    const Row rows[] = {
        {{false, 0, 10}, {"0", "2", "4", "6", "8", "10"}, {"0", "2", "4", "6", "8", "10"}},
        // X as dense as Y where the labels stand apart (a step of 0.2, not 0.5).
        {{false, -1000000000.5, -999999999.5},
         {"-1,000,000,000.4", "-1,000,000,000.2", "-1,000,000,000.0", "-999,999,999.8", "-999,999,999.6"},
         {"-1,000,000,000.4", "-1,000,000,000.2", "-1,000,000,000.0", "-999,999,999.8", "-999,999,999.6"}},
        {{false, 1000000000.25, 1000000000.75},
         {"1,000,000,000.3", "1,000,000,000.4", "1,000,000,000.5", "1,000,000,000.6", "1,000,000,000.7"},
         {"1,000,000,000.25", "1,000,000,000.30", "1,000,000,000.35", "1,000,000,000.40", "1,000,000,000.45",
          "1,000,000,000.50", "1,000,000,000.55", "1,000,000,000.60", "1,000,000,000.65", "1,000,000,000.70",
          "1,000,000,000.75"}},
    };
    const auto texts = [](std::vector<Label> labels, bool across) {
        std::sort(labels.begin(), labels.end(),
                  [&](const Label& a, const Label& b) { return across ? a.left < b.left : a.top > b.top; });
        QStringList t;
        for (const Label& l : labels)
            t << l.text;
        return t;
    };
    for (const Row& row : rows) {
        draw(row.range, row.range);
        EXPECT_EQ(texts(xLabels, true), row.x) << row.range.min;
        EXPECT_EQ(texts(yLabels, false), row.y) << row.range.min;
    }
}

// Charts over a sweep of ranges, run by hand (ORVANE_LABEL_SWEEP names a file that
// gets every chart's labels and findings): linear ranges from 1E-12 to 1E+300 wide
// centred at 0, 1, 1E+9, -1E+9 and 0.1, and log ranges from 1E-300 to 1E+300.
TEST_F(NumberLabelChart, Sweep)
{
    const char* file = std::getenv("ORVANE_LABEL_SWEEP");
    if (!file)
        GTEST_SKIP() << "set ORVANE_LABEL_SWEEP to a file to run the sweep";
    std::vector<std::pair<Range, Range>> charts;
    for (const double centre : {0.0, 1.0, 1E+9, -1E+9, 0.1, 1E+20}) {
        for (int e = -12; e <= 300; e += (e < 20 ? 1 : 7)) {
            for (const double m : {1.0, 2.5, 6.0}) {
                const double w = m * std::pow(10.0, e);
                const Range r{false, centre - w / 2, centre + w / 2};
                if (!std::isfinite(r.min) || !std::isfinite(r.max) || !(r.max > r.min))
                    continue;
                charts.push_back({r, r});
            }
        }
    }
    for (int a = -300; a <= 290; a += 23)
        for (const int span : {1, 2, 3, 7, 15, 40, 120, 300, 600})
            if (a + span <= 300)
                charts.push_back({Range{true, std::pow(10.0, a), std::pow(10.0, a + span)},
                                  Range{true, std::pow(10.0, a), std::pow(10.0, a + span)}});
    std::FILE* out = std::fopen(file, "w");
    ASSERT_NE(out, nullptr);
    int counts[2][kFaultKinds] = {};
    int any[2] = {};
    for (const auto& [x, y] : charts) {
        draw(x, y);
        const Findings fx = xFindings();
        const Findings fy = yFindings();
        int axis = 0;
        for (const Findings* f : {&fx, &fy}) {
            for (const Fault k : f->faults)
                ++counts[axis][k];
            any[axis] += f->faults.empty() ? 0 : 1;
            std::fprintf(out, "%s %s %.17g %.17g:%s\n", axis == 0 ? "X" : "Y", x.log ? "log" : "lin", x.min, x.max,
                         f->text.c_str());
            ++axis;
        }
    }
    std::fclose(out);
    std::printf("%zu charts\n", charts.size());
    for (int axis = 0; axis < 2; ++axis) {
        std::printf("%s: %d with a fault;", axis == 0 ? "X" : "Y", any[axis]);
        for (int k = 0; k < kFaultKinds; ++k)
            std::printf(" %s %d,", kFaultNames[k], counts[axis][k]);
        std::printf("\n");
    }
}

} // namespace number_labels
