// The set-ups of the trend, large-data and user-interaction examples: the chart and
// host state each leaves, and a walk over their nodes.

#include "Examples3Fixture.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidgetItem>

#include "support/ParamName.h"

using namespace examples3;

namespace {
using testsupport::PrintTo;

// Red sits in the low byte, green in the second and blue in the third, so rgb(255, 255, 0) is
// 65535 and rgb(0, 128, 0) is 32768. Nothing is clamped: a channel above 255 would spill into the
// next one.
constexpr int rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

// All fourteen examples run on one form without a reset, so each check also proves that the set-up
// cleared what the example before it had left. isVisibleTo asks whether the panel would show if
// the form did, so the form need not be on screen.
TEST_F(Examples3Test, TrendSetupsShowTheirPanelAndOthersHideIt)
{
    for (short n : {81, 82, 83, 84, 85, 86, 87}) {
        show(n);
        EXPECT_TRUE(form->frameTrend->isVisibleTo(form.get())) << n;
        EXPECT_TRUE(form->Timer1->Enabled()) << n;
        EXPECT_TRUE(chart().Trend()->Enable()) << n;
        EXPECT_EQ(form->TrendSample, 0) << n;
        // Examples 85 and 87 tick at 1000 ms and hide the interval box. Example 84 starts at 1000
        // ms too but keeps the box, which is why it appears only in the interval check.
        const bool fixedRate = n == 85 || n == 87;
        EXPECT_EQ(form->cbTrendUpdateTime->isVisibleTo(form->frameTrend), !fixedRate) << n;
        EXPECT_EQ(form->Timer1->Interval(), n == 84 || fixedRate ? 1000 : 100) << n;
        EXPECT_EQ(form->CrosshairValuesGridMode, n == 84) << n;
        EXPECT_EQ(form->Timer2->Enabled(), n == 87) << n;
    }
    // This loop must follow the trend loop: 87 leaves Timer1 running and the panel showing, so 101
    // has something to switch off. Each mode flag is expected for one example and must be off
    // again at the next, for instance DrawLinesMode on at 121 and off at 122.
    for (short n : {101, 121, 122, 123, 124, 125, 127}) {
        show(n);
        EXPECT_FALSE(form->frameTrend->isVisibleTo(form.get())) << n;
        EXPECT_FALSE(form->Timer1->Enabled()) << n;
        EXPECT_EQ(form->CrosshairValuesGridMode, n == 123) << n;
        EXPECT_EQ(form->DrawLinesMode, n == 121) << n;
        EXPECT_EQ(form->MoveDataPointsMode, n == 122) << n;
        EXPECT_EQ(form->HoverValuesMode, n == 125) << n;
    }
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(Examples3Test, RandomTrendSettings)
{
    show(82);
    EXPECT_EQ(chart().NumYScales(), 3);
    // The scales are manual, so each axis stays at 0 to 100 whatever values the ticks bring.
    for (short k = 1; k <= 3; ++k) {
        EXPECT_EQ(chart().YScale(k)->ScaleMode(), smManual);
        EXPECT_EQ(chart().YScale(k)->Min(), 0);
        EXPECT_EQ(chart().YScale(k)->Max(), 100);
        EXPECT_EQ(chart().YGrid(k)->LineColor(), rgb(0, 128, 0));
    }
    EXPECT_EQ(chart().XGrid(1)->LineColor(), rgb(0, 128, 0));
    EXPECT_EQ(chart().XScale(1)->TickLabelSpacing(), 3);
    EXPECT_EQ(chart().CrossHairs()->Width(), woThreePoint);
    EXPECT_EQ(chart().Profile(3)->LineColor(), rgb(255, 255, 0));
    EXPECT_EQ(chart().Profile(2)->Label(), QStringLiteral("Random 2"));
    EXPECT_EQ(chart().Plot()->Border()->LineOption(), loNone);
}

TEST_F(Examples3Test, CaptureSettings)
{
    show(83);
    EXPECT_EQ(chart().NumProfiles(), 4);
    EXPECT_EQ(chart().YScale(1)->Label(), QStringLiteral("Temp\r\n(") + QChar(0xB0) + QStringLiteral("C)"));
    // Four letters, CR and LF, the bracket, the degree sign and "C)" make 4 + 2 + 1 + 1 + 2 = 10.
    // A degree sign wrongly decoded as two characters would give 11.
    EXPECT_EQ(chart().YScale(1)->Label().size(), 10);
    EXPECT_EQ(chart().Profile(1)->LineStyle(), soDash);
    EXPECT_EQ(chart().Profile(3)->LineStyle(), soDot);
    EXPECT_EQ(chart().Profile(4)->LineWidth(), woTwoPoint);
    EXPECT_EQ(chart().YScale(1)->Max(), 160);
    EXPECT_EQ(chart().BackColor(), rgb(121, 121, 189));
}

TEST_F(Examples3Test, FortyThousandSettings)
{
    show(84);
    EXPECT_EQ(chart().NumYScales(), 4);
    EXPECT_TRUE(chart().Legend()->YScaleVisible());
    // One row per Y scale, minimum then maximum. Scales count from 1 and the array from 0, hence k
    // - 1.
    const double ranges[][2] = {{0, 85}, {-55, 55}, {0, 2500}, {0, 200}};
    for (short k = 1; k <= 4; ++k) {
        EXPECT_EQ(chart().YScale(k)->Min(), ranges[k - 1][0]) << k;
        EXPECT_EQ(chart().YScale(k)->Max(), ranges[k - 1][1]) << k;
        // The two fonts are compared with each other, so the axis palette can change without
        // breaking the test as long as label and ticks stay in step.
        EXPECT_EQ(chart().YScale(k)->LabelFont()->Color(), chart().YScale(k)->TicksFont()->Color());
        if (k > 1) {
            EXPECT_EQ(chart().YGrid(k)->LineOption(), loNone);
        }
    }
    // Profiles share the scales in pairs through integer division: 1 and 2 go to scale 1, 3 and 4
    // to scale 2, and 7 and 8 to scale 4. The odd one of each pair has the thicker line.
    for (short p = 1; p <= 8; ++p) {
        EXPECT_EQ(chart().Profile(p)->YScale(), (p + 1) / 2);
        EXPECT_EQ(chart().Profile(p)->LineWidth(), p % 2 ? woTwoPoint : woOnePoint);
    }
    EXPECT_EQ(chart().Profile(7)->Label(), QStringLiteral("Speed PV"));
    EXPECT_EQ(chart().CrossHairs()->Color(), rgb(255, 128, 0));
}

TEST_F(Examples3Test, DateTimeAndTwoXScaleSettings)
{
    show(85);
    EXPECT_EQ(chart().XScale(1)->FormatStyle(), fsDateTime);
    EXPECT_EQ(chart().XScale(1)->DateTimeFormat(), QStringLiteral("dd-mmm-yyyy  hh:mm:ss"));
    EXPECT_EQ(chart().XScale(1)->TickLabelSpacing(), 0.1);
    // The X values are days, so one minute is 1/1440, about 0.000694444. The exact comparison
    // works because it repeats the rounded literal; 1.0 / 1440 would not be equal.
    EXPECT_EQ(chart().Trend()->DisplayLength(), 0.000694444);
    EXPECT_EQ(chart().Profile(2)->NumSamples(), 300);

    show(86);
    EXPECT_EQ(chart().Trend()->DisplayLength(), 50);
    EXPECT_EQ(chart().YScale(2)->Max(), 1000);
    EXPECT_EQ(chart().XScale(2)->Label(), QStringLiteral("X2"));
    EXPECT_EQ(chart().XGrid(2)->LineOption(), loNone);
    EXPECT_EQ(chart().YGrid(2)->LineOption(), loNone);
    EXPECT_EQ(chart().Profile(2)->Label(), QStringLiteral("Y2 & X2 "));
    // No tick has fired yet, so the samples still hold their starting zeros. ASSERT ends the test
    // at the first wrong one instead of reporting every sample.
    for (short p = 1; p <= 2; ++p)
        for (double x : xs(p))
            ASSERT_EQ(x, 0);
}

TEST_F(Examples3Test, AnalogBooleanSettings)
{
    show(87);
    EXPECT_EQ(chart().Title(), QStringLiteral("Building HVAC"));
    EXPECT_TRUE(chart().YStacking());
    // The two stacks share the full height, 80 + 20 = 100: the large one for the analog values,
    // the small one for the fan.
    EXPECT_EQ(chart().YStack(1)->HeightPercentage(), 80);
    EXPECT_EQ(chart().YStack(2)->HeightPercentage(), 20);
    EXPECT_EQ(chart().YScale(1)->NumericFormat(), QStringLiteral("0.0#") + QChar(0xB0) + QStringLiteral("C"));
    // "0.0#" has four characters, and the degree sign and "C" bring the length to 6.
    EXPECT_EQ(chart().YScale(1)->NumericFormat().size(), 6);
    EXPECT_EQ(chart().YScale(2)->LabelVertical(), QStringLiteral("HVAC Fan\r\n"));
    // The fan profile takes the values 0 and 1. The 0.05 beyond each end keeps its line off the
    // edges of the stack.
    EXPECT_EQ(chart().YScale(2)->Min(), -0.05);
    EXPECT_EQ(chart().YScale(2)->Max(), 1.05);
    EXPECT_FALSE(chart().Profile(3)->DisplayInLegend());
    EXPECT_FALSE(chart().Profile(4)->DisplayInLegend());
    EXPECT_EQ(chart().Profile(4)->LineStyle(), soDot);
    EXPECT_EQ(chart().XScale(1)->DateTimeFormat(), QStringLiteral("hh:mm:ss ampm"));
}

// Example 87 is shown twice with 101 in between. The vertical bar is hidden on the fresh form and
// visible once 101 has changed the box, so the set-up has to read the box each time.
TEST_F(Examples3Test, AnalogBooleanVerticalScrollBarFollowsTheBox)
{
    show(87);
    EXPECT_FALSE(chart().Scrollbars()->VerticalVisible());
    show(101); // unchecks the "Scroll Bars" box
    show(87);
    EXPECT_TRUE(chart().Scrollbars()->VerticalVisible());
}

// The before field is the example shown ahead of 101, which gives the form a history; name labels
// the case.
struct LargeDataCase {
    const char* name;
    short before;
};

// GoogleTest builds a new fixture for each parameter, so the only history a case carries is the
// one example it shows first.
class LargeDataTest : public Examples3Test, public ::testing::WithParamInterface<LargeDataCase> {};

// The step is 10 whatever sample count the previous example left (5 after C122).
TEST_P(LargeDataTest, HundredThousandSamplesAtStepTen)
{
    show(GetParam().before);
    show(101);
    EXPECT_EQ(chart().Profile(1)->NumSamples(), 100000);
    EXPECT_EQ(chart().Profile(1)->SampleStep(), 10);
    EXPECT_TRUE(form->txtDescription->Text().contains(QStringLiteral("SampleStep = 10\r\n")));
    // The size is asserted before samples 0, 9999, 19999 and 99999 are read, because a shorter
    // span would make those reads run past its end.
    ASSERT_EQ(xs(1).size(), 100000u);
    EXPECT_EQ(xs(1)[0], 1);
    EXPECT_EQ(xs(1)[99999], 100000);
    // Index 9999 is the 10,000th sample. Values lie in 200 to 300 there and at 800 or above by the
    // 20,000th, so the data has a shape that is checked at two points, while the loop below checks
    // only the overall limits.
    EXPECT_GE(ys(1)[9999], 200);
    EXPECT_LT(ys(1)[9999], 300);
    EXPECT_GE(ys(1)[19999], 800);
    // With EXPECT, a wrong range could print up to 100,000 failures; ASSERT stops at the first.
    for (double y : ys(1)) {
        ASSERT_GE(y, 200);
        ASSERT_LT(y, 900);
    }
    EXPECT_EQ(chart().XScale(1)->Max(), 100000);
    EXPECT_EQ(chart().YScale(1)->Max(), 1000);
    EXPECT_FALSE(chart().Scrollbars()->HorizontalVisible());
    EXPECT_FALSE(chart().Scrollbars()->VerticalVisible());
    EXPECT_TRUE(boxes.calls().isEmpty());
}

// The three histories are an example with few samples, a trend example with its timer on, and 101
// itself, which shows that a second run does not build on the first.
INSTANTIATE_TEST_SUITE_P(After, LargeDataTest,
                         ::testing::Values(LargeDataCase{"FewSamples", 122}, LargeDataCase{"TrendWindow", 81},
                                           LargeDataCase{"ItselfAgain", 101}),
                         testsupport::ParamName());

TEST_F(Examples3Test, DrawLinesSettings)
{
    show(121);
    EXPECT_EQ(chart().NumProfiles(), 1);
    ASSERT_EQ(xs(1).size(), 10u);
    for (int i = 1; i <= 10; ++i) {
        // The X values run from 37049 to 37949 in steps of 100, inside the manual scale of 37000
        // to 38000.
        EXPECT_EQ(xs(1)[i - 1], 36949 + 100 * i);
        EXPECT_GE(ys(1)[i - 1], 45);
        EXPECT_LT(ys(1)[i - 1], 95);
    }
    EXPECT_EQ(chart().XScale(1)->ScaleMode(), smManual);
    EXPECT_EQ(chart().XScale(1)->Min(), 37000);
    EXPECT_EQ(chart().XScale(1)->Max(), 38000);
    // This is the limit of the axis and not of the data: the smallest sample is 37049. In the same
    // way the Y maximum is 100 although every value is below 95.
    EXPECT_EQ(chart().MinXValue(1), 37000);
    EXPECT_EQ(chart().MaxYValue(1), 100);
    EXPECT_EQ(chart().XScale(1)->DateTimeFormat(), QStringLiteral("mmm dd, yyyy   hh:mm:ss AMPM"));
    EXPECT_EQ(chart().CrossHairs()->CoordsBackcolor(), rgb(108, 108, 108));
    EXPECT_EQ(chart().Profile(1)->MarkerFillcolor(), rgb(192, 0, 0));
}

TEST_F(Examples3Test, MoveDataPointsCursorStartsHiddenOnTheFirstSample)
{
    show(122);
    EXPECT_EQ(chart().NumProfiles(), 2);
    const auto cursor = chart().Profile(2);
    EXPECT_FALSE(cursor->Visible());
    EXPECT_FALSE(cursor->DisplayInLegend());
    EXPECT_EQ(cursor->MarkerSize(), 5);
    EXPECT_EQ(cursor->MarkerStyle(), msCircle);
    // The cursor is a profile of its own with a single sample. It starts on the first data point,
    // so it already has a valid position while it is hidden.
    ASSERT_EQ(xs(2).size(), 1u);
    EXPECT_EQ(xs(2)[0], xs(1)[0]);
    EXPECT_EQ(ys(2)[0], ys(1)[0]);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(xs(1)[i - 1], 10 * i);
    // The limits are worked out from the samples the example really holds, so the test needs no
    // fixed data.
    double low = ys(1)[0], high = ys(1)[0];
    for (double y : ys(1)) {
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // The axis leaves 5 % beyond the data at both ends: a lowest value of 40 and a highest of 80
    // would give 38 and 84. The comparison allows for rounding in the product.
    EXPECT_DOUBLE_EQ(chart().AbsMinYValue(1), low * 0.95);
    EXPECT_DOUBLE_EQ(chart().AbsMaxYValue(1), high * 1.05);
}

TEST_F(Examples3Test, ChangeScaleUnitsSettings)
{
    show(123);
    // The superscript two takes more than one byte in UTF-8, so the captions go through fromUtf8;
    // a Latin-1 conversion would give a longer, wrong label.
    const char* captions[] = {"m", "m/s", "m/s\u00b2", "Nm", "W"};
    for (short k = 1; k <= 5; ++k) {
        EXPECT_EQ(chart().YScale(k)->Label(), QString::fromUtf8(captions[k - 1])) << k;
        EXPECT_EQ(chart().Profile(k)->LineColor(), chart().YScale(k)->TicksFont()->Color());
        EXPECT_EQ(chart().Profile(k)->YScale(), k);
    }
    EXPECT_EQ(chart().XScale(1)->Label(), QStringLiteral("Time (s)"));
    EXPECT_FALSE(chart().Legend()->Visible());
    // The five scales are split over two stacks, three in the first and two in the second.
    EXPECT_EQ(chart().YStack(1)->NumYScales(), 3);
    EXPECT_EQ(chart().YStack(2)->NumYScales(), 2);
    EXPECT_EQ(chart().YGrid(4)->LineOption(), loCustom);
    EXPECT_EQ(chart().YGrid(5)->LineOption(), loNone);
    EXPECT_EQ(chart().MinXValue(1), 0);
    EXPECT_EQ(chart().MaxXValue(1), 3);
    // A factor shows the same data in the new unit.
    chart().setXScaleFactor(1, 1000);
    // The redraw comes before the limit is read. The maximum of 3 checked above becomes 3 * 1000 =
    // 3000, while the samples themselves are not touched.
    chart().Redraw();
    EXPECT_DOUBLE_EQ(chart().MaxXValue(1), 3000);
}

TEST_F(Examples3Test, LegendTooltipSettings)
{
    show(124);
    EXPECT_FALSE(chart().Toolbar()->Visible());
    EXPECT_EQ(chart().Title(), QStringLiteral("Legend Tooltips"));
    EXPECT_EQ(chart().YScale(1)->Min(), 0);
    EXPECT_EQ(chart().YScale(1)->Max(), 8);
    EXPECT_EQ(chart().YScale(1)->ScaleInterval(), 4);
    EXPECT_EQ(chart().XScale(1)->ScaleInterval(), 4);
    // The colours are listed in profile order: blue, red, yellow.
    const int colours[] = {rgb(0, 0, 255), rgb(255, 0, 0), rgb(255, 255, 0)};
    for (short p = 1; p <= 3; ++p) {
        EXPECT_EQ(chart().Profile(p)->LineColor(), colours[p - 1]);
        EXPECT_EQ(chart().Profile(p)->LineStyle(), soSolid);
        EXPECT_EQ(chart().Profile(p)->NumSamples(), 146);
    }
    // The check box has to agree with the toolbar hidden above, or the user's next click on it
    // would seem to do nothing.
    EXPECT_FALSE(form->chkToolbarVisible->isChecked());
}

TEST_F(Examples3Test, HoverValuesSamplesAndGaps)
{
    // 0.1 and 0.2 make gaps (0.2 compared in single precision), 0.7 then draws the value.
    useRandom({0.1f, 0.2f, 0.7f, 0.5f});
    // The draws must be set before this call, because the set-up uses them while it builds the
    // samples.
    show(125);
    ASSERT_EQ(xs(1).size(), 30u);
    EXPECT_EQ(xs(1)[0], 0);
    EXPECT_EQ(ys(1)[0], 0);
    // 1.79e308 marks a gap. The first sample is fixed at (0, 0); the draw 0.1 then makes the
    // second a gap and 0.2 the third. For the fourth, 0.7 lets a value through and 0.5 makes it
    // 50.
    EXPECT_EQ(ys(1)[1], 1.79e308);
    EXPECT_EQ(ys(1)[2], 1.79e308);
    EXPECT_EQ(ys(1)[3], double(0.5f * 100.0f));
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(xs(1)[i - 1], i - 1);
    EXPECT_TRUE(chart().CrossHairs()->YCoordInLegend());
    EXPECT_TRUE(form->chkProfileValuesInLegend->isChecked());
    EXPECT_EQ(chart().Profile(1)->MarkerStyle(), msDiamond);
    EXPECT_TRUE(form->HoverValuesMode);
}

TEST_F(Examples3Test, ExportToClipboardGivesTheSamplesTwice)
{
    show(127);
    EXPECT_EQ(chart().Toolbar()->Buttons()->ExportDataDestination(), edClipboard);
    EXPECT_EQ(chart().YStack(1)->HeightPercentage(), 50);
    EXPECT_EQ(chart().YStack(2)->HeightPercentage(), 50);
    EXPECT_TRUE(chart().Profile(2)->StairMode());
    EXPECT_EQ(chart().Plot()->BackColor(), chart().BackColor());
    EXPECT_EQ(chart().XGrid(2)->LineColor(), rgb(0, 0, 64));
    for (short k = 1; k <= 2; ++k) {
        EXPECT_EQ(chart().MinYValue(k), 0);
        EXPECT_EQ(chart().MaxYValue(k), 100);
    }

    // The clipboard is emptied first, so text left by an earlier export cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    chart().SaveChartDataToClipboard();
    const QString exported = QGuiApplication::clipboard()->text();
    QStringList rows = exported.split(QRegularExpression(QStringLiteral("\r?\n")));
    // A line break at the end of the text gives one empty last item after the split, which would
    // spoil the row count.
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    // Row 0 comes ahead of the 30 samples and is skipped by the loop below, which makes 31.
    ASSERT_EQ(rows.size(), 31) << exported.toStdString();
    for (int r = 1; r <= 30; ++r) {
        // Each row holds X and Y of profile 1, then X and Y of profile 2. Both profiles carry the
        // same samples, so column 0 equals column 2 and column 1 equals column 3.
        const QStringList values = rows[r].split(QLatin1Char('\t'));
        ASSERT_EQ(values.size(), 4) << rows[r].toStdString();
        EXPECT_EQ(values[0], values[2]);
        EXPECT_EQ(values[1], values[3]);
        EXPECT_EQ(values[0].toDouble(), r - 1);
        EXPECT_GE(values[1].toDouble(), 25);
        EXPECT_LT(values[1].toDouble(), 100);
    }
    // Another example has to set the destination back to a file; otherwise the clipboard choice of
    // 127 would stay with every example shown later.
    show(125);
    EXPECT_EQ(chart().Toolbar()->Buttons()->ExportDataDestination(), edFile);
}

// Every node of these examples, clicked as a user would: no message box, and a
// picture of each in the build folder.
TEST_F(Examples3Test, WalkShowsEveryNodeWithoutAMessageBox)
{
    // The pictures go beside the test program, so the path does not depend on the working
    // directory. The folder is made first because saving an image does not create it.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/examples3");
    QDir().mkpath(folder);
    const char* keys[] = {"C081", "C082", "C083", "C084", "C085", "C086", "C087", "C006",
                          "C101", "C121", "C122", "C123", "C124", "C125", "C127"};
    for (const char* key : keys) {
        QTreeWidgetItem* item = form->TreeView->node(QLatin1String(key));
        ASSERT_NE(item, nullptr) << key;
        // The click is sent to viewport coordinates, so the node has to be scrolled into view
        // first; the centre of a node outside the view would miss it.
        form->TreeView->scrollToItem(item);
        QTest::mouseClick(form->TreeView->viewport(), Qt::LeftButton, {}, form->TreeView->visualItemRect(item).center());
        // The clock moves on before the tick, so examples that use the time get a new X value. The
        // tick is fired by hand, which puts a fresh row in the picture without waiting for the
        // timer.
        clock = clock.addSecs(1);
        if (form->Timer1->Enabled())
            form->Timer1->fire();
        // toInt reads base 10 by default, so the leading zero does no harm: "C081" gives 81.
        const int number = QString::fromLatin1(key).mid(1).toInt();
        // Node C006 has no chart of its own and runs example 87. It follows C087 in the list, so
        // here 87 is started twice in a row.
        EXPECT_EQ(form->CurrentExample, number == 6 ? 87 : number) << key;
        EXPECT_TRUE(boxes.calls().isEmpty()) << key << ": " << boxes.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/%1.png").arg(QLatin1String(key))));
    }
}

} // namespace
