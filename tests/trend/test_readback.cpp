/*
 * Sets up chart state by hand and checks what can be read back from it: axis ranges, crosshair
 * coordinates and profile values. The tests write straight into the shared ChartState, then call
 * either the control's properties, which count from 1, or PlotCoordValue, which counts axes from
 * 0. Coordinates come back as text, and an empty text means no answer. The error log and the
 * recorded boxes show whether a call stayed silent; both keep their content between table rows, so
 * rows that count entries clear them first.
 */
#include "TrendFixture.h"

#include "state/ProfileValue.h"
#include "scales/PlotCoord.h"

#include <cmath>
#include <limits>

using namespace trendtest;

namespace {

// A sample equal to this value counts as no data. It is finite, so arithmetic on it gives an
// ordinary number instead of failing.
constexpr double kNull = 1.79E+308;
const QString kEmpty = QStringLiteral("<empty>"); // marks an expected empty text in tables

// The samples (0, 0), (10, 100) and (20, 50) rise and then fall, so a midpoint on either side
// tells interpolation apart from taking the left or the right neighbour.
class ReadBack : public ChartFixture {
protected:
    ReadBack()
    {
        setProfiles({3});
        setSamples(0, {0, 10, 20}, {0, 100, 50});
    }
    QString at(double x) const { return ctl.ProfileYCoordinate(1, x); }
};

// Gives an empty answer a visible form, so a table can tell it from "0".
QString shown(const QString& text) { return text.isEmpty() ? kEmpty : text; }

} // namespace

