// The memo of scale generations: every input that feeds a scale picture makes the next
// generation run; with nothing changed, no generation runs and the record and picture
// are exactly what a generation would leave.

#include "ScalePictureFixture.h"

#include "Orvane4_4/FontClass.h"
#include "Orvane4_4/ProfileClass.h"
#include "Orvane4_4/ScaleClass.h"
#include "state/ScaleMemo.h"
#include "scales/ScaleFormat.h"
#include "scales/ScaleStrips.h"
#include "scales/Ticks.h"
#include "support/ParamName.h"

#include <QLocale>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace Orvane4_4;
using namespace scalepictures_test;

namespace {
using testsupport::PrintTo;

struct MemoInput {
    std::string name;
    bool xAxis;
    double max; // the scale runs from 0 to max
    std::function<void(ChartState&, ScaleState&, platform::PictureBox&)> change;
    // The picture or the record comes out different; otherwise the generation only has
    // to run (the input does not show for this scale) or to repaint what was touched.
    bool shows;
    std::function<void(ScaleState&)> prepare = {}; // the record before the first generation
};

void PrintTo(const MemoInput& c, std::ostream* os)
{
    *os << (c.xAxis ? "X " : "Y ") << c.name;
}

class ScaleMemoTest : public ScalePictureTest {
protected:
    ~ScaleMemoTest() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    ScaleState& setUp(bool xAxis, double max)
    {
        xAxis_ = xAxis;
        ScaleState& r = xAxis ? setUpX(6000, 0, max) : setUpY(3000, 0, max);
        r.Label = QStringLiteral("Time");
        return r;
    }

    platform::PictureBox& pic() { return xAxis_ ? xPic() : yPic(); }
    ScaleState& record() { return (xAxis_ ? s->XScaleState : s->YScaleState)[0]; }
    std::uint64_t runs() const { return (xAxis_ ? s->XScaleGeneration : s->YScaleGeneration)[0].runs; }
    void generate() { xAxis_ ? GenerateXScale(*s, 0) : GenerateYScale(*s, 0); }

    // Generates until a generation finds nothing to do: the label overhang and the
    // picture's size settle after a generation or two.
    void settle()
    {
        for (int i = 0; i < 6; ++i) {
            const std::uint64_t before = runs();
            generate();
            if (runs() == before)
                return;
        }
        ADD_FAILURE() << "the generation does not settle";
    }

