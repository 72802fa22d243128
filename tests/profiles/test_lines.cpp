// Pixels of profile lines on a small picture: NULL gaps (whatever the scale
// factor), segments cut at the plot box, step forms, overflowing samples, log
// mapping and its reports, and the dash pattern running on along a line.

#include "ProfileFixture.h"

#include "state/ErrorLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>
#include <vector>

using namespace Orvane4_4;
using proftest::ProfileTest;

namespace lines_test {

constexpr double kNull = 1.79E+308;

class Lines : public ProfileTest {
protected:
    // Draws x/y samples (pixel positions under the identity mapping) and returns the art.
    QString draw(platform::PictureBox& pic, const std::vector<double>& x, const std::vector<double>& y,
                 LineForm form = LineForm::Straight, AxisMapping xm = identity(), AxisMapping ym = identity(),
                 int step = 1)
    {
        LineJob job;
        job.x = x.data();
        job.y = y.data();
        job.count = std::int64_t(x.size());
        job.step = step;
        job.xmap = xm;
        job.ymap = ym;
        job.box = box;
        job.form = form;
        BoundedReportLog logValues(st().log, QStringLiteral("DrawPlot"), QStringLiteral("values a log scale cannot take"));
        job.logValues = &logValues;
        DrawProfileLine(st(), pic, job);
        logValues.finish();
        return art(pic);
    }
};


TEST_F(Lines, NullSampleBreaksTheLineWhateverTheScaleFactor)
{
    // The stored value is the NULL marker; a scale factor of 2 on either axis must
    // not turn it into a drawable (overflowing) value.
    for (double factor : {1.0, 2.0, -0.5}) {
        auto pic = picture(20, 8);
        AxisMapping xm = identity(), ym = identity();
        xm.scale = 1;
        ym.scale = factor;
        const double r = 4 / factor; // row 4 after scaling
        const QString a = draw(*pic, {3, 6, 9, 12, 15}, {r, r, kNull, r, r}, LineForm::Straight, xm, ym);
        EXPECT_EQ(rows(*pic)[4], QStringLiteral("...###......###.....")) << factor << "\n" << a.toStdString();
        EXPECT_EQ(a.count(QLatin1Char('#')), 6) << factor;

        auto pic2 = picture(20, 8);
        xm.scale = factor;
        ym.scale = 1;
        draw(*pic2, {3 / factor, 6 / factor, kNull, 12 / factor, 15 / factor}, {4, 4, 4, 4, 4}, LineForm::Straight, xm,
             ym);
        EXPECT_EQ(rows(*pic2)[4], QStringLiteral("...###......###.....")) << factor;
    }
}

TEST_F(Lines, OverflowingSampleSkipsItsSegmentsOnly)
{
    auto pic = picture(20, 8);
    AxisMapping ym = identity();
    ym.scale = 10; // 1e308 * 10 is not a finite number
    draw(*pic, {3, 6, 9, 12, 15}, {0.4, 0.4, 1e308, 0.4, 0.4}, LineForm::Straight, identity(), ym);
    EXPECT_EQ(rows(*pic)[4], QStringLiteral("...###......###....."));
    EXPECT_FALSE(paintedOutsideBox(*pic));
}

TEST_F(Lines, SegmentsAreCutAtThePlotBox)
{
    struct Case {
        const char* what;
        std::vector<double> x, y;
        int expectedRow; // the row to check, -1 for none
        const char* row;
    } cases[] = {
        {"leaves right", {5, 40}, {4, 4}, 4, "...................."},
        {"enters left", {-30, 8}, {4, 4}, 4, "..######............"},
        {"entirely above", {3, 15}, {-5, -9}, -1, nullptr},
        {"vertical across the top", {6, 6}, {-50, 5}, -1, nullptr},
        {"steep beyond bottom", {4, 9}, {3, 400}, -1, nullptr},
        {"through a corner outside", {-10, 30}, {-12, 2}, -1, nullptr},
        {"huge far away", {-1e200, 1e200}, {1e250, -1e250}, -1, nullptr},
    };
    cases[0].row = "....#############...";
    cases[0].x = {4, 40};
    for (const Case& c : cases) {
        auto pic = picture(20, 8);
        const QString a = draw(*pic, c.x, c.y);
        EXPECT_FALSE(paintedOutsideBox(*pic)) << c.what << "\n" << a.toStdString();
        if (c.expectedRow >= 0) {
            EXPECT_EQ(rows(*pic)[c.expectedRow], QString::fromLatin1(c.row)) << c.what;
        }
    }
    // The vertical line from above the top starts at the top row, its end left out.
    auto pic = picture(20, 8);
    draw(*pic, {6, 6}, {-50, 5});
    const QStringList r = rows(*pic);
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(r[y][6], (y >= 2 && y < 5) ? QLatin1Char('#') : QLatin1Char('.')) << y;
    // A zero-length segment draws nothing.
    auto dot = picture(20, 8);
    EXPECT_EQ(draw(*dot, {6, 6}, {4, 4}).count(QLatin1Char('#')), 0);
}

TEST_F(Lines, StepForms)
{
    struct Case {
        LineForm form;
        const char* art;
    } cases[] = {
        // Across at the old row, then up at the new column.
        {LineForm::StepAcrossFirst, "............\n"
                                    "............\n"
                                    "............\n"
                                    "............\n"
                                    "............\n"
                                    "........#...\n"
                                    "........#...\n"
                                    "........#...\n"
                                    "...######...\n"
                                    "............\n"
                                    "............\n"
                                    "............"},
        // Up at the old column first, then across at the new row.
        {LineForm::StepUpFirst, "............\n"
                                "............\n"
                                "............\n"
                                "............\n"
                                "...#####....\n"
                                "...#........\n"
                                "...#........\n"
                                "...#........\n"
                                "...#........\n"
                                "............\n"
                                "............\n"
                                "............"},
    };
    for (const Case& c : cases) {
        auto pic = picture(12, 12);
        EXPECT_EQ(draw(*pic, {3, 8}, {8, 4}, c.form), QString::fromLatin1(c.art));
    }
    // A step running out of the box is trimmed to it.
    auto pic = picture(12, 12);
    draw(*pic, {3, 30}, {8, -20}, LineForm::StepAcrossFirst);
    EXPECT_FALSE(paintedOutsideBox(*pic));
    EXPECT_EQ(rows(*pic)[8], QStringLiteral("...#######.."));
}

TEST_F(Lines, SampleStepJoinsEverySthSample)
{
    // 11 samples with step 3 join 0-3, 3-6 and 6-9; sample 10 is not joined.
    auto pic = picture(40, 6, 0);
    std::vector<double> x, y;
    for (int k = 0; k < 11; ++k) {
        x.push_back(3 * k);
        y.push_back(k == 10 ? 5 : 2);
    }
    for (bool reduce : {true, false}) {
        profileCache(st()).allowReduction = reduce;
        auto p = picture(40, 6, 0);
        draw(*p, x, y, LineForm::Straight, identity(), identity(), 3);
        EXPECT_EQ(rows(*p)[2], QStringLiteral("###########################.............")) << reduce;
        EXPECT_EQ(art(*p).count(QLatin1Char('#')), 27) << reduce;
    }
    profileCache(st()).allowReduction = true;
}

TEST_F(Lines, LogMappingOfADecadeAndReportsOfValuesThatAreNotPositive)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ChartState& s = st();
    s.log.LogFolder = dir.path();
    s.log.m_LogFile->setEnable(true);

