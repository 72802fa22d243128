/*
 * Creates controls with and without a parent form or a container and checks the state they start
 * in, through the public getters and, for what these do not show, through Internal::state. Later
 * tests go one step further, to the ranges after a first Refresh and to the captured image. The
 * twips-per-pixel override is set through a free function and outlives the control, so the test
 * that uses it has to reset it at its end.
 */
#include "Orvane4_4.h"
#include "platform/Container.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"

#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"

#include <QMainWindow>

#include <gtest/gtest.h>

using namespace Orvane4_4;

namespace {
// A container whose names cannot be read.
class MuteContainer : public platform::Container {
public:
    QString extenderName() const override { throw platform::RuntimeError(438); }
    QString parentName() const override { throw platform::RuntimeError(438); }
    bool userMode() const override { return true; }
    void propertyChanged(const QString&) override {}
};
} // namespace

TEST(ControlCreation, NewControlHasItsDefaults)
{
    // Declared before the control, so that a box raised during creation is recorded too.
    platform::RecordingMessageSink boxes;
    QMainWindow form;
    form.setObjectName(QStringLiteral("frmMain"));
    auto* ctl = new Orvane4Ctl(&form);
    ctl->setObjectName(QStringLiteral("Orvane4Ctl1"));
    // On the stack but with the form as parent, so it must be declared after the form: it is then
    // destroyed first and leaves the form's children before the form deletes them.
    Orvane4Ctl named(&form);

    EXPECT_EQ(ctl->NumProfiles(), 1);
    EXPECT_EQ(ctl->NumXScales(), 1);
    EXPECT_EQ(ctl->NumYScales(), 1);
    EXPECT_EQ(ctl->NumYStacks(), 1);
    EXPECT_FALSE(ctl->YStacking());
    // 12632256 is 0xC0C0C0, 192 in each channel, the grey read back from the image in the last
    // test.
    EXPECT_EQ(ctl->BackColor(), 12632256);
    EXPECT_EQ(ctl->ZoomWindowColor(), 8421504);
    EXPECT_EQ(ctl->Row(), 1);
    EXPECT_EQ(ctl->Column(), 1);
    EXPECT_EQ(ctl->Title(), QString());
    EXPECT_FALSE(ctl->OverridePrintButton());

    const ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    ASSERT_EQ(s.Profile.size(), 1u);
    EXPECT_EQ(s.Profile[0]->Label(), "Profile1");
    EXPECT_EQ(s.Profile[0]->NumSamples(), 100);
    ASSERT_EQ(s.m_ChartData.size(), 1u);
    EXPECT_EQ(s.m_ChartData[0].X.size(), 100u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s.XAxis[i].Scale->Label(), "Time (s)");
        EXPECT_EQ(s.YAxis[i].Scale->Label(), QString());
        EXPECT_EQ(s.XScaleFactor[i], 1.0);
    }
    EXPECT_TRUE(s.ChartInitialised);
    EXPECT_TRUE(s.RescaleNeeded);
    EXPECT_FALSE(s.ChartDataLoaded);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST(ControlCreation, NamesComeFromTheContainerOrAreEmpty)
{
    MuteContainer mute;
    Orvane4Ctl ctl(nullptr, &mute);
    EXPECT_EQ(ctl.LogFile()->FormName(), QString());
    EXPECT_EQ(ctl.LogFile()->CTRLInstName(), QString());
    EXPECT_EQ(ctl.NumProfiles(), 1);
}

TEST(ControlCreation, PixelMetricsFollowTheScreen)
{
    struct Row { double tpp; short gap, major, minor, labelGap, six; };
    // At 15 twips per pixel 45 is 3 pixels, 90 is 6, 60 is 4 and 30 is 2; at 12 the same pixel
    // counts give 36, 72, 48 and 24.
    const Row rows[] = {{15, 45, 90, 60, 30, 90}, {12, 36, 72, 48, 24, 72}};
    for (const auto& r : rows) {
        platform::setTwipsPerPixelOverride(r.tpp, r.tpp);
        Orvane4Ctl ctl;
        const ChartState& s = Orvane4Ctl::Internal::state(ctl);
        EXPECT_EQ(LayoutGap, r.gap);
        EXPECT_EQ(s.MajorTickLength, r.major);
        EXPECT_EQ(s.MinorTickLength, r.minor);
        EXPECT_EQ(s.TickLabelGap, r.labelGap);
        EXPECT_EQ(s.XScaleGap, r.six);
        EXPECT_EQ(s.YScaleGap, r.six);
        EXPECT_EQ(s.YStackGap, r.six);
    }
    platform::setTwipsPerPixelOverride(0, 0);
}

// The first Refresh of a new control computes its ranges before layout has placed a
// single scale picture; they still come from the data.
TEST(ControlCreation, FirstRefreshTakesTheRangesFromTheData)
{
    platform::RecordingMessageSink boxes;
    Orvane4Ctl ctl;
    ctl.resize(640, 480);
    ctl.Profile(1)->setNumSamples(2);
    // Two samples as X, Y pairs: X runs from 10 to 20 and Y from -5 to 5.
    const double block[] = {10, -5, 20, 5};
    ctl.setChartData(block, 2, 2);
    ctl.Refresh();
    // The limits move outward by 5 % of their own size, not of the span: 10 - 0.5 = 9.5, 20 + 1 =
    // 21 and -5 - 0.25 = -5.25.
    EXPECT_DOUBLE_EQ(ctl.AbsMinXValue(1), 9.5);
    EXPECT_DOUBLE_EQ(ctl.AbsMaxXValue(1), 21);
    EXPECT_DOUBLE_EQ(ctl.MinXValue(1), 9.5);
    EXPECT_DOUBLE_EQ(ctl.AbsMinYValue(1), -5.25);
    EXPECT_DOUBLE_EQ(ctl.MaxYValue(1), 5.25);
}

TEST(ControlCreation, ImageIsTheChartAsCapturedNow)
{
    platform::RecordingMessageSink boxes;
    Orvane4Ctl ctl;
    ctl.resize(320, 240);
    ctl.Refresh();
    const QImage image = ctl.Image();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(320, 240));
    // The back colour of the chart area (light grey) surrounds the plot.
    EXPECT_EQ(image.pixelColor(1, image.height() / 2), QColor(192, 192, 192));
}
