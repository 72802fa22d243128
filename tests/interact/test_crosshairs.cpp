// The crosshair display: values and texts under the crosshair, the read-out boxes,
// the lines on the plot's drawing layer, the stacked case, the placement by data
// coordinates with its bad input, and the legend's value column.

#include "InteractFixture.h"

#include "Orvane4_4/CrossHairsClass.h"
#include "render/Crosshairs.h"
#include "render/LegendModel.h"
#include "platform/Format.h"
#include "platform/draw/Label.h"
#include "support/ItemViews.h"
#include "support/ParamName.h"
#include "support/ScopedPlatform.h"
#include "support/Waits.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Orvane4_4;
using interacttest::InteractTest;

namespace {
using testsupport::PrintTo;

// Fixture for the crosshair tests. A test loads data, calls on(), places the crosshairs with
// showAt() or SetCrosshairsPosition(), then reads the control's state and the painted pixels.
// Positions in the state are twips; the pixel checks convert them with px(). lineAt() knows black
// alone, so a test that looks for lines sets the crosshair colour to 0 first.
class CrosshairsTest : public InteractTest {
protected:
    // Reports made while the mode is switched on are cleared, so later checks see what the step
    // under test reported. A failed ASSERT here leaves on() but not the calling test.
    void on()
    {
        ctl->SetCrosshairs(true);
        ASSERT_TRUE(st().CrosshairsMode);
        clearReports();
    }
    // fx and fy are fractions of the plot's width and of the first stack's height. fy runs
    // downwards, so 0.75 lies three quarters down, at a quarter of the Y range. The position goes
    // straight into the state and to the display routine, without the mouse or
    // SetCrosshairsPosition().
    void showAt(double fx, double fy)
    {
        auto& s = st();
        s.CrosshairsX = s.PlotLeft + fx * s.PlotWidth;
        s.CrosshairsY = s.PlotTop + fy * s.PlotHeight[0];
        DisplayCrosshairsNCoords(s, s.CrosshairsX, s.CrosshairsY, 0);
    }
    // i counts from 0, while the control's XScale() counts from 1: xCaption(0) is the read-out of
    // X scale 1.
    QString xCaption(int i) { return st().XCoordText[std::size_t(i)]->Caption(); }
    bool boxShown(int i) { return st().XCoordPB[std::size_t(i)]->Visible(); }
    // Whether the shown plot has the crosshair colour at a pixel.
    bool lineAt(int px, int py)
    {
        const QImage img = plot().screenImage();
        // A point off the image counts as "no line", so checks just outside the plot need no
        // bounds test of their own.
        if (!img.rect().contains(px, py))
            return false;
        // The mask drops the alpha byte, and the right side works out to 0: 0xff000000 for opaque
        // black less 0xff000000. Any other crosshair colour gives false here.
        return (img.pixel(px, py) & 0xffffff) == QColor(Qt::black).rgb() - 0xff000000u;
    }
    // 15 twips make a pixel, rounded to the nearest: 765 twips are pixel 51.
    int px(double twips) { return int(std::lround(twips / 15)); }
};

} // namespace

TEST_F(CrosshairsTest, AutoFormatHalfwayHoldsTheMiddleBetweenBlanks)
{
    loadLine();
    on();
    showAt(0.5, 0.5);
    auto& s = st();
    // The default line spans 0 to 100 in X and 0 to 10 in Y, so the middle of the plot must read
    // 50 and 5.
    EXPECT_DOUBLE_EQ(s.CrosshairsXValues[0], 50);
    EXPECT_DOUBLE_EQ(s.CrosshairsDataX, 50);
    EXPECT_DOUBLE_EQ(s.CrosshairsDataY, 5);
    // The decimals come from the state, so the expected text follows whatever the scale chose. The
    // X read-out has a blank on either side; the Y read-out checked below has none.
    EXPECT_EQ(xCaption(0), QStringLiteral(" ") + platform::formatNumber(50, s.XCoordDecimals[0]) + QStringLiteral(" "));
    EXPECT_TRUE(boxShown(0));
    EXPECT_TRUE(s.YCoordsPB->Visible());
    EXPECT_EQ(s.YCoordText[0]->Caption(), platform::formatNumber(5, s.YCoordDecimals[0]));
}

