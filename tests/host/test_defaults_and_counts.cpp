// A new control as a host finds it, and the counts a host changes.

#include "HostFixture.h"
#include "support/NewObjectDefaults.h"

using namespace Orvane4_4;
using namespace hosttest;

namespace {

// A failed ASSERT in this helper returns from the helper alone, so the calling test goes on to its
// next check. The null check must come first because the lines after it dereference the pointer.
void expectNewFont(const std::shared_ptr<FontClass>& f, const char* what)
{
    // Many fonts pass through here, and the trace is what tells which one a failure belongs to.
    SCOPED_TRACE(what);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Name(), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(f->Size(), 8.0f);
    EXPECT_EQ(f->Color(), 0);
    EXPECT_FALSE(f->Bold());
    EXPECT_FALSE(f->Italic());
    EXPECT_FALSE(f->Strikethru());
    EXPECT_FALSE(f->Underline());
}

// Works as expectNewFont does: a null line ends the helper, not the test, and the trace names the
// line object that failed.
void expectNewLine(const std::shared_ptr<LineClass>& l, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->LineStyle(), soSolid);
    EXPECT_EQ(l->LineWidth(), woOnePoint);
    EXPECT_EQ(l->LineOption(), loCustom);
    EXPECT_EQ(l->LineColor(), 0);
}

} // namespace

using HostDefaults = Host;

TEST_F(HostDefaults, ControlValues)
{
    EXPECT_EQ(ctl->NumProfiles(), 1);
    EXPECT_EQ(ctl->NumXScales(), 1);
    EXPECT_EQ(ctl->NumYScales(), 1);
    EXPECT_EQ(ctl->NumYStacks(), 1);
    EXPECT_FALSE(ctl->YStacking());
    EXPECT_EQ(ctl->Title(), QString());
    EXPECT_EQ(ctl->BackColor(), 12632256);
    EXPECT_EQ(ctl->ZoomWindowColor(), 8421504);
    EXPECT_FALSE(ctl->OverrideSaveImageButton());
    EXPECT_FALSE(ctl->OverrideExportDataButton());
    EXPECT_FALSE(ctl->OverridePrintButton());
    EXPECT_EQ(ctl->Row(), 1);
    EXPECT_EQ(ctl->Column(), 1);
    EXPECT_EQ(ctl->Data(), 0.0);
    expectNewFont(ctl->TitleFont(), "TitleFont");
    // The factors can be read for ten axes although NumXScales and NumYScales are still 1, so the
    // index is not limited by the counts in use.
    for (short i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ctl->XScaleFactor(i), 1.0);
        EXPECT_EQ(ctl->YScaleFactor(i), 1.0);
    }
    // No crosshairs yet: the coordinate read-backs are empty.
    EXPECT_EQ(ctl->XCoordinate(1), QString());
    EXPECT_EQ(ctl->YCoordinate(1), QString());
    // Reading the factors of unused axes and the coordinates without crosshairs must not count as
    // an error. A rejected read would have left a box here.
    EXPECT_TRUE(boxes.calls().isEmpty());
}

// These two names make up the prefix of a log line, form first, as in [frmMain.Orvane4Ctl1].
TEST_F(HostDefaults, LogSettingsNameTheHostsInstanceAndForm)
{
    auto log = ctl->LogFile();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->CTRLInstName(), QStringLiteral("Orvane4Ctl1"));
    EXPECT_EQ(log->FormName(), QStringLiteral("frmMain"));
    // A new control shows its errors but writes no log. A test that reads the log has to switch it
    // on first.
    EXPECT_FALSE(log->Enable());
    EXPECT_TRUE(log->DisplayErrorMsg());
}

TEST_F(HostDefaults, ProfileAndItsSamples)
{
    auto p = ctl->Profile(1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Label(), QStringLiteral("Profile1"));
    EXPECT_EQ(p->XScale(), 1);
    EXPECT_EQ(p->YScale(), 1);
    EXPECT_EQ(p->NumSamples(), 100);
    testsupport::expectNewProfileLook(*p);

    // Rows are samples and each profile owns two columns, X and then Y. One profile of 100 samples
    // therefore gives bounds 1..100 by 1..2, both starting at 1.
    auto data = arrayOf(ctl->ChartData());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->lbound(1), 1);
    EXPECT_EQ(data->ubound(1), 100);
    EXPECT_EQ(data->lbound(2), 1);
    EXPECT_EQ(data->ubound(2), 2);
    for (int r = 1; r <= 100; ++r)
        for (int c = 1; c <= 2; ++c)
            ASSERT_EQ(data->at(r, c).toDouble(), 0.0) << r << "," << c;
}