    // Ten rows per decade, 1 on row 15: 10 on row 5, sqrt(10) on row 10.
    AxisMapping ym;
    ym.log = true;
    ym.tmin = 0;
    ym.k = -10;
    ym.origin = 15;
    auto pic = picture(20, 20, 2);
    draw(*pic, {3, 8, 13, 16}, {1, 1, std::sqrt(10.0), std::sqrt(10.0)}, LineForm::Straight, identity(), ym);
    const QStringList r = rows(*pic);
    EXPECT_EQ(r[15], QStringLiteral("...######..........."));
    EXPECT_EQ(r[10], QStringLiteral(".............###...."));
    // The piece from 1 to sqrt(10) rises five rows over five columns.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r[15 - i][8 + i], QLatin1Char('#')) << i;

    // A 0 on the log axis: each segment that uses it is reported once and skipped.
    auto pic2 = picture(20, 20, 2);
    draw(*pic2, {3, 6, 9, 12}, {1, 0, 10, 10}, LineForm::Straight, identity(), ym);
    EXPECT_EQ(rows(*pic2)[5], QStringLiteral(".........###........"));
    EXPECT_EQ(art(*pic2).count(QLatin1Char('#')), 3);
    QFile f(QDir(dir.path()).filePath(kErrorLogName));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral(
        "(DrawPlot - Invalid y-value(s) for log scales.  Refer to profile 1, datapoint index 1 and 2) 5 ")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("datapoint index 2 and 3) 5 ")));
    EXPECT_EQ(s.log.StepText, QStringLiteral("Draw lines for profile 1, datapoint index 3 and 4"));
}

TEST_F(Lines, DashPatternRunsOnAlongTheLine)
{
    // 2-pixel segments: if each started the pattern afresh, the line would be solid.
    auto pic = picture(60, 6, 0);
    pic->setDrawStyle(platform::PictureBox::Dash);
    std::vector<double> x, y;
    for (int i = 0; i <= 25; ++i) {
        x.push_back(2 * i);
        y.push_back(3);
    }
    draw(*pic, x, y);
    // 18 on, 6 off, repeating from the first pixel.
    EXPECT_EQ(rows(*pic)[3], QStringLiteral("##################......##################......##.........."));
}

TEST_F(Lines, WidePensStayInsideTheBox)
{
    auto pic = picture(30, 20, 4);
    pic->setDrawWidth(5);
    draw(*pic, {5, 25, 5}, {4, 15, 15});
    EXPECT_FALSE(paintedOutsideBox(*pic));
    EXPECT_GT(art(*pic).count(QLatin1Char('#')), 60);
}

} // namespace lines_test