TEST_F(CrosshairsTest, TextsByScaleKind)
{
    struct Case {
        const char* what;
        int type;
        std::pair<double, double> range;
        QString numericFormat;
        // On a log scale this is the exponent, not the value: 1 to 1000 spans 0 to 3, so the
        // middle is 1.5 and the read-out names 10^1.5, about 31.6.
        double value; // expected CrosshairsXValues(0) in the middle
        QString text; // expected read-out between the blanks; empty: the automatic format
    } cases[] = {
        {"log 1..1000 holds the decade in the middle", stLog, {1, 1000}, QStringLiteral("(Auto)"), 1.5, {}},
        {"(auto) in other letters is a pattern", stLinear, {0, 100}, QStringLiteral("(auto)"), 50,
         platform::format(50.0, QStringLiteral("(auto)"))},
        {"a pattern", stLinear, {0, 100}, QStringLiteral("0.000"), 50, QStringLiteral("50.000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manual(*ctl->XScale(1), c.range, c.type);
        ctl->XScale(1)->setNumericFormat(c.numericFormat);
        loadLine(c.range);
        // The type is set again after the load and before Refresh(), so the redraw uses the scale
        // type of the case.
        ctl->XScale(1)->setScaleType(c.type);
        ctl->Refresh();
        on();
        showAt(0.5, 0.5);
        auto& s = st();
        EXPECT_NEAR(s.CrosshairsXValues[0], c.value, 1e-12);
        // An empty text stands for the automatic format, and the power of ten suits the log case,
        // the one row that leaves it empty. A linear row with an empty text would need its plain
        // value here.
        const QString text =
            c.text.isEmpty() ? platform::formatNumber(std::pow(10.0, c.value), s.XCoordDecimals[0]) : c.text;
        EXPECT_EQ(xCaption(0), QStringLiteral(" ") + text + QStringLiteral(" "));
        // Switched off so that on() in the next round starts from the off state with the new
        // scale.
        ctl->SetCrosshairs(false);
    }
}

namespace {

// The significant digits of a read-out as written: the mantissa's, from its first
// digit other than 0 to its last.
int significantDigits(QString text)
{
    text = text.trimmed();
    // The exponent's digits must not count: "1.25E+10" is cut to "1.25", which has three digits.
    const int e = text.indexOf(QLatin1Char('E'));
    if (e >= 0)
        text.truncate(e);
    QString digits;
    // Signs, separators and the decimal point drop out, so the digits before and after the point
    // run together.
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    // Leading zeros just place the point: "0.00120" becomes "000120" and then "120", three digits,
    // the written trailing zero included. A plain "0" ends with none.
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return int(digits.size());
}

// The value a read-out names, its digit grouping taken off.
double readBack(QString text)
{
    bool ok = false;
    const double v = text.trimmed().remove(QLatin1Char(',')).toDouble(&ok);
    // NaN makes an unreadable text fail the check that uses it, as EXPECT_NEAR, EXPECT_GE and
    // EXPECT_LE all fail when an operand is NaN.
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

// Read-outs of the automatic format write what a double holds and stay short,
// as the scales' labels do, at any size of value: the crosshair boxes and the legend's
// values alike.
// In locales whose decimal separator is neither "." nor "," (U+066B), a read-out keeps
// one decimal more than its scale's step: 0.625 on a scale of quarters, not 0.6.
TEST_F(CrosshairsTest, ReadOutsKeepTheirDecimalsInEveryLocale)
{
    // de_DE, with its decimal comma, is the counterpart to the two locales that write U+066B.
    for (const char* name : {"ar_EG", "fa_IR", "de_DE"}) {
        SCOPED_TRACE(name);
        // In place before the scales are set up and the data loaded, so the texts are formatted
        // under it; the parsing below uses the same default locale.
        testsupport::ScopedLocale locale(QLocale(QString::fromLatin1(name)));
        manual(*ctl->XScale(1), {0, 2});
        ctl->XScale(1)->setScaleInterval(0.25);
        manual(*ctl->YScale(1), {0, 1});
        loadLine({0, 2}, {0, 1});
        ctl->Refresh();
        on();
        // 0.3125 of the range 0 to 2 is 0.625, a value that needs three decimals while the step of
        // 0.25 needs two.
        showAt(0.3125, 0.5);
        bool ok = false;
        const double read = QLocale().toDouble(xCaption(0).trimmed(), &ok);
        ASSERT_TRUE(ok) << qPrintable(xCaption(0));
        // The tolerance demands the third decimal: 0.63 would be off by 0.005 and 0.6 by 0.025,
        // and both fail.
        EXPECT_NEAR(read, st().CrosshairsXValues[0], 0.0005) << qPrintable(xCaption(0));
    }
}

TEST_F(CrosshairsTest, ReadOutsOfHugeAndFineValuesWriteWhatADoubleHolds)
{
    // Each row pairs an X range with a Y range of another kind, so one pass covers huge spans,
    // fine spans on a large offset, and a log scale.
    struct Case {
        const char* what;
        std::pair<double, double> x, y;
        int xType;
    } cases[] = {
        {"huge on both scales", {-5e299, 5e299}, {0, 1e40}, stLinear},
        {"a unit about 1E+9", {1e9, 1e9 + 1}, {-5e299, 5e299}, stLinear},
        {"tenths of a millionth about 1", {1, 1 + 1e-6}, {1e20, 1e20 + 1e6}, stLinear},
        {"a log scale to 1E+300", {1, 1e300}, {-1e17, 1e17}, stLog},
    };
    ctl->Legend()->setVisible(true);
    // With the legend visible this fills its value column too, so the same limits can be checked
    // there.
    ctl->CrossHairs()->setYCoordInLegend(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manual(*ctl->XScale(1), c.x, c.xType);
        manual(*ctl->YScale(1), c.y);
        loadLine(c.x, c.y);
        ctl->Refresh();
        on();
        // Uneven fractions, so that the position does not fall on the middle or on a round
        // division of the range.
        showAt(0.37, 0.41);
        auto& s = st();
        // A log scale's state holds the exponent but its box shows the value: 0.37 of the way from
        // 1 to 1E+300 is exponent 111, read out as about 1E+111.
        const double xValue = c.xType == stLog ? std::pow(10.0, s.CrosshairsXValues[0]) : s.CrosshairsXValues[0];
        // width sets the tolerance. On the log scale it is the value itself, since a thousandth of
        // a range up to 1E+300 would accept almost any read-out near 1E+111.
        const struct {
            const char* where;
            QString text;
            double value, width;
        } readOuts[] = {
            {"X box", xCaption(0), xValue, c.xType == stLog ? xValue : c.x.second - c.x.first},
            {"Y box", s.YCoordText[0]->Caption(), s.CrosshairsDataY, c.y.second - c.y.first},
        };
        for (const auto& r : readOuts) {
            SCOPED_TRACE(r.where);
            // A double carries 15 decimal digits reliably; further digits would be noise from the
            // binary form.
            EXPECT_LE(significantDigits(r.text), 15) << qPrintable(r.text);
            // The length is limited apart from the digits, because a huge number written out
            // without an exponent can have few significant digits and hundreds of zeros.
            EXPECT_LE(r.text.trimmed().size(), 24) << qPrintable(r.text);
            // Within a thousandth of the range, or the 15th digit where that is finer.
            EXPECT_NEAR(readBack(r.text), r.value, std::max(1e-3 * r.width, 1e-14 * std::fabs(r.value)))
                << qPrintable(r.text);
        }
        // The legend's value is the profile's under the crosshairs, somewhere in Y's range.
        const QString legend = testsupport::CellText(*s.LegendGrid, 0, 3);
        // The legend reads the profile, not the horizontal line, so its value is tested against
        // the Y range instead of CrosshairsDataY.
        EXPECT_LE(significantDigits(legend), 15) << qPrintable(legend);
        EXPECT_LE(legend.trimmed().size(), 24) << qPrintable(legend);
        EXPECT_GE(readBack(legend), c.y.first) << qPrintable(legend);
        EXPECT_LE(readBack(legend), c.y.second) << qPrintable(legend);
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(u'|'));
        // The scales change in the next round, which switches the crosshairs on afresh.
        ctl->SetCrosshairs(false);
    }
}

TEST_F(CrosshairsTest, LinesAndBoxesFollowTheSettings)
{
    loadLine();
    struct Case {
        const char* what;
        bool vertical, horizontal, coords;
    } cases[] = {
        {"all shown", true, true, true},
        {"no vertical line: no line and no X box, values kept", false, true, true},
        {"no read-outs: lines only", true, true, false},
        {"no horizontal line: no Y strip", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ctl->CrossHairs()->setVerticalVisible(c.vertical);
        ctl->CrossHairs()->setHorizontalVisible(c.horizontal);
        ctl->CrossHairs()->setCoordsVisible(c.coords);
        // Black, the colour lineAt() looks for.
        ctl->CrossHairs()->setColor(0);
        ctl->CrossHairs()->setWidth(3);
        on();
        showAt(0.25, 0.75);
        auto& s = st();
        const int x = px(s.CrosshairsX), y = px(s.CrosshairsY);
        // Checked in every case: hiding the vertical line or the read-outs must not stop the X
        // value from being worked out.
        EXPECT_DOUBLE_EQ(s.CrosshairsXValues[0], 25);
        // Sampled a third of the way down, while the horizontal line lies at three quarters, so a
        // hit here can come from the vertical line alone. The next check does the same at 60% of
        // the width, clear of the vertical line at 25%.
        EXPECT_EQ(lineAt(x, px(s.PlotTop + s.PlotHeight[0] / 3)), c.vertical);
        EXPECT_EQ(lineAt(px(s.PlotLeft + s.PlotWidth * 0.6), y), c.horizontal);
        // Width 3: the lines stay inside the plot's inner area.
        EXPECT_FALSE(lineAt(x, px(s.PlotTop) - 2));
        EXPECT_FALSE(lineAt(x, px(s.PlotTop + s.PlotHeight[0]) + 2));
        EXPECT_FALSE(lineAt(px(s.PlotLeft + s.PlotWidth) + 2, y));
        // A box needs both its line and the read-outs: the X box goes with the vertical line, the
        // Y strip with the horizontal one.
        EXPECT_EQ(boxShown(0), c.vertical && c.coords);
        EXPECT_EQ(s.YCoordsPB->Visible(), c.horizontal && c.coords);
        if (boxShown(0)) {
            const auto& box = *s.XCoordPB[0];
            // The box is placed in the control's coordinates and CrosshairsX in the plot's, hence
            // the plot's Left(). The box is centred on the line to within 15 twips, one pixel.
            EXPECT_NEAR(box.Left() + box.Width() / 2, plot().Left() + s.CrosshairsX, 15);
        }
        // Off must clear what the settings showed, the painted line as well as the boxes.
        ctl->SetCrosshairs(false);
        EXPECT_FALSE(boxShown(0));
        EXPECT_FALSE(s.YCoordsPB->Visible());
        EXPECT_FALSE(lineAt(x, px(s.PlotTop + s.PlotHeight[0] / 3)));
    }
}

TEST_F(CrosshairsTest, StackedTheVerticalLineCrossesEveryStackTheRestOnlyItsOwn)
{
    ctl->CrossHairs()->setColor(0);
    stackTwo();
    on();
    auto& s = st();
    s.CrosshairsX = s.PlotLeft + s.PlotWidth / 2;
    // The height is taken within one stack: a quarter down from the plot's top, which on a scale
    // of 0 to 10 reads 7.5.
    s.CrosshairsY = s.PlotTop + s.PlotHeight[1] / 4;
    // Stacks count from 0 here, so 1 is the second. The same index goes to the display call.
    s.CrosshairsStack = 1;
    DisplayCrosshairsNCoords(s, s.CrosshairsX, s.CrosshairsY, 1);
    const int x = px(s.CrosshairsX);
    // The middle of each stack's band, away from the horizontal line, so the hits show the
    // vertical line in both.
    const double mid0 = bandTop(0) + s.PlotHeight[0] / 2, mid1 = bandTop(1) + s.PlotHeight[1] / 2;
    EXPECT_TRUE(lineAt(x, px(mid0)));
    EXPECT_TRUE(lineAt(x, px(mid1)));
    // A quarter across, clear of the vertical line in the middle, so a hit here can come from the
    // horizontal line alone.
    const int xh = px(s.PlotLeft + s.PlotWidth / 4);
    EXPECT_TRUE(lineAt(xh, px(bandTop(1) - s.PlotBorderWidth + s.CrosshairsY)));
    // The same offset within the other stack's band must be empty: the horizontal line belongs to
    // the stack under the crosshairs.
    EXPECT_FALSE(lineAt(xh, px(bandTop(0) - s.PlotBorderWidth + s.CrosshairsY)));
    // One Y value shown: stack 2's scale; the label of stack 1's is hidden.
    EXPECT_TRUE(s.YCoordText[0]->Visible());
    EXPECT_FALSE(s.YCoordText[1]->Visible());
    EXPECT_DOUBLE_EQ(s.CrosshairsStackDataY, 7.5);
}

TEST_F(CrosshairsTest, SetCrosshairsPositionMapsDataToThePlot)
{
    loadLine({0, 10});
    on();
    auto& s = st();
    // A plot of known size makes the result exact: 2.5 on 0 to 10 is a quarter of 3000 twips, 750,
    // plus the left edge of 15 gives 765.
    s.PlotLeft = 15;
    s.PlotWidth = 3000;
    ctl->SetCrosshairsPosition(2.5, 5, 1, 1);
    EXPECT_DOUBLE_EQ(s.CrosshairsX, 765);
    EXPECT_DOUBLE_EQ(s.CrosshairsY, s.PlotHeight[0] / 2 + s.PlotTop);
    // The value read back from the new position must be the one passed in, so the mapping and its
    // reverse agree.
    EXPECT_DOUBLE_EQ(s.CrosshairsXValues[0], 2.5);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CrosshairsTest, SetCrosshairsPositionBadInput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Three outcomes: a bad index gives a message and falls back to scale 1, a position that
    // cannot be computed is reported and nothing moves, and a finite position off the plot is
    // accepted. 1e308 on a scale of 0 to 100 overflows once scaled to any plot wider than about
    // 180 twips, while 1e300 still fits.
    struct Case {
        const char* what;
        double x, y;
        short xi, yi;
        QString message; // the composed message, if any
        bool moves;      // the crosshairs move
        bool runtime;    // a run-time failure is reported
    } cases[] = {
        {"X index 0", 25, 5, 0, 1, QStringLiteral("(SetCrosshairsPosition) - XScaleIndex value (0) out of range, defaulting index to 1."), true, false},
        {"X index 11", 25, 5, 11, 1, QStringLiteral("(SetCrosshairsPosition) - XScaleIndex value (11) out of range, defaulting index to 1."), true, false},
        {"Y index -5", 25, 5, 1, -5, QStringLiteral("(SetCrosshairsPosition) - YScaleIndex value (-5) out of range, defaulting index to 1."), true, false},
        {"NaN", nan, 5, 1, 1, {}, false, true},
        {"infinite", 25, inf, 1, 1, {}, false, true},
        {"beyond a double on the plot", 1e308, 5, 1, 1, {}, false, true},
        {"far off the plot", 1e300, -1e300, 1, 1, {}, true, false},
        {"off the plot", 1e12, -1e12, 1, 1, {}, true, false},
    };
    loadLine();
    on();
    auto& s = st();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Marker values. An X of 1 after the call means that the crosshairs did not move.
        s.CrosshairsX = 1;
        s.CrosshairsY = 2;
        clearReports();
        // Taken before the call, to compare with the layer's size afterwards.
        const QSize layer = plot().image().size();
        EXPECT_NO_THROW(ctl->SetCrosshairsPosition(c.x, c.y, c.xi, c.yi));
        EXPECT_EQ(s.CrosshairsX != 1, c.moves);
        // Compared as a ratio because the values run up to 1e300, where an absolute tolerance
        // means nothing. No moving case has an X of 0, which the division relies on.
        if (c.moves) {
            EXPECT_NEAR(s.CrosshairsXValues[0] / c.x, 1, 1e-9);
        }
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages(), QStringList{c.message});
        }
        EXPECT_EQ(runtimeReported(QStringLiteral("SetCrosshairsPosition")), c.runtime);
        // No line off the plot grows the layer; the boxes stay by the control.
        EXPECT_EQ(plot().image().size(), layer);
        // In twips: a box may lie beyond the control's edge by at most its own width and a pixel,
        // even for a position of 1e300. The Y strip has the same limit in height.
        EXPECT_LE(std::abs(s.XCoordPB[0]->Left()), (ctl->width() + 1) * 15 + s.XCoordPB[0]->Width());
        EXPECT_LE(std::abs(s.YCoordsPB->Top()), (ctl->height() + 1) * 15 + s.YCoordsPB->Height());
    }
}

TEST_F(CrosshairsTest, SetCrosshairsPositionOnScalesWithoutPlaceForTheValue)
{
    ctl->setNumProfiles(2);
    ctl->setNumXScales(2);
    loadLine();
    manual(*ctl->XScale(1), {1, 1000}, stLog);
    ctl->Refresh();
    on();
    auto& s = st();
    // 0 and -3 have no logarithm on scale 1, and 4 goes to scale 2, whose span is zero. Each must
    // be reported and leave the marker in CrosshairsX.
    for (auto [x, xi] : {std::pair<double, short>{0, 1}, {-3, 1}, {4, 2}}) {
        SCOPED_TRACE(x);
        clearReports();
        // Index 1 is X scale 2. With Min equal to Max, placing 4 would divide 0 by 0.
        s.XScaleState[1].Ticks.Min = s.XScaleState[1].Ticks.Max = 4; // a scale of no span
        s.CrosshairsX = 1;
        EXPECT_NO_THROW(ctl->SetCrosshairsPosition(x, 5, xi, 1));
        EXPECT_EQ(s.CrosshairsX, 1);
        EXPECT_TRUE(runtimeReported(QStringLiteral("SetCrosshairsPosition")));
    }
}

// A position whose date read-out would lie beyond the calendar is refused before the
// crosshairs move: one report under SetCrosshairsPosition, nothing changed.
TEST_F(CrosshairsTest, SetCrosshairsPositionWhoseDateReadOutOverflowsChangesNothing)
{
    // The second case places on a numeric scale while the other scale shows dates: the read-outs
    // of both scales follow from the one position, so either can refuse it.
    struct Case {
        const char* what;
        short dateScale; // the X scale with date read-outs
        double x;        // placed on X scale 1
    } cases[] = {
        {"on the date scale itself", 1, 1e15},
        {"a date scale beside the one placed on", 2, 1e13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ctl->SetCrosshairs(false);
        ctl->setNumProfiles(2);
        ctl->setNumXScales(2);
        loadLine({45000, 45100});
        for (short i = 1; i <= 2; ++i)
            ctl->XScale(i)->setFormatStyle(i == c.dateScale ? fsDateTime : fsNumeric);
        ctl->Refresh();
        on();
        // A good position first, in the middle of 45000 to 45100, gives the refused call a
        // position, value and caption to leave alone.
        ctl->SetCrosshairsPosition(45050, 5, 1, 1);
        auto& s = st();
        const double x = s.CrosshairsX, y = s.CrosshairsY;
        const QString caption = xCaption(int(c.dateScale) - 1);
        // If the caption were empty, finding it unchanged later would prove nothing.
        ASSERT_FALSE(caption.trimmed().isEmpty());
        clearReports();

        EXPECT_NO_THROW(ctl->SetCrosshairsPosition(c.x, 0, 1, 1));
        EXPECT_EQ(s.CrosshairsX, x);
        EXPECT_EQ(s.CrosshairsY, y);
        EXPECT_DOUBLE_EQ(s.CrosshairsXValues[0], 45050);
        EXPECT_EQ(xCaption(int(c.dateScale) - 1), caption);
        const QStringList lines = logLines();
        // ASSERT, not EXPECT, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lines[0].contains(QStringLiteral(" (SetCrosshairsPosition - update X coordinate) ")));
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral(") 6 Overflow")));
        EXPECT_EQ(sink.calls().size(), 1);
    }
}

