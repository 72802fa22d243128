#include "TrendFixture.h"

#include <cmath>

#include "platform/Clock.h"
#include "platform/OleDate.h"
#include "support/PixelDifference.h"

using namespace trendtest;

namespace {

std::vector<double> range(double from, double to)
{
    std::vector<double> v;
    for (double x = from; x <= to; x += 1)
        v.push_back(x);
    return v;
}

class TrendAppend : public ChartFixture {
protected:
    std::vector<double> X(int q) const { return s.m_ChartData[std::size_t(q)].X; }
    std::vector<double> Y(int q) const { return s.m_ChartData[std::size_t(q)].Y; }
};

} // namespace

// New rows push the oldest samples out; each profile takes its own two columns.
TEST_F(TrendAppend, ShiftsNewRowsIntoEveryWindow)
{
    struct Case {
        int window;
        int rows;
    };
    for (const Case c : {Case{5, 2}, Case{5, 1}, Case{5, 5}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << "window " << c.window << ", rows " << c.rows);
        setProfiles({c.window, c.window});
        std::vector<double> flat;
        for (int r = 1; r <= c.rows; ++r) {
            const double x = c.window + r;
            flat.insert(flat.end(), {x, 10 * x, 100 + x, 1000 + x});
        }
        ctl.Trend()->AddData(c.rows, flat, 4);

        const auto expectedX = range(1 + c.rows, c.window + c.rows);
        std::vector<double> y0, x1, y1;
        for (double x : expectedX) {
            y0.push_back(10 * x);
            x1.push_back(x <= c.window ? x : 100 + x);
            y1.push_back(x <= c.window ? 10 * x + 1 : 1000 + x);
        }
        EXPECT_EQ(X(0), expectedX);
        EXPECT_EQ(Y(0), y0);
        EXPECT_EQ(X(1), x1);
        EXPECT_EQ(Y(1), y1);
        EXPECT_TRUE(s.ChartDataLoaded);
        EXPECT_FALSE(s.RescaleNeeded);
    }
    EXPECT_TRUE(boxes.calls().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

// The window is the profile's NumSamples setting, read at every append; samples the
// arrays hold beyond it are not part of the window.
TEST_F(TrendAppend, WindowIsTheNumSamplesSettingOfEachProfile)
{
    setProfiles({3, 5});
    s.m_ChartData[0].X.push_back(99); // beyond the window of 3
    s.m_ChartData[0].Y.push_back(99);
    ctl.Trend()->AddData(1, block({{7.0, 70.0, 8.0, 80.0}}));
    EXPECT_EQ(X(0), (std::vector<double>{2, 3, 7, 99}));
    EXPECT_EQ(Y(0), (std::vector<double>{20, 30, 70, 99}));
    EXPECT_EQ(X(1), (std::vector<double>{2, 3, 4, 5, 8}));
    EXPECT_EQ(Y(1), (std::vector<double>{21, 31, 41, 51, 80}));
}

TEST_F(TrendAppend, SingleProfileChangesOnlyItsProfileButEveryVisibleXScaleFollows)
{
    setProfiles({4, 4, 4});
    ctl.Trend()->setDisplayLength(2.5);
    for (int i = 0; i < 10; ++i) {
        s.XAxis[std::size_t(i)].Scale->setVisible(i != 4);
        s.XScaleState[std::size_t(i)].Min = -7;
        s.XScaleState[std::size_t(i)].Max = -6;
    }
    const std::vector<double> flatX{5, 6}, flatY{50, 60};
    ctl.Trend()->AddDataSingleProfile(3, 2, flatX, flatY);

    EXPECT_EQ(X(2), (std::vector<double>{3, 4, 5, 6}));
    EXPECT_EQ(Y(2), (std::vector<double>{32, 42, 50, 60}));
    EXPECT_EQ(X(0), range(1, 4));
    EXPECT_EQ(X(1), range(1, 4));
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const ScaleState& st = s.XScaleState[std::size_t(i)];
        if (i == 4) {
            // A hidden scale is not moved to the trend window.
            EXPECT_NE(st.Min, s.AbsMaxX[std::size_t(i)] - 2.5);
        } else {
            EXPECT_EQ(st.Max, s.AbsMaxX[std::size_t(i)]);
            EXPECT_EQ(st.Min, s.AbsMaxX[std::size_t(i)] - 2.5);
        }
    }
    EXPECT_TRUE(s.ChartDataLoaded);
}

TEST_F(TrendAppend, NewDisplayLengthMovesVisibleXScalesAndKeepsTheData)
{
    setProfiles({3});
    s.XAxis[1].Scale->setVisible(false);
    s.XScaleState[1].Min = 1;
    s.XScaleState[1].Max = 2;
    setSamples(0, {230, 240, 250}, {1, 2, 3});
    s.RescaleNeeded = true;
    const auto before = s.m_ChartData[0].X;

    ctl.Trend()->setDisplayLength(30);

    EXPECT_EQ(s.XScaleState[0].Max, s.AbsMaxX[0]);
    EXPECT_EQ(s.XScaleState[0].Min, s.AbsMaxX[0] - 30);
    EXPECT_NE(s.XScaleState[1].Min, s.AbsMaxX[1] - 30);
    EXPECT_EQ(s.m_ChartData[0].X, before);
    EXPECT_FALSE(s.ChartDataLoaded);
    EXPECT_FALSE(s.RescaleNeeded);
}

// A failure while the X scales follow a new display length is reported under the
// handler, never thrown back through the trend object into the host's assignment.
TEST_F(TrendAppend, DisplayLengthHandlerTrapsItsFailures)
{
    setProfiles({3});
    s.log.ErrorMsgShown = false;
    // The control no longer holds the trend object whose event arrives: the X scales
    // cannot follow it.
    const auto trend = ctl.Trend();
    s.m_Trend.reset();
    EXPECT_NO_THROW(trend->setDisplayLength(5));
    EXPECT_EQ(trend->DisplayLength(), 5);
    const QStringList lines = logLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().contains(QStringLiteral("(m_Trend_TrendDispLength - "))) << lines.last().toStdString();
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral(" 91 ") + platform::RuntimeError::describe(91))) << lines.last().toStdString();
    EXPECT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(s.log.ErrorMsgShown);
    s.m_Trend = trend;
}