    bool xAxis_ = true;
};

class ScaleMemoInputTest : public ScaleMemoTest, public ::testing::WithParamInterface<MemoInput> {};

TEST_P(ScaleMemoInputTest, ChangingTheInputRunsTheGenerationAndNothingElseDoes)
{
    const MemoInput& c = GetParam();
    setUp(c.xAxis, c.max);
    if (c.prepare)
        c.prepare(record());
    settle();

    const std::uint64_t settled = runs();
    const QImage image = pic().image();
    const ScaleState rec = record();
    generate();
    EXPECT_EQ(runs(), settled) << "nothing changed: no generation";
    EXPECT_EQ(pic().image(), image);
    EXPECT_TRUE(SameScaleState(record(), rec));

    c.change(*s, record(), pic());
    generate();
    EXPECT_EQ(runs(), settled + 1) << "the changed input runs the generation";
    if (c.shows) {
        EXPECT_TRUE(pic().image() != image || !SameScaleState(record(), rec)) << "the change shows";
    }
    settle();
}

// A picture drawn on by someone else is painted again as the generation paints it.
TEST_F(ScaleMemoTest, ATouchedPictureIsPaintedAgain)
{
    for (const bool x : {true, false}) {
        SCOPED_TRACE(x ? "X" : "Y");
        setUp(x, 100);
        settle();
        const std::uint64_t settled = runs();
        const QImage image = pic().image();
        pic().Line(0, 0, 600, 600, kCaption);
        ASSERT_NE(pic().image(), image);
        generate();
        EXPECT_EQ(runs(), settled + 1);
        EXPECT_EQ(pic().image(), image);
    }
}

// A scale drawn over two ranges in turn (a trend's X scales at every append: ranged,
// then shown over the window) shows the other range's drawing again instead of
// running: the picture and the record are what the last run over that range left.
TEST_F(ScaleMemoTest, TwoRangesInTurnShowTheirDrawingsAgain)
{
    for (const bool x : {true, false}) {
        SCOPED_TRACE(x ? "X" : "Y");
        setUp(x, 100);
        settle();
        std::map<double, std::pair<QImage, ScaleState>> lastRun{{100.0, {pic().image(), record()}}};
        int shownAgain = 0;
        for (int round = 0; round < 6; ++round)
            for (const double max : {100.0, 37.0}) {
                SCOPED_TRACE(max);
                record().Min = 0;
                record().Max = max;
                const std::uint64_t before = runs();
                generate();
                if (runs() != before) {
                    lastRun[max] = {pic().image(), record()};
                    continue;
                }
                ++shownAgain;
                EXPECT_EQ(pic().image(), lastRun[max].first);
                EXPECT_TRUE(SameScaleState(record(), lastRun[max].second));
            }
        EXPECT_GE(shownAgain, 6) << "the drawings are shown again";
    }
}

// The render driver's clear: a picture its next generation paints whole keeps its
// drawing; one whose generation draws nothing, or that no generation takes, is cleared.
TEST_F(ScaleMemoTest, AClearWaitsForTheNextGeneration)
{
    setUp(true, 100);
    settle();
    const std::uint64_t settled = runs();
    const QImage image = pic().image();
    ClearScalePicture(*s, true, 0, kPaper);
    generate();
    EXPECT_EQ(runs(), settled) << "the clear is dropped";
    EXPECT_EQ(pic().image(), image);
    const ScaleState kept = record();
    pic().setBackColor(kPaper); // what the clear would have done, and a generation after it
    s->XScaleGeneration[0].valid = false;
    generate();
    EXPECT_EQ(pic().image(), image);
    EXPECT_TRUE(SameScaleState(record(), kept));

    record().LabelOverhang = 3000; // no room: the generation leaves the picture as it is
    ClearScalePicture(*s, true, 0, kPaper);
    generate();
    EXPECT_GT(runs(), settled);
    EXPECT_FALSE(hasInk(pic().image(), kInk, pic().image().rect())) << "cleared before the generation";

    pic().PSet(150, 150, kInk);
    ClearScalePicture(*s, true, 0, kPaper);
    FinishScalePictureClears(*s);
    EXPECT_FALSE(hasInk(pic().image(), kInk, pic().image().rect())) << "cleared when no generation took it";

    pic().PSet(150, 150, kInk);
    ClearScalePicture(*s, true, 0, kCaption); // another colour clears at once
    EXPECT_EQ(pic().BackColor(), kCaption);
    EXPECT_FALSE(hasInk(pic().image(), kInk, pic().image().rect()));
}

// What the memo gives back is what a generation makes: record and pixels.
TEST_F(ScaleMemoTest, ATakenBackGenerationEqualsARun)
{
    for (const bool x : {true, false}) {
        SCOPED_TRACE(x ? "X" : "Y");
        ScaleState& r = setUp(x, 77);
        r.ScaleInterval = 15;
        settle();
        const ScaleState entry = record();
        generate(); // taken back
        const ScaleState taken = record();
        const QImage takenImage = pic().image();

        record() = entry;
        (x ? s->XScaleGeneration : s->YScaleGeneration)[0].valid = false;
        const std::uint64_t before = runs();
        generate();
        ASSERT_EQ(runs(), before + 1);
        EXPECT_TRUE(SameScaleState(record(), taken));
        EXPECT_EQ(pic().image(), takenImage);
    }
}

// The ticks, label form and pen a generation finds are what the drawing before it
// left: a generation that writes them before it reads them takes back the stored one
// whatever they are, and gives what a run from them gives. One that passed them on
// (a picture with no room for ticks leaves its record's label form as it was) keeps
// them in its key.
TEST_F(ScaleMemoTest, WhatTheDrawingBeforeLeftIsNoInputOfAGenerationThatWritesIt)
{
    const std::pair<const char*, std::function<void(ScaleState&)>> leftovers[] = {
        {"positions", [](ScaleState& r) { r.Ticks.TickSpacing += 1; r.Ticks.FirstTickPos -= 7; }},
        {"ticks", [](ScaleState& r) { r.Ticks = ScaleTicks{}; r.Ticks.Interval = 5; r.Ticks.NumTicks = 3; }},
        {"label form", [](ScaleState& r) { r.ExponentLabels = !r.ExponentLabels; }},
    };
    for (const bool x : {true, false})
        for (const auto& [what, change] : leftovers) {
            SCOPED_TRACE(std::string(x ? "X " : "Y ") + what);
            setUp(x, 100);
            settle();
            change(record());
            const ScaleState entry = record();
            const std::uint64_t settled = runs();
            generate();
            EXPECT_EQ(runs(), settled) << "taken back";
            const ScaleState taken = record();
            const QImage takenImage = pic().image();
            record() = entry;
            (x ? s->XScaleGeneration : s->YScaleGeneration)[0].valid = false;
            generate();
            EXPECT_TRUE(SameScaleState(record(), taken)) << "a run gives the same record";
            EXPECT_EQ(pic().image(), takenImage);
        }

    for (const bool x : {true, false}) {
        SCOPED_TRACE(x ? "X, no room" : "Y, no room");
        ScaleState& r = setUp(x, 100);
        r.LabelOverhang = 9000; // wider than the picture: no ticks are made
        settle();
        const std::uint64_t settled = runs();
        record().ExponentLabels = !record().ExponentLabels;
        const bool handed = record().ExponentLabels;
        generate();
        EXPECT_EQ(runs(), settled + 1) << "the form passed on is in the key";
        EXPECT_EQ(record().ExponentLabels, handed);
    }
}

// A generation repairs an empty range before it draws: the range pass keeps the repaired
// range as the record's, a drawing the range it was given. Either, taking back the
// other's generation of the same inputs, gives the range a run of its own gives.
TEST_F(ScaleMemoTest, ATakenBackGenerationKeepsTheRangeItsPassKeeps)
{
    for (const bool x : {true, false}) {
        SCOPED_TRACE(x ? "X" : "Y");
        for (const bool rangePassFirst : {true, false}) {
            SCOPED_TRACE(rangePassFirst ? "drawing after the range pass" : "range pass after a drawing");
            ScaleState& r = setUp(x, 5);
            r.Min = r.FullMin = 5; // empty: repaired before drawing
            const auto pass = [&](bool rangePass) {
                if (rangePass)
                    GenerateRangeScale(*s, x, 0);
                else
                    generate();
            };
            const ScaleState given = record();
            // What the second pass gives when it runs.
            pass(!rangePassFirst);
            const ScaleState run = record();
            ASSERT_TRUE(rangePassFirst ? run.Min == 5 : run.Min != 5) << "the range is repaired";

            record() = given;
            (x ? s->XScaleGeneration : s->YScaleGeneration)[0].valid = false;
            pass(rangePassFirst);
            const std::uint64_t before = runs();
            record() = given;
            pass(!rangePassFirst);
            EXPECT_EQ(runs(), before) << "taken back";
            EXPECT_TRUE(SameBits(record().Min, run.Min) && SameBits(record().Max, run.Max)
                        && SameBits(record().FullMin, run.FullMin) && SameBits(record().FullMax, run.FullMax));
        }
    }
}

// A generation that reports is not stored: the next one runs again.
TEST_F(ScaleMemoTest, AGenerationThatReportedIsNotStored)
{
    ScaleState& r = setUp(true, 19);
    r.ScaleInterval = 1E-4;
    const std::uint64_t reports = s->log.Reports;
    generate();
    EXPECT_EQ(s->log.Reports, reports + 1);
    const std::uint64_t afterReport = runs();
    generate();
    EXPECT_EQ(runs(), afterReport + 1) << "the reporting generation was not kept";
    EXPECT_EQ(s->log.Reports, reports + 1) << "reported once";
    settle();
}

const auto setFont = [](bool ticks, std::function<void(QString&, float&, bool&, bool&, bool&, bool&, int&)> f) {
    return [ticks, f](ChartState&, ScaleState& r, platform::PictureBox&) {
        if (ticks)
            f(r.TicksFontName, r.TicksFontSize, r.TicksFontItalic, r.TicksFontBold, r.TicksFontStrikethru,
              r.TicksFontUnderline, r.TicksFontColor);
        else
            f(r.LabelFontName, r.LabelFontSize, r.LabelFontItalic, r.LabelFontBold, r.LabelFontStrikethru,
              r.LabelFontUnderline, r.LabelFontColor);
    };
};

using F = std::function<void(QString&, float&, bool&, bool&, bool&, bool&, int&)>;

std::vector<MemoInput> memoInputs()
{
    std::vector<MemoInput> rows;
    for (const bool x : {true, false}) {
        const auto row = [&](const std::string& name, double max, auto change, bool shows) {
            rows.push_back({name, x, max, change, shows});
        };
        using R = ScaleState&;
        using S = ChartState&;
        using P = platform::PictureBox&;
        row("Min", 100, [](S, R r, P) { r.Min = 10; }, true);
        row("Max", 100, [](S, R r, P) { r.Max = 250; }, true);
        row("FullMax", 100, [](S, R r, P) { r.FullMax = 123456; }, x); // the X overhang measures it
        row("PreviousInterval", 100, [](S, R r, P) { r.KeepInterval = true; r.Ticks.Interval = 5; }, true);
        row("Visible", 100, [](S, R r, P) { r.Visible = !r.Visible; }, false);
        row("LogScale", 100, [](S, R r, P) { r.LogScale = true; }, true);
        row("NumericFormat", 100, [](S, R r, P) { r.NumericFormat = QStringLiteral("0.00"); }, true);
        row("DateTimeFormat", 100,
            [](S, R r, P) {
                r.DateTimeScale = true;
                r.DateTimeFormat = QStringLiteral("dd hh:mm");
            },
            true);
        row("TickLabelSpacing", 100, [](S, R r, P) { r.TickLabelSpacing = 4; }, true);
        row("ScaleInterval", 100, [](S, R r, P) { r.ScaleInterval = 25; }, true);
        row("ScaleWidthHeight", 100, [](S, R r, P) { r.ScaleWidthHeight = 900; }, true);
        row("LabelOverhang", 100, [](S, R r, P) { r.LabelOverhang = 450; }, true);
        row("Label", 100, [](S, R r, P) { r.Label = QStringLiteral("Speed"); }, true);
        const std::pair<const char*, F> fontChanges[] = {
            {"FontName", [](QString& n, float&, bool&, bool&, bool&, bool&, int&) { n = QStringLiteral("Courier New"); }},
            {"FontSize", [](QString&, float& z, bool&, bool&, bool&, bool&, int&) { z = 12; }},
            {"FontItalic", [](QString&, float&, bool& i, bool&, bool&, bool&, int&) { i = true; }},
            {"FontBold", [](QString&, float&, bool&, bool& b, bool&, bool&, int&) { b = true; }},
            {"FontStrikethru", [](QString&, float&, bool&, bool&, bool& k, bool&, int&) { k = true; }},
            {"FontUnderline", [](QString&, float&, bool&, bool&, bool&, bool& u, int&) { u = true; }},
            {"FontColor", [](QString&, float&, bool&, bool&, bool&, bool&, int& c) { c = 0x00FF00; }},
        };
        for (const bool ticks : {true, false})
            for (const auto& [what, f] : fontChanges)
                row(std::string(ticks ? "Ticks" : "Label") + what, 100, setFont(ticks, f), true);
        // A "," separator widens the Y labels 0.2, 0.4, ... for measuring differently.
        row("DecimalSeparator", 1, [](S s, R, P) { s.DecimalSeparator = QStringLiteral(","); }, !x);
        row("Locale", 10000, [](S, R, P) { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }, true);
        row("MajorTickLength", 100, [](S s, R, P) { s.MajorTickLength = 150; }, true);
        row("MinorTickLength", 100, [](S s, R, P) { s.MinorTickLength = 75; }, true);
        row("TickLabelGap", 100, [](S s, R, P) { s.TickLabelGap = 120; }, true);
        row("TwipsPerPixelX", 100, [](S s, R, P) { s.TwipsPerPixelX = 30; }, !x); // the Y caption's width
        row("TwipsPerPixelY", 100, [](S s, R, P) { s.TwipsPerPixelY = 30; }, true);
        // A Y label wider than its share of the control's width takes the exponent form.
        rows.push_back({"ChartScaleWidth", x, 1E9, [](S s, R, P) { s.ChartScaleWidth = 2000; }, !x,
                        [](R r) { r.NumericFormat = AutoNumericFormat(); }});
        row("ScreenTwipsPerPixel", 100, [](S, R, P) { platform::setTwipsPerPixelOverride(12, 12); }, false);
        row("BackColor", 100, [](S, R, P p) { p.setBackColor(0xEEEEEE); }, true);
        row("PictureWidth", 100, [](S, R, P p) { p.setWidth(p.Width() + 1500); }, x); // Y sets its own width
        row("PictureHeight", 100, [](S, R, P p) { p.setHeight(p.Height() + 1500); }, !x); // X sets its own height
        row("Border", 100, [](S, R, P p) { p.setBorderStyle(short(1 - p.BorderStyle())); }, true);
        row("ScaleMode", 100, [](S, R, P p) { p.setScaleMode(platform::PictureBox::Pixels); }, true);
        row("PictureFont", 100, [](S, R, P p) { p.setFontSize(20); }, false); // each sets its ticks font before measuring
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Inputs, ScaleMemoInputTest, ::testing::ValuesIn(memoInputs()),
                         [](const ::testing::TestParamInfo<MemoInput>& info) {
                             return std::string(info.param.xAxis ? "X" : "Y") + info.param.name;
                         });

// The whole control: a Refresh that changes nothing generates no scale, and shows
// exactly what generating every scale again shows.
class RefreshMemoTest : public ScalePictureTest {
protected:
    RefreshMemoTest()
    {
        ctl->resize(700, 450);
        ctl->XScale(1)->setLabel(QStringLiteral("Time"));
        ctl->YScale(1)->setLabelVertical(QStringLiteral("Level"));
    }

    std::uint64_t totalRuns() const
    {
        std::uint64_t n = 0;
        for (const auto& g : s->XScaleGeneration)
            n += g.runs;
        for (const auto& g : s->YScaleGeneration)
            n += g.runs;
        return n;
    }

    std::vector<QImage> pictures() const
    {
        std::vector<QImage> out;
        for (int i = 0; i < 10; ++i) {
            out.push_back(s->picXScale[std::size_t(i)]->image());
            out.push_back(s->picYScale[std::size_t(i)]->image());
        }
        out.push_back(s->picXScalesVisible->image());
        out.push_back(s->picYScalesVisible->image());
        return out;
    }

    // What the chart shows now is what `redraw` shows with every stored generation
    // dropped, so that every scale is generated again.
    template <class Redraw>
    void expectWhatGeneratingEveryScaleShows(Redraw&& redraw)
    {
        const std::vector<QImage> shown = pictures();
        const ScaleStateArray xs = s->XScaleState;
        const ScaleStateArray ys = s->YScaleState;
        const std::uint64_t before = totalRuns();
        for (auto& g : s->XScaleGeneration)
            g.valid = false;
        for (auto& g : s->YScaleGeneration)
            g.valid = false;
        redraw();
        EXPECT_GT(totalRuns(), before);
        EXPECT_TRUE(pictures() == shown);
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(SameScaleState(s->XScaleState[std::size_t(i)], xs[std::size_t(i)])) << "X scale " << i;
            EXPECT_TRUE(SameScaleState(s->YScaleState[std::size_t(i)], ys[std::size_t(i)])) << "Y scale " << i;
        }
    }
};

TEST_F(RefreshMemoTest, AnUnchangedRefreshGeneratesNoScaleAndShowsWhatARunShows)
{
    ctl->Refresh();
    ctl->Refresh();
    const std::uint64_t settled = totalRuns();
    ctl->Refresh();
    EXPECT_EQ(totalRuns(), settled);
    expectWhatGeneratingEveryScaleShows([&] { ctl->Refresh(); });
}

TEST_F(RefreshMemoTest, ASettingRegeneratesItsScale)
{
    ctl->Refresh();
    ctl->Refresh();
    const std::uint64_t xRuns = s->XScaleGeneration[0].runs;
    const std::uint64_t yRuns = s->YScaleGeneration[0].runs;
    const QImage strip = s->picXScalesVisible->image();
    ctl->XScale(1)->TicksFont()->setColor(0x00FF00);
    ctl->Refresh();
    EXPECT_GT(s->XScaleGeneration[0].runs, xRuns);
    EXPECT_EQ(s->YScaleGeneration[0].runs, yRuns) << "the other scales are left alone";
    EXPECT_NE(s->picXScalesVisible->image(), strip);
}

// New samples before every Refresh, on manual scales: the range pass after each change
// generates no scale, not even those beyond the chart's count, whose pictures every
// redraw clears (it leaves out their drawing, which the clear would wipe). What the
// chart shows then, and after a change that shows one of those scales, is what a chart
// given the same samples and settings at once shows.
struct SampleFrameFollowUp {
    const char* name;
    void (*change)(Orvane4_4::Orvane4Ctl&);
};

void PrintTo(const SampleFrameFollowUp& c, std::ostream* os)
{
    *os << c.name;
}

class SampleFrameMemoTest : public RefreshMemoTest, public ::testing::WithParamInterface<SampleFrameFollowUp> {
protected:
    static constexpr int kSamples = 400;