TEST_F(HostDefaults, ScalesGridsAndStacks)
{
    for (short i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        // The X and Y scales of an index go through the same checks. Their new state differs in
        // the caption alone: X scales start with a text, Y scales with an empty one.
        for (auto [scale, caption] : {std::pair{ctl->XScale(i), QStringLiteral("Time (s)")},
                                      std::pair{ctl->YScale(i), QString()}}) {
            ASSERT_TRUE(scale);
            EXPECT_EQ(scale->Label(), caption);
            EXPECT_EQ(scale->LabelVertical(), QString());
            EXPECT_TRUE(scale->Visible());
            EXPECT_EQ(scale->TickLabelSpacing(), 1.0);
            EXPECT_EQ(scale->ScaleType(), stLinear);
            EXPECT_EQ(scale->ScaleMode(), smAuto);
            EXPECT_EQ(scale->Min(), 0.0);
            EXPECT_EQ(scale->Max(), 0.0);
            EXPECT_EQ(scale->FormatStyle(), fsNumeric);
            EXPECT_EQ(scale->DateTimeFormat(), QStringLiteral("hh:mm:ss"));
            EXPECT_EQ(scale->NumericFormat(), QStringLiteral("(Auto)"));
            EXPECT_EQ(scale->ScaleWidthHeight(), 0.0);
            EXPECT_EQ(scale->ScaleInterval(), 0.0);
            // The font's name is added to the trace of the index, so a failure reports both.
            expectNewFont(scale->LabelFont(), "LabelFont");
            expectNewFont(scale->LabelVerticalFont(), "LabelVerticalFont");
            expectNewFont(scale->TicksFont(), "TicksFont");
        }
        expectNewLine(ctl->XGrid(i), "XGrid");
        expectNewLine(ctl->YGrid(i), "YGrid");
        auto stack = ctl->YStack(i);
        ASSERT_TRUE(stack);
        EXPECT_TRUE(stack->Visible());
        // While no stack count has been set, each of the ten stacks stands at 100 percent. The
        // even split appears once NumYStacks changes, as ScaleAndStackCounts checks.
        EXPECT_FLOAT_EQ(stack->HeightPercentage(), 100.0f);
        EXPECT_EQ(stack->NumYScales(), 1);
    }
    // Ten of each exist; the three fonts of one scale are three objects.
    EXPECT_NE(ctl->XScale(1), ctl->XScale(2));
    // If two of these fonts were one object, setting the ticks bold would also change the label.
    EXPECT_NE(ctl->XScale(1)->LabelFont(), ctl->XScale(1)->TicksFont());
}

TEST_F(HostDefaults, OtherSettingObjects)
{
    auto trend = ctl->Trend();
    ASSERT_TRUE(trend);
    EXPECT_FALSE(trend->Enable());
    // The rejection test relies on this 1: a DisplayLength set while Enable is false must leave it
    // as it was.
    EXPECT_EQ(trend->DisplayLength(), 1.0);

    auto ch = ctl->CrossHairs();
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->HorizontalVisible());
    EXPECT_TRUE(ch->VerticalVisible());
    EXPECT_EQ(ch->Width(), woOnePoint);
    EXPECT_EQ(ch->Color(), 255);
    EXPECT_TRUE(ch->CoordsVisible());
    EXPECT_EQ(ch->CoordsBackcolor(), 65535);
    EXPECT_FALSE(ch->YCoordInLegend());

    auto legend = ctl->Legend();
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->Visible());
    EXPECT_FALSE(legend->BorderVisible());
    EXPECT_FALSE(legend->YScaleVisible());

    auto bars = ctl->Scrollbars();
    ASSERT_TRUE(bars);
    EXPECT_TRUE(bars->HorizontalVisible());
    EXPECT_TRUE(bars->VerticalVisible());

    auto print = ctl->PrintSettings();
    ASSERT_TRUE(print);
    // 0.75 has an exact binary form, so the margins can be compared without a tolerance.
    EXPECT_EQ(print->BottomMargin(), 0.75);
    EXPECT_EQ(print->LeftMargin(), 0.75);
    EXPECT_EQ(print->RightMargin(), 0.75);
    EXPECT_EQ(print->TopMargin(), 0.75);
    EXPECT_EQ(print->Orientation(), poPortrait);
    EXPECT_TRUE(print->ShowDialog());

    auto plot = ctl->Plot();
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->BackColor(), 16777215);
    expectNewLine(plot->Border(), "Border");

    auto toolbar = ctl->Toolbar();
    ASSERT_TRUE(toolbar);
    EXPECT_TRUE(toolbar->Visible());
    auto b = toolbar->Buttons();
    ASSERT_TRUE(b);
    testsupport::expectNewButtons(*b);
}

using HostCounts = Host;