// Bad cells stage 0 and are logged one by one; one summary box follows while
// DisplayErrorMsg is set, and the setting keeps its value.
TEST_F(TrendAppend, BadCellsAreStoredAsZeroAndLogged)
{
    struct Case {
        const char* name;
        platform::Variant cell;
        double stored;
        QString obtained; // the message's value part; empty: no report
        bool errorForm = false;
    };
    const double date = 45000.25;
    const Case cases[] = {
        {"text", platform::Variant("abc"), 0, QStringLiteral("Data obtained: abc")},
        {"numeric text", platform::Variant("2.5"), 2.5, {}},
        {"empty", platform::Variant(), 0, {}},
        {"true", platform::Variant(true), -1, {}},
        {"integer", platform::Variant(std::int16_t(7)), 7, {}},
        {"date", platform::Variant::date(date), 0, QStringLiteral("Data obtained: ") + platform::dateTimeText(date)},
        {"null", platform::Variant::null(), 0, QStringLiteral("Data obtained: ")},
        {"error", platform::Variant::error(2015), 0, QStringLiteral("Error data at index: "), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ErrorLogPath(dir.path()));
        boxes.clear();
        setProfiles({4, 4});
        // Row 3 of profile 2's Y column holds the cell.
        ctl.Trend()->AddData(3, block({{5.0, 1.0, 5.0, 1.0}, {6.0, 2.0, 6.0, 2.0}, {7.0, 3.0, 7.0, c.cell}}));
        EXPECT_EQ(Y(1).back(), c.stored);
        EXPECT_EQ(X(1).back(), 7);
        if (c.obtained.isEmpty()) {
            EXPECT_TRUE(logLines().isEmpty());
            EXPECT_TRUE(boxes.calls().isEmpty());
            continue;
        }
        const QString tail = c.errorForm ? QStringLiteral("2, row: 3)") : QStringLiteral(", at index: 2, row: 3)");
        EXPECT_EQ(logLines(), QStringList{messageLine(QStringLiteral("TrendData"),
                                                      QStringLiteral("Y data not numeric.  Defaulting to 0.  (") + c.obtained + tail)});
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("An error was encountered with one or more Trend data values.\rRefer to the error log file (")
                                             + ErrorLogPath(dir.path()) + QStringLiteral(") for more details.")});
    }
    EXPECT_TRUE(ctl.LogFile()->DisplayErrorMsg());
}