TEST_F(CrosshairsTest, SetCrosshairsPositionOutsideCrosshairModeDoesNothing)
{
    loadLine();
    st().CrosshairsX = 1;
    // Both indexes are 0, which in crosshair mode brings a message. The silence here shows that
    // the mode is tested before the arguments.
    ctl->SetCrosshairsPosition(25, 5, 0, 0);
    EXPECT_EQ(st().CrosshairsX, 1);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

// Crosshair mode switched on before the control was ever shown waits for the
// plot's layout: no report then, and the crosshairs stand in the plot with their
// values once the control is shown.
TEST_F(CrosshairsTest, OnBeforeTheControlIsFirstShownWaitsForTheLayout)
{
    // The old control is destroyed before the new one is built in the same container; assigning
    // alone would build the new one first.
    ctl.reset();
    ctl = std::make_unique<Orvane4Ctl>(nullptr, &container);
    // Log and messages are both enabled, or the empty lists checked below would say nothing.
    ctl->LogFile()->setEnable(true);
    ctl->LogFile()->setDisplayErrorMsg(true);
    ctl->CrossHairs()->setColor(0);
    ctl->resize(800, 600);
    ctl->SetCrosshairs(true);
    EXPECT_TRUE(st().CrosshairsMode);
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(u'|'));
    EXPECT_TRUE(logLines().isEmpty()) << qPrintable(logLines().join(u'|'));

    ctl->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ctl.get(), testsupport::kHangGuardMs));
    // Work queued by the first show has to run before the state is read.
    QApplication::processEvents();
    auto& s = st();
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(u'|'));
    EXPECT_TRUE(logLines().isEmpty()) << qPrintable(logLines().join(u'|'));
    // A plot without width would make the division below meaningless, so the test stops here.
    ASSERT_GT(s.PlotWidth, 0);
    EXPECT_TRUE(s.CrosshairsDataKnown);
    // Half the width without PlotLeft added, so the value is not quite the middle of the scale;
    // the expected X below is worked out from the actual position for that reason.
    EXPECT_DOUBLE_EQ(s.CrosshairsX, s.PlotWidth / 2);
    const ScaleTicks& t = s.XScaleState[0].Ticks;
    const double x = t.Min + (t.Max - t.Min) * (s.CrosshairsX - s.PlotLeft) / s.PlotWidth;
    EXPECT_NEAR(s.CrosshairsDataX, x, 1e-9);
    EXPECT_EQ(xCaption(0), QStringLiteral(" ") + platform::formatNumber(x, s.XCoordDecimals[0]) + QStringLiteral(" "));
    EXPECT_TRUE(boxShown(0));
    EXPECT_TRUE(lineAt(px(s.CrosshairsX), px(s.PlotTop + s.PlotHeight[0] / 3)));

    // Switched on and off again before the first show: nothing shows then.
    ctl.reset();
    ctl = std::make_unique<Orvane4Ctl>(nullptr, &container);
    ctl->resize(800, 600);
    ctl->SetCrosshairs(true);
    ctl->SetCrosshairs(false);
    ctl->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ctl.get(), testsupport::kHangGuardMs));
    QApplication::processEvents();
    EXPECT_FALSE(st().CrosshairsDataKnown);
    EXPECT_FALSE(boxShown(0));
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(u'|'));
}