TEST_F(HostCounts, ProfilesComeAndGoWithTheirSamples)
{
    ctl->setNumProfiles(4);
    ASSERT_EQ(ctl->NumProfiles(), 4);
    for (short p = 1; p <= 4; ++p) {
        ASSERT_TRUE(ctl->Profile(p)) << p;
        EXPECT_EQ(ctl->Profile(p)->Label(), QStringLiteral("Profile%1").arg(p));
        EXPECT_EQ(ctl->Profile(p)->NumSamples(), 100);
    }
    auto data = arrayOf(ctl->ChartData());
    ASSERT_TRUE(data);
    // Two columns for each of four profiles make 8.
    EXPECT_EQ(data->ubound(2), 8);

    // A sample of profile 4 is dropped with it and does not come back.
    ctl->setRow(3);
    // Column 8 is the Y column of profile 4, since profile p has its X in column 2p - 1 and its Y
    // in column 2p.
    ctl->setColumn(8);
    ctl->setData(42);
    // The counts are raised while four profiles exist. With a single profile, NumXScales of 2 is
    // rejected.
    ctl->setNumXScales(3);
    ctl->setNumYScales(4);
    ctl->setNumYStacks(2);
    // Profiles 3 and 4 hold the highest scales and are the ones about to go. Profiles 1 and 2 stay
    // on scale 1.
    ctl->Profile(3)->setXScale(3);
    ctl->Profile(4)->setYScale(4);
    // Kept to show that a surviving profile remains the same object, so a host's pointer to it
    // stays good.
    const auto profile2 = ctl->Profile(2);
    container.notifications.clear();

    // The lower profile count pulls the others down with it: X scales go from 3 to 2 and Y scales
    // from 4 to 2, while the 2 stacks still fit.
    ctl->setNumProfiles(2);
    EXPECT_EQ(ctl->NumProfiles(), 2);
    EXPECT_EQ(ctl->Profile(2), profile2);
    EXPECT_EQ(ctl->NumXScales(), 2);
    EXPECT_EQ(ctl->NumYScales(), 2);
    EXPECT_EQ(ctl->NumYStacks(), 2);
    // The container hears of the property the host set and not of the scale counts that followed
    // from it.
    EXPECT_EQ(container.notifications, QStringList{QStringLiteral("NumProfiles")});
    data = arrayOf(ctl->ChartData());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ubound(2), 4);

    ctl->setNumProfiles(4);
    EXPECT_EQ(ctl->Profile(4)->Label(), QStringLiteral("Profile4"));
    ctl->setRow(3);
    // Column 8 is in range again now that four profiles exist. Before the count went back up, the
    // limit was 4.
    ctl->setColumn(8);
    // The 42 written earlier must be gone: a profile that is added again starts with zeros.
    EXPECT_EQ(ctl->Data(), 0.0);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join('|').toStdString();
}

TEST_F(HostCounts, ScaleAndStackCounts)
{
    // Ten profiles make room for the ten X scales set below.
    ctl->setNumProfiles(10);
    container.notifications.clear();
    ctl->setNumXScales(10);
    ctl->setNumYScales(3);
    ctl->setNumYStacks(3);
    ctl->setYStacking(true);
    EXPECT_EQ(ctl->NumXScales(), 10);
    EXPECT_EQ(ctl->NumYScales(), 3);
    EXPECT_EQ(ctl->NumYStacks(), 3);
    EXPECT_TRUE(ctl->YStacking());
    // One notification for each call, in call order, with no extra ones for the stack heights that
    // changed along the way.
    EXPECT_EQ(container.notifications,
              (QStringList{QStringLiteral("NumXScales"), QStringLiteral("NumYScales"), QStringLiteral("NumYStacks"),
                           QStringLiteral("YStacking")}));
    // The plot height is shared out evenly over the stacks in use.
    float total = 0;
    for (short i = 1; i <= 3; ++i)
        total += ctl->YStack(i)->HeightPercentage();
    // A third of 100 has no exact float value, so the sum needs a tolerance.
    EXPECT_NEAR(total, 100.0f, 0.01f);
    // The sum alone would also accept 50, 25 and 25. This line pins the even share of about 33.33.
    EXPECT_NEAR(ctl->YStack(1)->HeightPercentage(), 100.0f / 3, 0.01f);

    // Every profile accepts a scale within the new counts.
    ctl->Profile(7)->setXScale(10);
    ctl->Profile(7)->setYScale(3);
    EXPECT_EQ(ctl->Profile(7)->XScale(), 10);
    EXPECT_EQ(ctl->Profile(7)->YScale(), 3);

    // Lowering a scale count moves profiles off the scales that went.
    ctl->setNumXScales(4);
    ctl->setNumYScales(2);
    // A profile whose scale has gone returns to scale 1, not to the highest one left: X goes from
    // 10 to 1 although 4 scales remain, and Y from 3 to 1 although 2 remain.
    EXPECT_EQ(ctl->Profile(7)->XScale(), 1);
    EXPECT_EQ(ctl->Profile(7)->YScale(), 1);
    // No stack is left without a Y scale to show.
    EXPECT_EQ(ctl->NumYStacks(), 2);

    // The chart lays out and draws stacked without a report.
    ctl->Refresh();
    // The boxes were not cleared in this test, so this covers all the count changes above as well
    // as the Refresh.
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join('|').toStdString();
}