TEST_F(TrendAppend, ManyBadCellsGiveOneLineEachInOrderAndOneBoxOrNone)
{
    for (const bool display : {true, false}) {
        SCOPED_TRACE(display);
        QFile::remove(ErrorLogPath(dir.path()));
        boxes.clear();
        ctl.LogFile()->setDisplayErrorMsg(display);
        setProfiles({3, 3});
        ctl.Trend()->AddData(2, block({{"a", 1.0, 1.0, "c"}, {1.0, "b", 1.0, 1.0}}));
        const QString p = QStringLiteral("X data not numeric.  Defaulting to 0.  (Data obtained: ");
        const QString q = QStringLiteral("Y data not numeric.  Defaulting to 0.  (Data obtained: ");
        const QString proc = QStringLiteral("TrendData");
        EXPECT_EQ(logLines(), (QStringList{messageLine(proc, p + "a, at index: 1, row: 1)"), messageLine(proc, q + "b, at index: 1, row: 2)"),
                                           messageLine(proc, q + "c, at index: 2, row: 1)")}));
        EXPECT_EQ(boxes.calls().size(), display ? 1 : 0);
        EXPECT_EQ(ctl.LogFile()->DisplayErrorMsg(), display);
        EXPECT_EQ(X(0), (std::vector<double>{3, 0, 1}));
    }
}

TEST_F(TrendAppend, SingleProfileBadCellsNameTheProfileNumber)
{
    setProfiles({3, 3});
    ctl.Trend()->AddDataSingleProfile(2, 2, block({{platform::Variant::error(7), 1.0}, {4.0, "zz"}}));
    const QString proc = QStringLiteral("TrendData-SingleProfile");
    EXPECT_EQ(logLines(),
              (QStringList{messageLine(proc, "X data not numeric.  Defaulting to 0.  (Error for profile: 2, row: 1)"),
                           messageLine(proc, "Y data not numeric.  Defaulting to 0.  (Data obtained: zz, for profile: 2, row: 2)")}));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("An error was encountered with one or more Trend data values for profile 2.\r"
                                                        "Refer to the error log file (")
                                         + ErrorLogPath(dir.path()) + QStringLiteral(") for more details.")});
    EXPECT_EQ(X(1), (std::vector<double>{3, 0, 4}));
    EXPECT_EQ(Y(1), (std::vector<double>{31, 1, 0}));
}