TEST_F(ReadBack, BadIndexesAreLoggedAndGiveEmptyResults)
{
    s.NumXScales = 2;
    s.NumYScales = 3;
    // The arrays have room beyond the counts. X number 3 would read index 2 and return 42, which
    // the check for an empty text or 0 rejects.
    s.MinX[2] = s.MaxX[2] = s.MinY[3] = 42; // what an unchecked index would read
    struct Case {
        const char* property;
        std::function<QString()> get; // the result as text
        QString message;
    };
    auto num = [](double v) { return QString::number(v); };
    // The coordinate lookups report a fixed text, while the range getters put the rejected number
    // into theirs.
    const Case cases[] = {
        {"XCoordinate", [&] { return shown(ctl.XCoordinate(0)); }, "Array index out of bounds"},
        {"XCoordinate", [&] { return shown(ctl.XCoordinate(3)); }, "Array index out of bounds"},
        {"YCoordinate", [&] { return shown(ctl.YCoordinate(4, false)); }, "Array index out of bounds"},
        {"ProfileYCoordinate", [&] { return shown(ctl.ProfileYCoordinate(2, 5)); }, "Array index out of bounds"},
        {"ProfileYCoordinate", [&] { return shown(ctl.ProfileYCoordinate(-1, 5)); }, "Array index out of bounds"},
        {"MinXValue", [&] { return num(ctl.MinXValue(3)); }, "Array index (3) out of bounds"},
        {"MaxXValue", [&] { return num(ctl.MaxXValue(0)); }, "Array index (0) out of bounds"},
        {"AbsMinXValue", [&] { return num(ctl.AbsMinXValue(-5)); }, "Array index (-5) out of bounds"},
        {"AbsMaxXValue", [&] { return num(ctl.AbsMaxXValue(11)); }, "Array index (11) out of bounds"},
        {"MinYValue", [&] { return num(ctl.MinYValue(4)); }, "Array index (4) out of bounds"},
        {"MaxYValue", [&] { return num(ctl.MaxYValue(0)); }, "Array index (0) out of bounds"},
        {"AbsMinYValue", [&] { return num(ctl.AbsMinYValue(4)); }, "Array index (4) out of bounds"},
        {"AbsMaxYValue", [&] { return num(ctl.AbsMaxYValue(32767)); }, "Array index (32767) out of bounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        // Each row demands exactly one log line and one box, so both start empty. ErrorMsgShown is
        // left alone, yet every row still expects its own box.
        QFile::remove(ErrorLogPath(dir.path()));
        boxes.clear();
        const QString result = c.get();
        EXPECT_TRUE(result == kEmpty || result == "0") << result.toStdString();
        const QString proc = QStringLiteral("Get ") + c.property;
        EXPECT_EQ(logLines(), QStringList{messageLine(proc, c.message)});
        EXPECT_EQ(boxes.texts(), QStringList{"(" + proc + ") - " + c.message});
        EXPECT_EQ(s.log.ErrorMessage, c.message);
    }
}

TEST_F(ReadBack, RangesReadTheAxisOfTheNumber)
{
    s.NumXScales = 2;
    s.NumYScales = 2;
    // All sixteen values differ, so reading the wrong axis, bound or slot changes the result.
    // Number 2 reads index 1, where MinX holds 1 + 1 = 2.
    for (int i = 0; i < 2; ++i) {
        s.MinX[i] = 1 + i, s.MaxX[i] = 10 + i, s.AbsMinX[i] = -1 - i, s.AbsMaxX[i] = 20 + i;
        s.MinY[i] = 3 + i, s.MaxY[i] = 30 + i, s.AbsMinY[i] = -3 - i, s.AbsMaxY[i] = 40 + i;
    }
    EXPECT_EQ(ctl.MinXValue(2), 2);
    EXPECT_EQ(ctl.MaxXValue(2), 11);
    EXPECT_EQ(ctl.AbsMinXValue(1), -1);
    EXPECT_EQ(ctl.AbsMaxXValue(2), 21);
    EXPECT_EQ(ctl.MinYValue(1), 3);
    EXPECT_EQ(ctl.MaxYValue(2), 31);
    EXPECT_EQ(ctl.AbsMinYValue(2), -4);
    EXPECT_EQ(ctl.AbsMaxYValue(1), 40);
    EXPECT_TRUE(logLines().isEmpty());
}

// These setters can be called without an exception, but each one just adds a log line under a Let
// name.
TEST_F(ReadBack, SettersOnlyReport)
{
    // The MaxYValue setter below is handed 9 for this same axis, and 5 must survive.
    s.MaxY[0] = 5;
    using Set = std::function<void()>;
    const std::pair<const char*, Set> cases[] = {
        {"XCoordinate", [&] { ctl.setXCoordinate(1, true, "x"); }},
        {"YCoordinate", [&] { ctl.setYCoordinate(1, true, "y"); }},
        {"ProfileYCoordinate", [&] { ctl.setProfileYCoordinate(1, 0, "p"); }},
        {"MinXValue", [&] { ctl.setMinXValue(1, 9); }},
        {"MaxXValue", [&] { ctl.setMaxXValue(1, 9); }},
        {"MinYValue", [&] { ctl.setMinYValue(1, 9); }},
        {"MaxYValue", [&] { ctl.setMaxYValue(1, 9); }},
        {"AbsMinXValue", [&] { ctl.setAbsMinXValue(1, 9); }},
        {"AbsMaxXValue", [&] { ctl.setAbsMaxXValue(1, 9); }},
        {"AbsMinYValue", [&] { ctl.setAbsMinYValue(1, 9); }},
        {"AbsMaxYValue", [&] { ctl.setAbsMaxYValue(1, 9); }},
    };
    QStringList expected;
    for (const auto& [name, set] : cases) {
        set();
        expected << messageLine(QStringLiteral("Let ") + name, QStringLiteral("Setting ") + name + QStringLiteral(" is not supported"));
    }
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(ctl.MaxYValue(1), 5);
}

TEST_F(ReadBack, CoordinatesFollowTheCrosshairOnlyInCrosshairMode)
{
    s.XScaleState[0].Ticks.Min = 0;
    s.XScaleState[0].Ticks.Max = 100;
    s.YScaleState[0].Ticks.Min = 0;
    s.YScaleState[0].Ticks.Max = 10;
    // The crosshair is halfway across, (1515 - 15) / 3000 = 0.5, which is 50 on the X scale. It
    // lies (515 - 15) / 2000 = 0.25 below the top, and since Y values grow upwards that is 10 *
    // 0.75 = 7.5.
    s.PlotLeft = 15, s.PlotWidth = 3000, s.PlotTop = 15, s.PlotHeight[0] = 2000;
    s.CrosshairsX = 1515, s.CrosshairsY = 515;
    s.XScaleState[0].Ticks.Interval = 10;
    // A step of 0.1 needs one decimal, and the formatted coordinate carries one more, hence 7.50.
    s.YScaleState[0].Ticks.Interval = 0.1;

    // Crosshair mode is still off. The answer is empty and nothing is logged, unlike with a bad
    // index.
    EXPECT_EQ(ctl.XCoordinate(1), QString());
    EXPECT_EQ(ctl.YCoordinate(1), QString());
    s.CrosshairsMode = true;
    EXPECT_EQ(ctl.XCoordinate(1, false), "50");
    EXPECT_EQ(ctl.YCoordinate(1, false), "7.5");
    EXPECT_EQ(ctl.YCoordinate(1), "7.50");
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(ReadBack, ProfileValueInterpolatesBetweenNeighbours)
{
    struct Case {
        const char* name;
        std::function<void(ReadBack&)> setup;
        std::vector<std::pair<double, QString>> answers;
    };
    auto none = [](ReadBack&) {};
    // The linear row gives 0 + 0.5 * 100 = 50 at x = 5 and 100 - 0.5 * 50 = 75 at 15, with no
    // extrapolation outside 0 to 20. A NULL sample blanks itself and both spans that touch it,
    // while exact hits on 0 and 20 still answer. Stair mode and a Boolean Y scale hold the left
    // sample; a Boolean X scale takes the right one, so 5 reads 100.
    const Case cases[] = {
        {"linear", none, {{5, "50"}, {15, "75"}, {10, "100"}, {0, "0"}, {20, "50"}, {25, kEmpty}, {-1, kEmpty}}},
        {"NULL neighbour", [](ReadBack& f) { f.s.m_ChartData[0].Y[1] = kNull; },
         {{5, kEmpty}, {15, kEmpty}, {10, kEmpty}, {0, "0"}, {20, "50"}}},
        {"stair mode", [](ReadBack& f) { f.s.Profile[0]->setStairMode(true); }, {{5, "0"}, {15, "100"}, {10, "100"}}},
        {"Boolean Y scale", [](ReadBack& f) { f.s.YAxis[0].Scale->setNumericFormat("True/False"); }, {{5, "0"}, {15, "100"}}},
        {"Boolean X scale", [](ReadBack& f) { f.s.XAxis[0].Scale->setNumericFormat("On/Off"); }, {{5, "100"}, {15, "50"}}},
        {"Boolean format in another letter case", [](ReadBack& f) { f.s.YAxis[0].Scale->setNumericFormat("true/false"); },
         {{5, "50"}}},
        {"Boolean format on a date-time scale",
         [](ReadBack& f) {
             // A Boolean word pair counts while the style is numeric. Under the date-time style it
             // is ignored, and 5 interpolates to 50 again.
             f.s.YAxis[0].Scale->setNumericFormat("Yes/No");
             f.s.YAxis[0].Scale->setFormatStyle(fsDateTime);
         },
         {{5, "50"}}},
        {"stair mode over a Boolean X scale",
         [](ReadBack& f) {
             // Alone, this format would give the right sample, 100. Stair mode wins, so the left
             // sample, 0, is returned.
             f.s.XAxis[0].Scale->setNumericFormat("On/Off");
             f.s.Profile[0]->setStairMode(true);
         },
         {{5, "0"}}},
        {"X scale factor 2", [](ReadBack& f) { f.s.XScaleFactor[0] = 2; }, {{10, "50"}, {40, "50"}, {20, "100"}, {41, kEmpty}}},
        {"Y scale factor 3", [](ReadBack& f) { f.s.YScaleFactor[0] = 3; }, {{5, "150"}, {10, "300"}}},
        {"NULL scaled by a factor stays NULL", [](ReadBack& f) {
             // The NULL check has to see the raw sample: 0.5 * 1.79E+308 is 8.95E+307, which no
             // longer equals the marker and would come out as a value.
             f.s.YScaleFactor[0] = 0.5;
             f.s.m_ChartData[0].Y[1] = kNull;
         },
         {{10, kEmpty}, {5, kEmpty}}},
        {"descending X", [](ReadBack& f) { f.s.m_ChartData[0].X = {20, 10, 0}; }, {{5, kEmpty}, {20, kEmpty}, {0, kEmpty}}},
    };
    // Rows share one fixture, so whatever a setup may change is put back first and the setup runs
    // last, on top of the defaults.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setProfiles({3});
        setSamples(0, {0, 10, 20}, {0, 100, 50});
        // Factors multiply the stored samples. An X factor of 2 puts them at 0, 20 and 40, so x =
        // 40 reads the last one and 41 is past the end.
        s.XScaleFactor[0] = s.YScaleFactor[0] = 1;
        for (auto* axis : {&s.XAxis[0], &s.YAxis[0]}) {
            axis->Scale->setFormatStyle(fsNumeric);
            axis->Scale->setNumericFormat("(Auto)");
        }
        s.Profile[0]->setStairMode(false);
        c.setup(*this);
        for (const auto& [x, text] : c.answers)
            EXPECT_EQ(shown(at(x)), text) << "x = " << x;
    }
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(ReadBack, ProfileValueOnLogAxesInterpolatesLogarithms)
{
    // The logarithms of 1 and 100 are 0 and 2; halfway is 1, which stands for 10. Converting back
    // may round, hence the tolerance, but on a sample the text must be exact.
    setSamples(0, {0, 10}, {1, 100});
    s.YLogScale[0] = true;
    EXPECT_NEAR(at(5).toDouble(), 10, 1e-9);
    EXPECT_EQ(at(10), "100");

    // On a logarithmic X axis 10 lies halfway between 1 and 100, so Y is half of 20. The Y flag is
    // cleared because this data has a Y of 0.
    setSamples(0, {1, 100}, {0, 20});
    s.YLogScale[0] = false;
    s.XLogScale[0] = true;
    EXPECT_NEAR(at(10).toDouble(), 10, 1e-9);
}

// Failures are reported under the lookup's name and answer nothing.
TEST_F(ReadBack, ProfileValueReportsFailuresAndAnswersNothing)
{
    struct Case {
        const char* name;
        std::function<void(ReadBack&)> setup;
        double x;
        QString step;
        int number;
    };
    // The first row asks for five samples where three are stored. In the other two, the left
    // neighbour of x = 5 is the sample (0, 0), and 0 has no logarithm.
    const Case cases[] = {
        {"arrays shorter than the window", [](ReadBack& f) { f.s.Profile[0]->setNumSamples(5); }, 5, QString(), 9},
        {"log of a non-positive Y sample", [](ReadBack& f) { f.s.YLogScale[0] = true; }, 5, "Calculate y-value", 5},
        {"log of a non-positive X sample", [](ReadBack& f) { f.s.XLogScale[0] = true; }, 5, "Calculate y-value", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ErrorLogPath(dir.path()));
        boxes.clear();
        // A runtime failure shows its box while this flag is clear and then sets it, so without
        // the reset later rows would record no box.
        s.log.ErrorMsgShown = false;
        setProfiles({3});
        setSamples(0, {0, 10, 20}, {0, 100, 50});
        s.XLogScale[0] = s.YLogScale[0] = false;
        c.setup(*this);
        // No number is made from a quantity whose step failed.
        EXPECT_EQ(at(c.x), QString());
        ASSERT_FALSE(logLines().isEmpty());
        // The log names the inner lookup, not the ProfileYCoordinate property that was called.
        // Further lines may follow this one.
        EXPECT_EQ(logLines().first(), runtimeLine("ProfileYValue", c.step, c.number));
        EXPECT_EQ(boxes.calls().size(), 1);
        EXPECT_TRUE(s.log.ErrorMsgShown);
    }
}

TEST(PlotCoordValueTest, PositionsBecomeScaleValues)
{
    // Declared before the control, so the recorder is there first and is destroyed last.
    platform::RecordingMessageSink boxes;
    Orvane4Ctl ctl;
    ChartState& s = Orvane4Ctl::Internal::state(ctl);
    s.PlotLeft = 15, s.PlotWidth = 3000, s.PlotTop = 15;
    s.PlotHeight[0] = 2000, s.PlotHeight[2] = 500;
    s.XScaleState[0].Ticks.Min = 0, s.XScaleState[0].Ticks.Max = 100;
    s.YScaleState[0].Ticks.Min = 0, s.YScaleState[0].Ticks.Max = 100;
    // Position 1015 is (1015 - 15) / 3000, one third of the way. Three decades times one third is
    // one decade, so the value is 10.
    s.XScaleState[1].Ticks.Min = 1, s.XScaleState[1].Ticks.Max = 1000;
    s.XLogScale[1] = true;
    s.YScaleState[1].Ticks.Min = 0, s.YScaleState[1].Ticks.Max = 10;
    s.StackOfYScale[1] = 2;

    auto plain = [&](double pos, bool x, short i) { return PlotCoordValue(s, pos, x, i, false).toString().toDouble(); };
    EXPECT_EQ(plain(15, true, 0), 0);
    EXPECT_EQ(plain(1515, true, 0), 50);
    EXPECT_EQ(plain(3015, true, 0), 100);
    EXPECT_EQ(plain(-1485, true, 0), -50); // outside the plot: not clamped
    // Y positions grow downwards: the plot's top edge is the scale's maximum, and 15 + 2000 is its
    // minimum.
    EXPECT_EQ(plain(15, false, 0), 100);
    EXPECT_EQ(plain(2015, false, 0), 0);
    EXPECT_NEAR(plain(1015, true, 1), 10, 1e-9);
    // The Y value uses the height of the stack that holds the scale, and only while
    // stacking is on.
    EXPECT_EQ(plain(265, false, 1), 8.75);
    // Scale 1 belongs to stack 2, which is 500 high, so 250 / 500 leaves half of 10. Without
    // stacking the height at index 0 applied: 250 / 2000 = 0.125, and 10 * 0.875 = 8.75.
    s.YStacking = true;
    EXPECT_EQ(plain(265, false, 1), 5);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST(PlotCoordValueTest, FormattedTextsFollowTheScale)
{
    platform::RecordingMessageSink boxes;
    Orvane4Ctl ctl;
    ChartState& s = Orvane4Ctl::Internal::state(ctl);
    // Position 500 is the middle of this plot, so each expected value is the mean of min and max,
    // such as 2469 / 2 = 1234.5.
    s.PlotLeft = 0, s.PlotWidth = 1000;
    ScaleState& rec = s.XScaleState[0];
    ScaleClass& scale = *s.XAxis[0].Scale;
    struct Case {
        const char* name;
        double min, max, interval;
        int style;
        QString pattern;
        QString plain, formatted;
    };
    // Automatic formatting takes its decimals from the interval and adds one, so a step of 0.1
    // turns 1234.5 into 1,234.50. In the date-time rows 0.5 is half a day, which is noon.
    const Case cases[] = {
        {"automatic decimals with grouping", 0, 2469, 0.1, fsNumeric, "(Auto)", "1234.5", "1,234.50"},
        {"negative automatic", -2469, 0, 0.1, fsNumeric, "(Auto)", "-1234.5", "-1,234.50"},
        {"automatic, huge: the exponent form, a digit finer than the labels", 0, 5e299, 5e298, fsNumeric, "(Auto)",
         "2.5E+299", "2.50E+299"},
        {"number pattern", 0, 2469, 0.1, fsNumeric, "0.000", "1234.5", "1234.500"},
        {"Boolean words", 0, 2, 1, fsNumeric, "Yes/No", "1", "Yes"},
        {"time of day", 0, 1, 0.1, fsDateTime, "hh:mm:ss", "0.5", "12:00:00"},
        {"milliseconds go to the date formatting as they stand", 0, 1, 0.1, fsDateTime, "hh:mm:ss.fff", "0.5", "12:00:00.fff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.Ticks.Min = c.min, rec.Ticks.Max = c.max, rec.Ticks.Interval = c.interval;
        scale.setFormatStyle(c.style);
        // The Yes/No pattern of an earlier row stays in the scale during the date-time rows; the
        // style keeps it from being used.
        if (c.style == fsNumeric)
            scale.setNumericFormat(c.pattern);
        else
            scale.setDateTimeFormat(c.pattern);
        EXPECT_EQ(PlotCoordValue(s, 500, true, 0, false).toString(), c.plain);
        EXPECT_EQ(PlotCoordValue(s, 500, true, 0, true).toString(), c.formatted);
    }
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST(PlotCoordValueTest, FailuresAreReportedAndTheTextMadeFromWhatIsLeft)
{
    platform::RecordingMessageSink boxes;
    Orvane4Ctl ctl;
    ChartState& s = Orvane4Ctl::Internal::state(ctl);
    s.PlotWidth = 0; // no layout yet
    s.XScaleState[3].Ticks.Min = 7, s.XScaleState[3].Ticks.Max = 9;
    // The fraction of the width cannot be computed, so nothing is added to the scale minimum and 7
    // remains.
    EXPECT_EQ(PlotCoordValue(s, 100, true, 3, false).toString(), "7");
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains("get X coordinate for axis 3"));
    EXPECT_TRUE(boxes.texts().first().contains("11 Division by zero"));
    EXPECT_TRUE(s.log.ErrorMsgShown);

    // A date out of range leaves the plain text; the box is not shown again.
    s.PlotWidth = 1000;
    // The midpoint is 1.5e9, far too large as a day number for a date, so the number itself is
    // returned as text.
    s.XScaleState[3].Ticks.Min = 1e9, s.XScaleState[3].Ticks.Max = 2e9;
    s.XAxis[3].Scale->setFormatStyle(fsDateTime);
    EXPECT_EQ(PlotCoordValue(s, 500, true, 3, true).toString(), "1500000000");
    EXPECT_EQ(boxes.calls().size(), 1);
}