    static void setUpChart(Orvane4_4::Orvane4Ctl& c)
    {
        c.resize(700, 450);
        c.Profile(1)->setNumSamples(kSamples);
        for (short i = 1; i <= 2; ++i) {
            c.XScale(i)->setScaleMode(Orvane4_4::smManual);
            c.XScale(i)->setMin(0);
            c.XScale(i)->setMax(kSamples - 1);
            c.YScale(i)->setScaleMode(Orvane4_4::smManual);
            c.YScale(i)->setMin(-1.5);
            c.YScale(i)->setMax(1.5);
        }
    }

    // Frame k's samples, handed over as rows of X and Y.
    static void handFrame(Orvane4_4::Orvane4Ctl& c, int k)
    {
        std::vector<double> rows;
        for (int i = 0; i < kSamples; ++i) {
            rows.push_back(i);
            rows.push_back(std::sin(0.05 * i + k));
        }
        c.setProfileData(1, rows.data(), kSamples);
    }
};

TEST_P(SampleFrameMemoTest, NewSamplesGenerateNoScaleAndShowWhatGeneratingEveryScaleShows)
{
    setUpChart(*ctl);
    for (int k = 0; k < 3; ++k) {
        handFrame(*ctl, k);
        ctl->Refresh();
    }
    const std::uint64_t settled = totalRuns();
    handFrame(*ctl, 3);
    ctl->Refresh();
    EXPECT_EQ(totalRuns(), settled) << "new samples on the same scales generate no scale";

    GetParam().change(*ctl);
    handFrame(*ctl, 4);
    ctl->Refresh();
    expectWhatGeneratingEveryScaleShows([&] {
        handFrame(*ctl, 4);
        ctl->Refresh();
    });
}

const SampleFrameFollowUp kSampleFrameFollowUps[] = {
    {"Nothing", [](Orvane4_4::Orvane4Ctl&) {}},
    {"SecondXScale", [](Orvane4_4::Orvane4Ctl& c) { c.setNumXScales(2); }},
    {"SecondYScale", [](Orvane4_4::Orvane4Ctl& c) { c.setNumYScales(2); }},
};

INSTANTIATE_TEST_SUITE_P(FollowUps, SampleFrameMemoTest, ::testing::ValuesIn(kSampleFrameFollowUps),
                         [](const ::testing::TestParamInfo<SampleFrameFollowUp>& info) { return std::string(info.param.name); });

// The visible strips: a Refresh that changes nothing leaves them as they are; any
// change that feeds a strip composes it again, and what it shows then is what a
// composition from scratch shows.
struct StripChange {
    const char* name;
    std::function<void(Orvane4_4::Orvane4Ctl&, ChartState&)> change;
};

void PrintTo(const StripChange& c, std::ostream* os)
{
    *os << c.name;
}

class StripMemoTest : public RefreshMemoTest, public ::testing::WithParamInterface<StripChange> {
protected:
    std::vector<QImage> strips() const { return {s->picXScalesVisible->image(), s->picYScalesVisible->image()}; }
    std::vector<qint64> keys() const
    {
        return {s->picXScalesVisible->layerInfo().key, s->picYScalesVisible->layerInfo().key};
    }
};

TEST_F(StripMemoTest, AnUnchangedRefreshKeepsTheStripsAndAComposedOneReadsTheSame)
{
    ctl->Refresh();
    ctl->Refresh();
    const std::vector<qint64> kept = keys();
    const std::vector<QImage> shown = strips();
    ctl->Refresh();
    EXPECT_EQ(keys(), kept) << "nothing was composed again";
    s->XStripComposition.valid = false;
    s->YStripComposition.valid = false;
    ctl->Refresh();
    EXPECT_NE(keys(), kept);
    EXPECT_TRUE(strips() == shown);
}

TEST_P(StripMemoTest, AChangeShowsWhatAComposedStripShows)
{
    ctl->Refresh();
    ctl->Refresh();
    GetParam().change(*ctl, *s);
    ctl->Refresh();
    const std::vector<QImage> shown = strips();
    s->XStripComposition.valid = false;
    s->YStripComposition.valid = false;
    ShowXScales(*s);
    s->YStacking ? ShowYScalesStacked(*s, true) : ShowYScales(*s, true);
    EXPECT_TRUE(strips() == shown);
}

const StripChange kStripChanges[] = {
    {"TicksColour", [](Orvane4_4::Orvane4Ctl& c, ChartState&) { c.XScale(1)->TicksFont()->setColor(0x00FF00); }},
    {"YRange", [](Orvane4_4::Orvane4Ctl& c, ChartState&) { c.YScale(1)->setMax(7.0); }},
    {"XRange", [](Orvane4_4::Orvane4Ctl& c, ChartState&) { c.XScale(1)->setMin(-3.0); }},
    {"BackColour", [](Orvane4_4::Orvane4Ctl& c, ChartState&) { c.setBackColor(0xE0F0E0); }},
    {"Size", [](Orvane4_4::Orvane4Ctl& c, ChartState&) { c.resize(760, 380); }},
    {"StripDrawnOn",
     [](Orvane4_4::Orvane4Ctl&, ChartState& st) {
         st.picXScalesVisible->setScaleMode(platform::PictureBox::Pixels);
         st.picXScalesVisible->Line(0, 0, 30, 10, 0x0000FF);
         st.picYScalesVisible->Cls();
     }},
    {"PictureDrawnOn",
     [](Orvane4_4::Orvane4Ctl&, ChartState& st) {
         st.picXScale[0]->setScaleMode(platform::PictureBox::Pixels);
         st.picXScale[0]->Line(0, 0, 30, 10, 0x0000FF);
     }},
    {"Stacked",
     [](Orvane4_4::Orvane4Ctl& c, ChartState&) {
         c.setNumYStacks(2);
         c.setYStacking(true);
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, StripMemoTest, ::testing::ValuesIn(kStripChanges),
                         [](const ::testing::TestParamInfo<StripChange>& info) { return std::string(info.param.name); });

} // namespace