// A block that cannot be appended whole changes no profile: the failure is reported
// under the handler with its step, and the chart keeps its samples and ranges.
TEST_F(TrendAppend, BlockThatCannotBeAppendedWholeChangesNothing)
{
    struct Case {
        const char* name;
        std::function<void(ChartFixture&)> setup; // after the two windows of 3
        std::function<void(TrendClass&)> add;
        QString proc;
        QString step;
        int number;
    };
    const QString all = QStringLiteral("m_Trend_TrendDataAdded");
    const QString one = QStringLiteral("m_Trend_TrendDataAddedSingleProfile");
    const QString append = QStringLiteral("Append to m_ChartData");
    auto rows = [](int n, int cols) {
        auto a = std::make_shared<platform::VariantArray>(1, n, 1, cols);
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= cols; ++c)
                a->at(r, c) = platform::Variant(double(50 + r));
        return platform::Variant(a);
    };
    auto noSetup = [](ChartFixture&) {};
    const Case cases[] = {
        {"more rows than the second window",
         [](ChartFixture& f) { f.setSamples(0, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}); },
         [&](TrendClass& t) { t.AddData(4, rows(4, 4)); }, all, append, 9},
        {"second profile's arrays shorter than its window",
         [](ChartFixture& f) {
             // The setting moves on; the arrays have not followed yet.
             f.s.Profile[1]->setNumSamples(8);
         },
         [&](TrendClass& t) { t.AddData(1, rows(1, 4)); }, all, append, 9},
        {"block without the second profile's Y column", noSetup, [&](TrendClass& t) { t.AddData(2, rows(2, 3)); }, all,
         QStringLiteral("read Y data"), 9},
        {"block with fewer rows than announced", noSetup, [&](TrendClass& t) { t.AddData(3, rows(2, 4)); }, all,
         QStringLiteral("read X data"), 9},
        {"no rows", noSetup, [&](TrendClass& t) { t.AddData(0, rows(1, 4)); }, all, QStringLiteral("newData initialization"), 9},
        {"no array", noSetup, [&](TrendClass& t) { t.AddData(1, platform::Variant(3.0)); }, all, QStringLiteral("read X data"), 13},
        {"a date cell that is not a number", noSetup,
         [&](TrendClass& t) { t.AddDataSingleProfile(1, 1, block({{1.0, platform::Variant::date(std::nan(""))}})); }, one,
         QStringLiteral("read Y data"), 6},
        {"profile 0", noSetup, [&](TrendClass& t) { t.AddDataSingleProfile(0, 1, rows(1, 2)); }, one, append, 9},
        {"profile beyond NumProfiles", noSetup, [&](TrendClass& t) { t.AddDataSingleProfile(3, 1, rows(1, 2)); }, one, append, 9},
        {"single profile: more rows than its window", noSetup, [&](TrendClass& t) { t.AddDataSingleProfile(2, 4, rows(4, 2)); }, one,
         append, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ErrorLogPath(dir.path()));
        boxes.clear();
        s.log.ErrorMsgShown = false;
        s.ChartDataLoaded = false;
        s.XScaleState[0].Min = -1;
        s.XScaleState[0].Max = -2;
        setProfiles({3, 3});
        c.setup(*this);
        const auto before = s.m_ChartData;

        c.add(*ctl.Trend());

        for (std::size_t q = 0; q < 2; ++q) {
            EXPECT_EQ(s.m_ChartData[q].X, before[q].X);
            EXPECT_EQ(s.m_ChartData[q].Y, before[q].Y);
        }
        EXPECT_FALSE(s.ChartDataLoaded);
        EXPECT_EQ(s.XScaleState[0].Min, -1);
        EXPECT_EQ(s.XScaleState[0].Max, -2);
        EXPECT_EQ(logLines(), QStringList{runtimeLine(c.proc, c.step, c.number)});
        EXPECT_EQ(boxes.calls().size(), 1);
        EXPECT_TRUE(s.log.ErrorMsgShown);
    }
}

// The step of a numeric cell names it: "X data <cell>" for X cells of either handler,
// "Y data <cell>" for Y cells of the single-profile handler; the all-profiles handler
// keeps "read Y data" for its Y cells. The step that stays after a column is read is
// the one its last cell set, seen here by the summary box.
TEST_F(TrendAppend, NumericCellsNameThemselvesInTheStep)
{
    QStringList steps;
    const auto previous = platform::MessageBox::setSink([&](const platform::MessageBoxCall&) { steps << s.log.StepText; });
    setProfiles({3, 3});
    ctl.Trend()->AddDataSingleProfile(1, 2, block({{"bad", 1.0}, {2.0, "3.5"}}));
    ctl.Trend()->AddDataSingleProfile(1, 1, block({{1.0, "bad"}}));
    ctl.Trend()->AddData(1, block({{"bad", 1.0, 2.0, 4.25}}));
    platform::MessageBox::setSink(previous);
    EXPECT_EQ(steps, (QStringList{"Y data 3.5", "read Y data", "read Y data"}));
}

// A block full of bad cells writes the first hundred lines and one line with the count.
TEST_F(TrendAppend, ManyBadCellsWriteAHundredLinesAndACount)
{
    const int k = 150;
    setProfiles({k});
    auto a = std::make_shared<platform::VariantArray>(1, k, 1, 2);
    for (int r = 1; r <= k; ++r) {
        a->at(r, 1) = platform::Variant(double(r));
        a->at(r, 2) = platform::Variant("y");
    }
    ctl.Trend()->AddData(k, platform::Variant(a));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 101);
    EXPECT_EQ(lines[100], messageLine("TrendData", "50 more bad cells were not logged (150 in all)."));
    EXPECT_EQ(s.log.ErrorMessage, "Y data not numeric.  Defaulting to 0.  (Data obtained: y, at index: 1, row: 150)");
    EXPECT_EQ(boxes.calls().size(), 1);
}

