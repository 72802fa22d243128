// Host-made setting objects copied into the control, scale factors, the ranges a
// Refresh computes, trend mode, and every family of rejected value.

#include "HostFixture.h"

#include <functional>
#include <vector>

using namespace Orvane4_4;
using namespace hosttest;
using platform::Variant;

using HostSettings = Host;

// Assigning a setting object copies values into the object the control already has. The host's
// object is never adopted, and some of its fields are left out of the copy on purpose, which the
// mismatching expectations below pin down.
TEST_F(HostSettings, HostObjectsAreCopiedIntoTheControlsOwn)
{
    // The control's own objects are fetched before any assignment, so that later checks can
    // compare identity as well as values.
    const auto ownX = ctl->XScale(1);
    const auto ownY = ctl->YScale(2);
    const auto ownProfile = ctl->Profile(1);
    const auto ownPlot = ctl->Plot();
    const auto ownBorder = ownPlot->Border();

    auto scale = std::make_shared<ScaleClass>();
    scale->setLabel(QStringLiteral("Depth"));
    scale->setLabelVertical(QStringLiteral("Up"));
    // The mode goes before Min and Max because a scale that is not in manual mode refuses a Min.
    scale->setScaleMode(smManual);
    scale->setMin(-4);
    scale->setMax(4);
    scale->setNumericFormat(QStringLiteral("0.0"));
    // This value is not taken over on either axis: both of the control's scales still read 0
    // afterwards.
    scale->setScaleWidthHeight(900);
    scale->TicksFont()->setBold(true);
    scale->LabelVerticalFont()->setSize(14);
    ctl->setXScale(1, scale);
    // The same host object serves an X and a Y scale. This shows that the copy depends on the
    // axis, since the vertical label and its font reach the Y scale and not the X scale.
    ctl->setYScale(2, scale);

    EXPECT_EQ(ctl->XScale(1), ownX);
    EXPECT_EQ(ownX->Label(), QStringLiteral("Depth"));
    EXPECT_EQ(ownX->ScaleMode(), smManual);
    EXPECT_EQ(ownX->Min(), -4.0);
    EXPECT_EQ(ownX->Max(), 4.0);
    EXPECT_EQ(ownX->NumericFormat(), QStringLiteral("0.0"));
    EXPECT_TRUE(ownX->TicksFont()->Bold());
    // The font's values are copied into the scale's own font. Were the pointer shared, a later
    // change to the host's font would alter the chart.
    EXPECT_NE(ownX->TicksFont(), scale->TicksFont());
    // An X scale keeps its empty vertical label and the 8 point font, although the host set "Up"
    // and 14.
    EXPECT_EQ(ownX->LabelVertical(), QString());
    EXPECT_FLOAT_EQ(ownX->LabelVerticalFont()->Size(), 8.0f);
    EXPECT_EQ(ownX->ScaleWidthHeight(), 0.0);
    EXPECT_EQ(ownY->LabelVertical(), QStringLiteral("Up"));
    EXPECT_FLOAT_EQ(ownY->LabelVerticalFont()->Size(), 14.0f);
    EXPECT_EQ(ownY->ScaleWidthHeight(), 0.0);

    auto profile = std::make_shared<ProfileClass>();
    profile->setLabel(QStringLiteral("Mine"));
    profile->setNumSamples(50);
    profile->setLineColor(255);
    profile->setMarkerStyle(msSquare);
    profile->setStairMode(true);
    ctl->setProfile(1, profile);
    EXPECT_EQ(ctl->Profile(1), ownProfile);
    EXPECT_EQ(ownProfile->Label(), QStringLiteral("Mine"));
    EXPECT_EQ(ownProfile->NumSamples(), 50);
    EXPECT_EQ(ownProfile->LineColor(), 255);
    EXPECT_EQ(ownProfile->MarkerStyle(), msSquare);
    // StairMode was set on the host's profile but is not part of the copy, unlike the label,
    // colour and marker.
    EXPECT_FALSE(ownProfile->StairMode());
    // Copying NumSamples also resizes the data: the X array now ends at 50 instead of 100.
    EXPECT_EQ(arrayOf(ctl->ProfileXData(1))->ubound(), 50);

    auto plot = std::make_shared<PlotClass>();
    plot->setBackColor(0x123456);
    plot->Border()->setLineColor(0xFF);
    plot->Border()->setLineWidth(3);
    ctl->setPlot(plot);
    EXPECT_EQ(ctl->Plot(), ownPlot);
    // The nested border is filled in place too, so a border fetched earlier shows the new colour
    // and width.
    EXPECT_EQ(ownPlot->Border(), ownBorder);
    EXPECT_EQ(ownPlot->BackColor(), 0x123456);
    EXPECT_EQ(ownBorder->LineColor(), 0xFF);
    EXPECT_EQ(ownBorder->LineWidth(), woThreePoint);

    auto grid = std::make_shared<LineClass>();
    grid->setLineStyle(soDot);
    // Index 3 is accepted although only one Y scale is in use. Grids can be set up before their
    // scale is shown.
    ctl->setYGrid(3, grid);
    EXPECT_NE(ctl->YGrid(3), grid);
    EXPECT_EQ(ctl->YGrid(3)->LineStyle(), soDot);

    auto legend = std::make_shared<LegendClass>();
    legend->setVisible(false);
    legend->setYScaleVisible(true);
    ctl->setLegend(legend);
    EXPECT_FALSE(ctl->Legend()->Visible());
    EXPECT_TRUE(ctl->Legend()->YScaleVisible());

    auto ch = std::make_shared<CrossHairsClass>();
    ch->setColor(0xFF00);
    ch->setWidth(2);
    ctl->setCrossHairs(ch);
    EXPECT_EQ(ctl->CrossHairs()->Color(), 0xFF00);
    EXPECT_EQ(ctl->CrossHairs()->Width(), woTwoPoint);

    auto print = std::make_shared<PrintClass>();
    print->setOrientation(poLandscape);
    print->setTopMargin(1.5);
    ctl->setPrintSettings(print);
    EXPECT_EQ(ctl->PrintSettings()->Orientation(), poLandscape);
    EXPECT_EQ(ctl->PrintSettings()->TopMargin(), 1.5);

    auto bars = std::make_shared<ScrollbarClass>();
    bars->setVerticalVisible(false);
    ctl->setScrollbars(bars);
    EXPECT_FALSE(ctl->Scrollbars()->VerticalVisible());

    auto font = std::make_shared<FontClass>();
    font->setName(QStringLiteral("Times New Roman"));
    font->setSize(12);
    ctl->setTitleFont(font);
    EXPECT_EQ(ctl->TitleFont()->Name(), QStringLiteral("Times New Roman"));
    EXPECT_NE(ctl->TitleFont(), font);

    auto stack = std::make_shared<YStackClass>();
    stack->setHeightPercentage(40);
    ctl->setYStack(2, stack);
    // The height is kept as given, without being shared out again, even though stack 2 is not in
    // use yet.
    EXPECT_FLOAT_EQ(ctl->YStack(2)->HeightPercentage(), 40.0f);

    auto toolbar = std::make_shared<ToolbarClass>();
    toolbar->Buttons()->setPanVisible(false);
    // The button's visibility is copied and its tool tip text is not. The control's own text "Pan"
    // must survive the assignment.
    toolbar->Buttons()->setPanToolTipText(QStringLiteral("not copied"));
    ctl->setToolbar(toolbar);
    EXPECT_FALSE(ctl->Toolbar()->Buttons()->PanVisible());
    EXPECT_EQ(ctl->Toolbar()->Buttons()->PanToolTipText(), QStringLiteral("Pan"));
    EXPECT_NE(ctl->Toolbar()->Buttons(), toolbar->Buttons());

    // The manual range arrives at the next Refresh, in scaled units.
    ctl->Refresh();
    // Without a zoom, the absolute and the visible range agree. Both are the manual -4..4 times
    // the factor, which is still 1.
    EXPECT_DOUBLE_EQ(ctl->AbsMinXValue(1), -4.0);
    EXPECT_DOUBLE_EQ(ctl->AbsMaxXValue(1), 4.0);
    EXPECT_DOUBLE_EQ(ctl->MinXValue(1), -4.0);
    EXPECT_DOUBLE_EQ(ctl->MaxXValue(1), 4.0);
    // The factor reads back at once, but the ranges follow at the next Refresh: -4 and 4 times
    // 1000 give -4000 and 4000.
    ctl->setXScaleFactor(1, 1000);
    EXPECT_EQ(ctl->XScaleFactor(1), 1000.0);
    ctl->Refresh();
    EXPECT_DOUBLE_EQ(ctl->AbsMinXValue(1), -4000.0);
    EXPECT_DOUBLE_EQ(ctl->AbsMaxXValue(1), 4000.0);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join('|').toStdString();
}