// ---- the legend's value column ----------------------------------------------

namespace {

// How a case switches the crosshairs: by clicking the button, by calling the method, or by the
// button with a resize of the control after it.
enum class SwitchedBy { Button, Method, ButtonThenResize };

struct LegendValueCase {
    const char* name;
    short profiles;
    // Whether there are so many rows that the grid shows its vertical scroll bar, which takes
    // width from the columns.
    bool verticalBar;
    SwitchedBy by;
};

class LegendValueColumn : public CrosshairsTest, public ::testing::WithParamInterface<LegendValueCase> {
protected:
    QTableView& grid() { return *st().LegendGrid; }

    // Lets the events a user's event loop would handle run: the grid lays out its
    // resized columns on a timer and shows or hides its scroll bars after that.
    static void settle() { testsupport::settleEvents(); }

    // The button toggles, so a call must ask for the state the control is not in. The ASSERT
    // catches a click that went the wrong way.
    void setCrosshairs(bool on)
    {
        if (GetParam().by == SwitchedBy::Method)
            ctl->SetCrosshairs(on);
        else
            clickButton(QStringLiteral("Crosshairs"));
        ASSERT_EQ(st().CrosshairsMode, on);
        settle();
    }

    // The crosshairs dragged across the plot with the left button held, the clock
    // moved on between the events so that none of them is left out.
    void dragInPlot()
    {
        // Each tick sets the clock one second further, to 14:07:10, :11 and :12, so the press and
        // the moves are a full second apart.
        int second = 10;
        const auto tick = [&] { clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, second++))); };
        tick();
        QTest::mousePress(&plot(), Qt::LeftButton, {}, at(0.3, 0.5));
        tick();
        QTest::mouseMove(&plot(), at(0.5, 0.4));
        tick();
        QTest::mouseMove(&plot(), at(0.7, 0.6));
        QTest::mouseRelease(&plot(), Qt::LeftButton, {}, at(0.7, 0.6));
        settle();
    }
};

} // namespace

