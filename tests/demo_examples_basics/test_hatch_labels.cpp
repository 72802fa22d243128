// Hatching a rectangle with one profile, and the host's labels beside the data points.

#include "ExamplesFixture.h"

#include "shell/Hatching.h"

#include "platform/draw/PictureBox.h"

using namespace examplestest;
using tallowby::HatchRectangle;

namespace {

using namespace Orvane4_4;

constexpr double Null = 1.79E+308;

class HatchTest : public ShellTest {
protected:
    // Profile 2 spans 0..10 both ways on manual scales, so the absolute ranges are
    // known; profile 1 receives the hatch.
    void SetUp() override
    {
        ShellTest::SetUp();
        Orvane4Ctl& c = chart();
        c.setNumProfiles(2);
        c.Profile(2)->setNumSamples(2);
        const double corners[] = {0, 0, 10, 10};
        c.setProfileData(2, corners, 2);
        for (ScaleClass* s : {c.XScale(1).get(), c.YScale(1).get()}) {
            s->setScaleMode(smManual);
            s->setMin(0);
            s->setMax(10);
        }
        c.Refresh();
    }

    struct Hatch {
        std::vector<double> x, y;
        int vertical = 0; // rows before the first break, halved
        int horizontal = 0;
    };
    Hatch read()
    {
        Hatch h;
        const auto xs = chart().ProfileXDataView(1);
        const auto ys = chart().ProfileYDataView(1);
        h.x.assign(xs.begin(), xs.end());
        h.y.assign(ys.begin(), ys.end());
        std::vector<std::size_t> breaks;
        for (std::size_t i = 0; i < h.y.size(); ++i)
            if (h.y[i] == Null)
                breaks.push_back(i);
        if (breaks.size() == 2) {
            h.vertical = int(breaks[0]) / 2;
            h.horizontal = int(breaks[1] - breaks[0] - 1) / 2;
        }
        return h;
    }
};

TEST_F(HatchTest, TwiceAsWideAsHighOnScreenGetsTwoThirdsVerticalStrokes)
{
    Orvane4Ctl& c = chart();
    const double width = c.YStack(1)->Width();
    const double height = c.YStack(1)->Height();
    ASSERT_GT(height, 0);
    // All of X, and the Y span that is half the plot's width high on the screen.
    const double xMin = 0, xMax = 10, yMin = 1;
    const double yMax = yMin + 10 * (width / 2) / height;
    HatchRectangle(c, 1, 1, xMin, xMax, yMin, yMax);
    const Hatch h = read();
    ASSERT_EQ(h.x.size(), 207u);
    EXPECT_EQ(h.vertical, 67);
    EXPECT_EQ(h.horizontal, 33);
    // The breaks hold X 0; the first vertical stroke lies one 67th right of XMin
    // and runs bottom to top, the second top to bottom; the last lies on XMax.
    EXPECT_EQ(h.x[134], 0);
    EXPECT_DOUBLE_EQ(h.x[0], 10.0 / 67);
    EXPECT_EQ(h.y[0], yMin);
    EXPECT_EQ(h.y[1], yMax);
    EXPECT_EQ(h.y[2], yMax);
    EXPECT_EQ(h.y[3], yMin);
    EXPECT_EQ(h.x[133], xMax);
    // Horizontal strokes alternate their direction and end on YMax.
    EXPECT_EQ(h.x[135], xMin);
    EXPECT_EQ(h.x[136], xMax);
    EXPECT_EQ(h.x[137], xMax);
    EXPECT_DOUBLE_EQ(h.y[200], yMax);
    // The outline closes the rectangle.
    const std::vector<double> outlineX(h.x.end() - 5, h.x.end());
    const std::vector<double> outlineY(h.y.end() - 5, h.y.end());
    EXPECT_EQ(outlineX, (std::vector<double>{xMin, xMax, xMax, xMin, xMin}));
    EXPECT_EQ(outlineY, (std::vector<double>{yMin, yMin, yMax, yMax, yMin}));
    EXPECT_EQ(c.Profile(1)->NumSamples(), 207);
}

TEST_F(HatchTest, NoWidthOnScreenMakesEveryStrokeHorizontal)
{
    HatchRectangle(chart(), 1, 1, 5, 5, 2, 4);
    const Hatch h = read();
    ASSERT_EQ(h.x.size(), 207u);
    EXPECT_EQ(h.y[0], Null); // the first break in row 1
    EXPECT_EQ(h.x[0], 0);
    EXPECT_EQ(h.vertical, 0);
    EXPECT_EQ(h.horizontal, 100);
}

TEST_F(HatchTest, StrokesComeFromTheAbsoluteRangesNotTheZoomedView)
{
    HatchRectangle(chart(), 1, 1, 0, 10, 0, 10);
    const int before = read().vertical;
    chart().Refresh();
    chart().SetZoom(true);
    chart().SetZoomWindow(0, 2, 1, 0, 8, 1);
    ASSERT_EQ(chart().MaxXValue(1), 2);
    HatchRectangle(chart(), 1, 1, 0, 10, 0, 10);
    EXPECT_EQ(read().vertical, before);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST(HatchBeforeLayoutTest, ChartNeverLaidOutGetsOnlyHorizontalStrokes)
{
    Orvane4Ctl c;
    HatchRectangle(c, 1, 1, 0, 1, 0, 1);
    const auto y = c.ProfileYDataView(1);
    ASSERT_EQ(y.size(), 207u);
    EXPECT_EQ(y[0], Null);
    EXPECT_EQ(y[201], Null);
}

// ---- data-point labels ----------------------------------------------------------

class LabelsTest : public ShellTest {
protected:
    // Shows the labels example with samples 0..9 at Y = 10 x i, no NULL among them.
    void showLabels()
    {
        int draw = 0;
        const tallowby::ScopedRnd scope([&] { return (draw++ % 2 == 0) ? 0.5f : 0.1f * float((draw / 2) % 10); });
        form->ShowExample(27);
    }
    platform::PictureBox* label(int i) { return form->picLabel[std::size_t(i)]; }
    // The point of sample i in twips of the chart.
    QPointF point(int i)
    {
        Orvane4Ctl& c = chart();
        const auto s = c.YStack(1);
        const double x = form->DataPointLabelData(i, 1), y = form->DataPointLabelData(i, 2);
        return {s->Left() + (x - c.MinXValue(1)) * s->Width() / (c.MaxXValue(1) - c.MinXValue(1)),
                s->Top() + (c.MaxYValue(1) - y) * s->Height() / (c.MaxYValue(1) - c.MinYValue(1))};
    }
};

TEST_F(LabelsTest, OneLabelPerSampleBesideItsPointInsideThePlot)
{
    showLabels();
    ASSERT_EQ(form->picLabel.size(), 11u);
    const auto s = chart().YStack(1);
    for (int i = 1; i <= 10; ++i) {
        platform::PictureBox* l = label(i);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->Visible()) << i;
        EXPECT_GT(l->Width(), 0);
        const QPointF p = point(i);
        // Right of and below the point where it fits, else left of or above it.
        const bool right = l->Left() > p.x();
        const bool below = l->Top() > p.y();
        EXPECT_EQ(right, p.x() + l->Width() + 90 <= s->Left() + s->Width() - 15) << i;
        EXPECT_EQ(below, p.y() + l->Height() + 90 <= s->Top() + s->Height() - 15) << i;
    }
    // The last sample lies on the right edge: its label flips to the left.
    EXPECT_LT(label(10)->Left(), point(10).x());
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(LabelsTest, NullSampleKeepsItsLabelHidden)
{
    const tallowby::ScopedRnd scope([] { return 0.1f; }); // every later sample NULL
    form->ShowExample(27);
    EXPECT_TRUE(label(1)->Visible());
    for (int i = 2; i <= 10; ++i)
        EXPECT_FALSE(label(i)->Visible()) << i;
}

TEST_F(LabelsTest, ZoomHidesLabelsOutsideAndZoomOutAllShowsThemAgain)
{
    showLabels();
    chart().SetZoom(true);
    chart().SetZoomWindow(0, 4, 1, chart().MinYValue(1), chart().MaxYValue(1), 1);
    form->PositionDataPointLabels();
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(label(i)->Visible(), i <= 5) << i; // X = i - 1, the bound 4 inside
    chart().SetZoomOutAll();
    form->PositionDataPointLabels();
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(label(i)->Visible()) << i;
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(LabelsTest, TimerPlacesTheLabelsOnceAndStops)
{
    showLabels();
    for (int i = 1; i <= 10; ++i)
        label(i)->setVisible(false);
    form->Timer3->setEnabled(true);
    ASSERT_TRUE(form->Timer3->fire());
    EXPECT_FALSE(form->Timer3->Enabled());
    EXPECT_TRUE(label(3)->Visible());
}

TEST_F(LabelsTest, MembersFollowTheCountAndTheTemplateStays)
{
    showLabels();
    platform::PictureBox* templ = label(1);
    form->CreateDataPointLabels(3);
    EXPECT_EQ(form->picLabel.size(), 4u);
    form->CreateDataPointLabels(0);
    ASSERT_EQ(form->picLabel.size(), 2u);
    EXPECT_EQ(label(1), templ);
    form->CreateDataPointLabels(10);
    EXPECT_EQ(form->picLabel.size(), 11u);
    EXPECT_FALSE(label(10)->Visible()); // made hidden, shown when placed
}

TEST_F(LabelsTest, NextExampleHidesTheLabelsAndShowsTheScrollBarBox)
{
    showLabels();
    form->ShowExample(25);
    EXPECT_FALSE(form->DataPointLabelsMode);
    for (int i = 1; i <= 10; ++i)
        EXPECT_FALSE(label(i)->Visible()) << i;
    EXPECT_FALSE(form->chkScrollbarsVisible->isHidden());
}

} // namespace