using HostRanges = Host;

TEST_F(HostRanges, AutomaticRangesFromKnownData)
{
    // The order matters: a second Y scale needs a second profile, and profile 2 can move to scale
    // 2 only once that scale counts.
    ctl->setNumProfiles(2);
    ctl->setNumYScales(2);
    ctl->Profile(2)->setYScale(2);
    for (short p = 1; p <= 2; ++p)
        ctl->Profile(p)->setNumSamples(4);
    // Profile 1: X 10..20, Y 1..4 with one NULL; profile 2 on Y scale 2: -20..-10.
    const std::vector<double> block = {10, 1, 10, -20, 12, kNull, 12, -15, 15, 4, 15, -12, 20, 2, 20, -10};
    // The block is read row by row, four values to a sample: X and Y of profile 1, then X and Y of
    // profile 2. The first row is 10, 1, 10, -20, and the NULL is the Y of profile 1 in row 2.
    ctl->setChartData(block.data(), 4, 4);
    ctl->Refresh();

    struct Case {
        const char* what;
        double got;
        double want;
    };
    // Each automatic limit moves outward by 5 percent of its own value, not of the span. X 10..20
    // becomes 10 - 0.5 = 9.5 and 20 + 1 = 21. With negative data, -20 goes to -21 and -10 to -9.5.
    // The NULL is passed over, so Y on scale 1 comes from 1 and 4, giving 0.95 and 4.2.
    const Case cases[] = {
        {"AbsMinX", ctl->AbsMinXValue(1), 9.5},  {"AbsMaxX", ctl->AbsMaxXValue(1), 21},
        {"MinX", ctl->MinXValue(1), 9.5},        {"MaxX", ctl->MaxXValue(1), 21},
        {"AbsMinY1", ctl->AbsMinYValue(1), 0.95}, {"AbsMaxY1", ctl->AbsMaxYValue(1), 4.2},
        {"MinY1", ctl->MinYValue(1), 0.95},      {"MaxY1", ctl->MaxYValue(1), 4.2},
        {"AbsMinY2", ctl->AbsMinYValue(2), -21}, {"AbsMaxY2", ctl->AbsMaxYValue(2), -9.5},
        {"MinY2", ctl->MinYValue(2), -21},       {"MaxY2", ctl->MaxYValue(2), -9.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.got, c.want, 1e-12) << c.what;

    // A Y factor of 2 on scale 1 doubles its range (the NULL sample is then a number
    // far beyond any range, so it is set back first).
    ctl->setRow(2);
    // Row 2, column 2 is the cell that held the NULL.
    ctl->setColumn(2);
    // 3 lies between the known 1 and 4, so it leaves the unscaled range as it was.
    ctl->setData(3);
    ctl->setYScaleFactor(1, 2);
    ctl->Refresh();
    // Twice 0.95 is 1.9 and twice 4.2 is 8.4: factor and margin work together.
    EXPECT_NEAR(ctl->AbsMinYValue(1), 1.9, 1e-12);
    EXPECT_NEAR(ctl->AbsMaxYValue(1), 8.4, 1e-12);
    EXPECT_NEAR(ctl->MaxYValue(1), 8.4, 1e-12);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join('|').toStdString();
}

TEST_F(HostRanges, TrendShowsTheLastDisplayLength)
{
    ctl->Profile(1)->setNumSamples(20);
    // Enable has to come first. DisplayLength is refused while trend mode is off and would stay at
    // 1.
    ctl->Trend()->setEnable(true);
    ctl->Trend()->setDisplayLength(10);
    EXPECT_EQ(ctl->Trend()->DisplayLength(), 10.0);

    auto rows = hostArray(1, 20, 1, 2);
    for (int r = 1; r <= 20; ++r) {
        // X runs from 231 to 250, so the newest sample has a round value to measure the window
        // from.
        rows->at(r, 1) = Variant(230.0 + r);
        rows->at(r, 2) = Variant(double(r % 7));
    }
    // Twenty new samples in a profile of twenty replace everything that was there.
    ctl->Trend()->AddData(20, Variant(rows));
    ctl->Refresh();
    // In trend mode the range ends exactly at the newest X, without the 5 percent margin of an
    // automatic scale. The window starts DisplayLength before it: 250 - 10 = 240.
    EXPECT_DOUBLE_EQ(ctl->AbsMaxXValue(1), 250.0);
    EXPECT_DOUBLE_EQ(ctl->MinXValue(1), 240.0);
    EXPECT_DOUBLE_EQ(ctl->MaxXValue(1), 250.0);
    EXPECT_EQ(arrayOf(ctl->ProfileXData(1))->at(20).toDouble(), 250.0);

    // Five more samples move the window on.
    auto more = hostArray(1, 5, 1, 2);
    for (int r = 1; r <= 5; ++r) {
        more->at(r, 1) = Variant(250.0 + r);
        more->at(r, 2) = Variant(1.0);
    }
    // The profile keeps its 20 samples: five come in at the end, X 251 to 255, and the five oldest
    // drop out. The first X left is 231 + 5 = 236, and the window becomes 245..255.
    ctl->Trend()->AddData(5, Variant(more));
    ctl->Refresh();
    EXPECT_DOUBLE_EQ(ctl->MinXValue(1), 245.0);
    EXPECT_DOUBLE_EQ(ctl->MaxXValue(1), 255.0);
    EXPECT_EQ(arrayOf(ctl->ProfileXData(1))->at(1).toDouble(), 236.0);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join('|').toStdString();
}

using HostRejections = Host;

// The cases share one control and run in list order, so a case must not disturb those after it.
// The case that leaves Row at 101 comes after those expecting Row 1, and the one that copies a
// manual scale into X scale 1 comes after the one needing it out of manual mode.
TEST_F(HostRejections, EachRejectedValueIsLoggedAndShownInItsOwnWords)
{
    // The log is off on a new control, and half of the checks below read it.
    enableLog();
    // act makes the bad call and kept tells whether the control's state is right afterwards. Where
    // a call has no state to compare, kept just answers true.
    struct Case {
        const char* family;
        std::function<void()> act;
        std::function<bool()> kept;
        QString procedure;
        QString message;
    };
    // This object carries its reversed range to the assignment. There the control does not drop it
    // but raises Max from 5 to 10, so kept looks for the corrected value rather than the old one.
    auto reversed = std::make_shared<ScaleClass>();
    reversed->setScaleMode(smManual);
    reversed->setMin(10);
    reversed->setMax(5);

    const std::vector<Case> cases = {
        {"count", [&] { ctl->setNumProfiles(0); }, [&] { return ctl->NumProfiles() == 1; }, "Let NumProfiles",
         "NumProfiles value (0) out of range"},
        {"count", [&] { ctl->setNumProfiles(8001); }, [&] { return ctl->NumProfiles() == 1; }, "Let NumProfiles",
         "NumProfiles value (8001) out of range"},
        {"count", [&] { ctl->setNumXScales(2); }, [&] { return ctl->NumXScales() == 1; }, "Let NumXScales",
         "NumXScales value (2) out of range"},
        {"count", [&] { ctl->setNumYStacks(2); }, [&] { return ctl->NumYStacks() == 1; }, "Let NumYStacks",
         "NumYStacks value (2) out of range"},
        {"data index", [&] { (void)ctl->ProfileData(0); }, [] { return true; }, "Get ProfileData",
         "ProfileData profileIndex value (0) out of range.  Nothing was read."},
        {"data index", [&] { ctl->setProfileYData(3, Variant()); }, [] { return true; }, "Let ProfileYData",
         "ProfileYData profileIndex value (3) out of range.  Nothing was changed."},
        {"data index", [&] { (void)ctl->XScale(11); }, [] { return true; }, "Get XScale", "Array index out of bounds"},
        {"data index", [&] { (void)ctl->MinXValue(2); }, [] { return true; }, "Get MinXValue",
         "Array index (2) out of bounds"},
        {"data index", [&] { ctl->setMaxYValue(1, 3); }, [] { return true; }, "Let MaxYValue",
         "Setting MaxYValue is not supported"},
        {"data index", [&] { ctl->setXScaleFactor(1, 0); }, [&] { return ctl->XScaleFactor(1) == 1; },
         "Let XScaleFactor", "XScaleFactor for axis 1 cannot be zero."},
        {"row/column", [&] { ctl->setRow(0); }, [&] { return ctl->Row() == 1; }, "Let Row", "Row value (0) out of range"},
        {"row/column", [&] { ctl->setRow(1000001); }, [&] { return ctl->Row() == 1; }, "Let Row",
         "Row value (1000001) out of range"},
        {"row/column", [&] { ctl->setColumn(3); }, [&] { return ctl->Column() == 1; }, "Let Column",
         "Column value (3) out of range"},
        {"row/column",
         [&] {
             // Row 101 is itself accepted, since the limit for Row is 1000000. The error comes at
             // the read, because profile 1 has 100 samples.
             ctl->setRow(101);
             (void)ctl->Data();
         },
         [] { return true; }, "Get Data", "Row value (101) not valid for profile 1."},
        {"profile", [&] { ctl->Profile(1)->setYScale(2); }, [&] { return ctl->Profile(1)->YScale() == 1; },
         "Profile.YScale", "Profile 1 - Invalid input (2) for YScale.  Valid range is 1..1 (NumYScales)."},
        {"profile", [&] { ctl->Profile(1)->setNumSamples(0); }, [&] { return ctl->Profile(1)->NumSamples() == 100; },
         "Profile.NumSamples", "Profile 1 - Invalid input (0) for NumSamples.  Valid range is 1..1000000."},
        {"profile", [&] { ctl->Profile(1)->setLabel(QString()); },
         [&] { return ctl->Profile(1)->Label() == QStringLiteral("Profile1"); }, "Profile.Label",
         "Profile 1 - Profile label cannot be empty."},
        {"scale", [&] { ctl->XScale(1)->setMin(5); }, [&] { return ctl->XScale(1)->Min() == 0; }, "Scale.Min",
         "Unable to set Min value (5) since not in Manual mode."},
        {"scale", [&] { ctl->YScale(1)->setScaleType(2); }, [&] { return ctl->YScale(1)->ScaleType() == stLinear; },
         "Scale.ScaleType", "Invalid input for ScaleType."},
        {"scale", [&] { ctl->setXScale(1, reversed); }, [&] { return ctl->XScale(1)->Max() == 10; }, "Let XScale",
         "Maximum is less than minimum; setting maximum value to the minimum value."},
        {"trend", [&] { ctl->Trend()->setDisplayLength(5); }, [&] { return ctl->Trend()->DisplayLength() == 1; },
         "Trend.DisplayLength", "Trend.Enable must first be set to TRUE.  Trend.DisplayLength value not set."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + ": " + c.procedure.toStdString());
        // Cleared for each case so that a box from an earlier one cannot satisfy the check. The
        // log keeps growing, and its lines are told apart by procedure and message.
        boxes.clear();
        c.act();
        EXPECT_TRUE(c.kept());
        EXPECT_TRUE(logged(c.procedure, c.message)) << logLines().join('\n').toStdString();
        EXPECT_TRUE(boxed(c.procedure, c.message)) << boxes.texts().join('|').toStdString();
    }
    // Every line names the host's form and instance.
    for (const QString& line : logLines())
        EXPECT_TRUE(line.startsWith(QStringLiteral("[frmMain.Orvane4Ctl1] "))) << line.toStdString();
}

TEST_F(HostRejections, NothingIsLoggedWhileTheLogIsOff)
{
    ctl->setNumProfiles(0);
    // With the log off the file is not even created. The box still appears, because
    // DisplayErrorMsg is on by default.
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_TRUE(boxed(QStringLiteral("Let NumProfiles"), QStringLiteral("NumProfiles value (0) out of range")));
}

TEST_F(HostSettings, EachAcceptedChangeNotifiesTheContainerUnderItsName)
{
    struct Case {
        std::function<void()> act;
        QString name;
    };
    // Indexed properties notify under their plain name, whichever index was set. Giving profile 1
    // back to itself also counts as a change.
    const std::vector<Case> cases = {
        {[&] { ctl->setTitle(QStringLiteral("Run 7")); }, "Title"},
        {[&] { ctl->setBackColor(0xFFFFFF); }, "BackColor"},
        {[&] { ctl->setZoomWindowColor(0); }, "ZoomWindowColor"},
        {[&] { ctl->setOverridePrintButton(true); }, "OverridePrintButton"},
        {[&] { ctl->setYStacking(true); }, "YStacking"},
        {[&] { ctl->setXScale(2, std::make_shared<ScaleClass>()); }, "XScale"},
        {[&] { ctl->setYGrid(1, std::make_shared<LineClass>()); }, "YGrid"},
        {[&] { ctl->setProfile(1, ctl->Profile(1)); }, "Profile"},
        {[&] { ctl->setLegend(std::make_shared<LegendClass>()); }, "Legend"},
        {[&] { ctl->setXScaleFactor(3, 2); }, "XScaleFactor"},
    };
    for (const Case& c : cases) {
        container.notifications.clear();
        c.act();
        // value() answers an empty string when the list is empty, so a missing notification fails
        // the comparison instead of reading outside the list. Only the last entry is compared; a
        // setter may send others before it.
        EXPECT_EQ(container.notifications.value(container.notifications.size() - 1), c.name)
            << container.notifications.join('|').toStdString();
    }
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join('|').toStdString();
}

TEST_F(HostRanges, ReadBackOfAProfileValueAndThePicture)
{
    ctl->Profile(1)->setNumSamples(3);
    // Three (X, Y) pairs: (0, 0), (10, 100) and (20, 50).
    const double block[] = {0, 0, 10, 100, 20, 50};
    ctl->setChartData(block, 3, 2);
    ctl->Refresh();
    // The value is interpolated between neighbouring samples: X 5 lies halfway from 0 to 100,
    // giving 50, and X 15 halfway from 100 down to 50, giving 75.
    EXPECT_EQ(ctl->ProfileYCoordinate(1, 5), QStringLiteral("50"));
    EXPECT_EQ(ctl->ProfileYCoordinate(1, 15), QStringLiteral("75"));
    // Past the last X of 20 nothing is extrapolated. The answer is empty, and no error is raised.
    EXPECT_EQ(ctl->ProfileYCoordinate(1, 25), QString());
    const QImage image = ctl->Image();
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), ctl->size());
    EXPECT_NE(ctl->hwnd(), 0);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join('|').toStdString();
}
