// Numeric tick labels as a reader meets them, from ordinary ranges to the widest and
// the finest a double allows: on a 900 x 600 pixel chart built through the public
// interface, the labels each scale printed in its last drawing must differ from their
// neighbours, rise along the axis, name the tick they stand at, show no more digits
// than a double holds, stand apart, and leave the plot its room.

#include "plot/PlotFixture.h"

#include "platform/draw/PictureBox.h"
#include "scales/Ticks.h"
#include "support/ParamName.h"
#include "support/ScopedPlatform.h"

#include <QLocale>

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

using Orvane4_4::ScaleState;
using platform::PictureBox;

constexpr int kChartWidth = 900;
constexpr int kChartHeight = 600;
constexpr double kTwips = 15;

struct Label {
    QString text;
    double left, top, width, height; // twips in the scale picture
};

// A label's text as a number: its value and the unit of its last written digit.
struct Reading {
    bool ok = false;
    double value = 0;
    double unit = 0;
    int digits = 0; // significant digits written
};

Reading readLabel(const QString& text)
{
    Reading r;
    r.value = QLocale().toDouble(text, &r.ok);
    if (!r.ok)
        return r;
    const int e = int(text.indexOf(QLatin1Char('E')));
    const QString mantissa = e < 0 ? text : text.left(e);
    const int exponent = e < 0 ? 0 : text.mid(e + 1).toInt();
    const int point = int(mantissa.indexOf(QLocale().decimalPoint()));
    const int decimals = point < 0 ? 0 : int(mantissa.size()) - point - 1;
    r.unit = std::pow(10.0, exponent - decimals);
    bool significant = false;
    for (const QChar c : mantissa) {
        if (!c.isDigit())
            continue;
        significant = significant || c != QLatin1Char('0');
        r.digits += significant ? 1 : 0;
    }
    return r;
}

// What a reader finds wrong with one scale's labels, by kind.
enum Fault { Repeats, Falls, Misnamed, TooManyDigits, Overlap, Crushed, Lone, kFaultKinds };
const char* const kFaultNames[kFaultKinds] = {"repeats",     "falls",   "misnamed", "over 15 digits",
                                              "overlap",     "crushed", "lone"};

struct Findings {
    std::set<Fault> faults;
    std::string text; // the labels and what is wrong with them
};

// Checks the labels of one scale (sorted along the axis, values rising) against its
// tick block. across: an X scale, whose positions grow with the values.
Findings check(std::vector<Label> labels, const ScaleState& r, bool across, double plotWidth, double chartWidth)
{
    Findings f;
    const Orvane4_4::ScaleTicks& t = r.Ticks;
    std::sort(labels.begin(), labels.end(), [&](const Label& a, const Label& b) {
        return across ? a.left < b.left : a.top > b.top;
    });
    std::ostringstream out;
    for (const Label& l : labels)
        out << " [" << l.text.toStdString() << "]";
    const auto fault = [&](Fault kind, const std::string& what) {
        f.faults.insert(kind);
        out << "\n  " << kFaultNames[kind] << ": " << what;
    };

    // Two labels at least, where the range holds two steps of the 15th digit.
    const double largest = std::max(std::abs(r.Min), std::abs(r.Max));
    const double finest = std::pow(10.0, std::floor(std::log10(largest)) - 14);
    if (labels.size() < 2 && (r.LogScale || r.Max - r.Min >= 2 * finest))
        fault(Lone, std::to_string(labels.size()) + " label(s)");
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        const std::string name = l.text.toStdString();
        const Reading read = readLabel(l.text);
        if (!read.ok) {
            fault(Misnamed, name + " is no number");
            continue;
        }
        if (read.digits > 15)
            fault(TooManyDigits, name);
        // The tick the label stands at, from its centre.
        const double centre = across ? l.left + l.width / 2 : l.top + l.height / 2;
        const double steps = (across ? centre - t.FirstTickPos : t.FirstTickPos - centre) / t.TickSpacing;
        const double k = std::nearbyint(steps);
        const bool atMajor = std::abs(steps - k) * std::abs(t.TickSpacing) <= 1.5 * kTwips;
        if (r.LogScale) {
            const double at = t.FirstDecade + t.DecadeStep * steps;
            const double off = read.value > 0 ? std::abs(std::log10(read.value) - at) / t.DecadeStep * t.TickSpacing : 1e300;
            if (off > 1.5 * kTwips)
                fault(Misnamed, name + " stands " + std::to_string(off / kTwips) + " px from its value");
            if (atMajor) {
                const double tick = std::pow(10.0, t.FirstDecade + t.DecadeStep * k);
                if (std::abs(read.value - tick) > 0.5 * read.unit + std::abs(tick) * 1e-14)
                    fault(Misnamed, name + " at the tick of " + QString::number(tick, 'g', 17).toStdString());
            }
        } else {
            const double tick = Orvane4_4::MajorTickValue(t, int(k));
            if (!atMajor)
                fault(Misnamed, name + " stands at no tick");
            else if (std::abs(read.value - tick) > 0.5 * read.unit * (1 + 1e-9) + std::abs(tick) * 1e-15)
                fault(Misnamed, name + " at the tick of " + QString::number(tick, 'g', 17).toStdString());
        }
        if (i == 0)
            continue;
        const Label& p = labels[i - 1];
        if (l.text == p.text)
            fault(Repeats, name);
        const Reading before = readLabel(p.text);
        if (before.ok && !(read.value > before.value))
            fault(Falls, p.text.toStdString() + " then " + name);
        const bool apart = across ? p.left + p.width <= l.left : l.top + l.height <= p.top;
        if (!apart)
            fault(Overlap, p.text.toStdString() + " and " + name);
    }
    // The plot keeps most of the chart's width.
    if (plotWidth < chartWidth / 2)
        fault(Crushed, "the plot is " + std::to_string(int(plotWidth / kTwips)) + " of "
                           + std::to_string(int(chartWidth / kTwips)) + " px wide");
    f.text = out.str();
    return f;
}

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
        load({{{x.min, x.max}, {y.min, y.max}}});
        manual(ctl->XScale(1), x.min, x.max, x.log);
        manual(ctl->YScale(1), y.min, y.max, y.log);
        ctl->XScale(1)->setLabel(QString()); // only tick labels are printed
        ctl->YScale(1)->setLabel(QString());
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
        ctl->Refresh();
        PictureBox::setPrintObserver(previous);
    }

    Findings xFindings() { return check(xLabels, st().XScaleState[0], true, st().PlotWidth, st().ChartScaleWidth); }
    Findings yFindings() { return check(yLabels, st().YScaleState[0], false, st().PlotWidth, st().ChartScaleWidth); }

    std::vector<Label> xLabels, yLabels;
};

struct Case {
    const char* name;
    Range range; // of X scale 1 and Y scale 1
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class NumberLabels : public NumberLabelChart, public ::testing::WithParamInterface<Case> {};

TEST_P(NumberLabels, DifferRiseNameTheirTicksAndFit)
{
    draw(GetParam().range, GetParam().range);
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
        Case{"LogSmallDecades", {true, 1E-60, 1E-40}}),
    testsupport::ParamName());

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
        {{false, -1000000000.5, -999999999.5},
         {"-1,000,000,000.5", "-1,000,000,000.0", "-999,999,999.5"},
         {"-1,000,000,000.4", "-1,000,000,000.2", "-1,000,000,000.0", "-999,999,999.8", "-999,999,999.6"}},
        {{false, 1000000000.25, 1000000000.75},
         {"1,000,000,000.25", "1,000,000,000.50", "1,000,000,000.75"},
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