namespace append {

using Step = void (*)(Orvane4Ctl&);

// One profile of 14 samples, X 0..13.
void data0To13(Orvane4Ctl& c)
{
    std::vector<double> rows;
    for (int k = 0; k < 14; ++k)
        rows.insert(rows.end(), {double(k), double(k % 4)});
    c.Profile(1)->setNumSamples(14);
    c.setProfileData(1, rows.data(), 14);
}

void trendOn(Orvane4Ctl& c)
{
    c.Trend()->setEnable(true);
}

void length5(Orvane4Ctl& c)
{
    c.Trend()->setDisplayLength(5);
}

struct Shown {
    std::vector<double> x;
    QImage image;
};

Shown shown(Orvane4Ctl& c)
{
    return {{c.MinXValue(1), c.MaxXValue(1)}, c.Image()};
}

// The trend's window follows its settings and the data whatever order they came in,
// given at once or each drawn by a Refresh: X 8..13, as a new control given the
// settings and then the data shows it.
TEST(TrendWindow, ShowsTheSameRangeWhateverTheOrderOfDataAndSettings)
{
    const std::vector<Step> orders[] = {
        {data0To13, trendOn, length5},
        {trendOn, data0To13, length5},
        {trendOn, length5, data0To13},
    };
    Orvane4Ctl fresh;
    fresh.resize(500, 350);
    trendOn(fresh);
    length5(fresh);
    data0To13(fresh);
    fresh.Refresh();
    const Shown want = shown(fresh);
    EXPECT_EQ(want.x, (std::vector<double>{8, 13}));
    for (std::size_t k = 0; k < std::size(orders); ++k) {
        for (const bool refreshEach : {false, true}) {
            SCOPED_TRACE(testing::Message() << "order " << k << (refreshEach ? ", each step refreshed" : ""));
            Orvane4Ctl c;
            c.resize(500, 350);
            for (const Step step : orders[k]) {
                step(c);
                if (refreshEach)
                    c.Refresh();
            }
            c.Refresh();
            const Shown got = shown(c);
            EXPECT_EQ(got.x, want.x);
            const testsupport::PixelDifference d = testsupport::pixelDifference(got.image, want.image);
            EXPECT_EQ(d.count, 0) << testsupport::describe(d).toStdString();
        }
    }
}

// The ranges an append makes follow the window as its extremes leave and come: after
// every block they are those of a new control given the same window at once (a spike
// up, one down and a NULL sample pass through a window of 150 rows, in blocks of one
// row and of more rows than a block of facts holds).
TEST(TrendWindow, RangesFollowTheWindowAsItsExtremesLeaveAndCome)
{
    constexpr int kWindow = 150;
    const auto y = [](int p, long k) {
        if (k == 160)
            return p == 0 ? 1.79E+308 : 40.0;
        if (k == 60 + 7 * p)
            return 25.0 + p;
        if (k == 200)
            return -30.0;
        return double(p) + double(k % 9) / 3;
    };
    const auto rows = [&](long from, int count) {
        std::vector<double> v;
        for (long k = from; k < from + count; ++k)
            for (int p = 0; p < 2; ++p)
                v.insert(v.end(), {double(k - 100), y(p, k)});
        return v;
    };
    const auto settings = [](Orvane4Ctl& c) {
        c.resize(500, 350);
        c.setNumProfiles(2);
        for (short p = 1; p <= 2; ++p)
            c.Profile(p)->setNumSamples(kWindow);
        c.Trend()->setEnable(true);
        c.Trend()->setDisplayLength(100);
    };
    const auto ranges = [](Orvane4Ctl& c) {
        return std::vector<double>{c.AbsMinXValue(1), c.AbsMaxXValue(1), c.AbsMinYValue(1), c.AbsMaxYValue(1)};
    };
    Orvane4Ctl got;
    settings(got);
    got.Trend()->AddData(kWindow, rows(0, kWindow), 4);
    long next = kWindow;
    for (const int b : {1, 1, 5, 1, 1, 1, 1, 64, 1, 100, 2, 1, 30, 1, 1, 70, 1}) {
        got.Trend()->AddData(b, rows(next, b), 4);
        next += b;
        Orvane4Ctl want;
        settings(want);
        want.Trend()->AddData(kWindow, rows(next - kWindow, kWindow), 4);
        EXPECT_EQ(ranges(got), ranges(want)) << "window of rows " << next - kWindow << " to " << next - 1;
    }
}

} // namespace append