TEST_P(LegendValueColumn, HoldsEveryValueWhileTheCrosshairsAreOnAndShrinksBackWhenOff)
{
    const LegendValueCase& c = GetParam();
    ctl->setNumProfiles(c.profiles);
    for (short p = 1; p <= c.profiles; ++p)
        ctl->Profile(p)->setLabel(QStringLiteral("Profile %1").arg(p));
    ctl->Legend()->setVisible(true);
    ctl->CrossHairs()->setYCoordInLegend(true);
    // Y up to 10000 gives values of several digits, which a column one pixel wide cannot show.
    loadLine({0, 100}, {0, 10000});
    settle();
    ASSERT_FALSE(grid().isHidden());
    // The value column keeps a width of one pixel while the crosshairs are off; the test expects
    // it back at the end.
    ASSERT_EQ(grid().columnWidth(3), 1);

    setCrosshairs(true);
    // A new layout of the legend must not squeeze the value column that the crosshairs opened.
    if (c.by == SwitchedBy::ButtonThenResize) {
        ctl->resize(900, 650);
        settle();
    }
    dragInPlot();
    EXPECT_EQ(grid().verticalScrollBar()->isVisible(), c.verticalBar);
    EXPECT_FALSE(grid().horizontalScrollBar()->isVisible());
    int values = 0;
    for (int r = 0; r < testsupport::RowCount(grid()); ++r) {
        // Header rows carry no value and are skipped.
        if (!st().LegendRows->rows()[std::size_t(r)].key.isProfile)
            continue;
        const QString value = testsupport::CellText(grid(), r, 3);
        ASSERT_FALSE(value.isEmpty()) << "row " << r;
        EXPECT_GE(grid().columnWidth(3), testsupport::CellWidthFor(grid(), value)) << "row " << r << ": " << qPrintable(value);
        ++values;
    }
    // Without this count the loop would also pass if it had found no profile rows.
    EXPECT_EQ(values, c.profiles);
    // The whole value column lies inside the grid's view.
    EXPECT_LE(grid().columnViewportPosition(3) + grid().columnWidth(3), grid().viewport()->width());
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(u'|'));

    setCrosshairs(false);
    // Back to the smaller size, so the width is also checked after a resize with the crosshairs
    // off.
    if (c.by == SwitchedBy::ButtonThenResize) {
        ctl->resize(800, 600);
        settle();
    }
    EXPECT_EQ(grid().columnWidth(3), 1);
    EXPECT_FALSE(grid().horizontalScrollBar()->isVisible());
    EXPECT_EQ(grid().verticalScrollBar()->isVisible(), c.verticalBar);
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(u'|'));
}

// Three ways of switching, each with 2 profiles that fit the legend and with 40 that need its
// scroll bar.
INSTANTIATE_TEST_SUITE_P(CrosshairsTest, LegendValueColumn,
                         ::testing::Values(LegendValueCase{"Button", 2, false, SwitchedBy::Button},
                                           LegendValueCase{"Method", 2, false, SwitchedBy::Method},
                                           LegendValueCase{"ButtonThenResize", 2, false, SwitchedBy::ButtonThenResize},
                                           LegendValueCase{"ButtonWithVerticalBar", 40, true, SwitchedBy::Button},
                                           LegendValueCase{"MethodWithVerticalBar", 40, true, SwitchedBy::Method},
                                           LegendValueCase{"ButtonThenResizeWithVerticalBar", 40, true,
                                                           SwitchedBy::ButtonThenResize}),
                         testsupport::ParamName());
