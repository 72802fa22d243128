// The visible plot normally shows the plot picture's image itself instead of a
// copy. Every chart below is drawn twice, once so and once with the copy forced,
// and the visible plot must read the same after every step: what it shows, what
// Point reads, and what a block copy reads from it, beyond its edge too.

#include "plot/PlotFixture.h"

#include "state/YStackClassInternal.h"
#include "render/Layout.h"
#include "render/RenderDriver.h"

#include <cmath>
#include <functional>

using namespace Orvane4_4;
using plottest::PlotTest;
using plottest::Series;

namespace {

// Runs chart scenarios against the control and records what the visible plot yields after their
// steps. A scenario's function drives the fixture and calls snap(), directly or through refresh(),
// which appends a Reading. The test body runs that function in two passes, moves the readings out
// after each, and compares them index by index, so a scenario must take the same steps in both
// passes. Whether the image was really shared is judged separately, from the last reading of the
// first pass.
struct Reading {
    QImage image, screen, copiedOut;
    std::vector<int> points;
    bool shared = false;
};

// The result depends on n and phase alone, so both passes plot identical data. The phase shifts
// only the slow sine, not the faster ripple on top of it.
Series wave(int n, double phase)
{
    Series s;
    for (int i = 0; i < n; ++i) {
        s.x.push_back(i);
        s.y.push_back(std::sin(i * 0.05 + phase) + 0.3 * std::sin(i * 0.9));
    }
    return s;
}

// hidden is a zero-based index, and a negative one hides nothing. This writes the chart state
// directly, so the scenarios run PosSizeControls before GenerateChart afterwards.
void stack(ChartState& s, int stacks, int hidden)
{
    s.NumYScales = short(stacks);
    s.YStacking = true;
    s.NumYStacks = short(stacks);
    for (int i = 0; i < stacks; ++i) {
        YStackClass& y = *s.YStack[std::size_t(i)];
        YStackClass::Internal::Class_SetNumYScalesUB(y, 10);
        y.setNumYScales(1);
        // Integer division: 3 stacks get 33 - 5 = 28 each and 2 get 45, so the total stays below
        // 100.
        YStackClass::Internal::Class_SetHeightPercentage(y, 100 / stacks - 5);
    }
    if (hidden >= 0)
        s.YStack[std::size_t(hidden)]->setVisible(false);
}

// Declared ahead because Scenario's function takes the fixture, while the fixture's base is
// parameterised on Scenario.
class PlotSharing;

struct Scenario {
    const char* name;
    bool shared; // whether the visible plot takes the plot picture's image
    std::function<void(PlotSharing&)> run;
};

// googletest finds this by argument-dependent lookup, so it must stay in Scenario's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const Scenario& c, std::ostream* os)
{
    *os << c.name;
}

// The using declarations make these members public here, since the scenario lambdas are not
// members of the fixture.
class PlotSharing : public PlotTest, public testing::WithParamInterface<Scenario> {
public:
    using PlotTest::ctl;
    using PlotTest::line;
    using PlotTest::load;
    using PlotTest::st;

    void TearDown() override
    {
        // The switch is static and the second pass leaves it off, so it has to be restored for the
        // tests that follow.
        platform::PictureBox::setLayerSharing(true);
        PlotTest::TearDown();
    }

    // Records what the visible plot reads now.
    void snap()
    {
        platform::PictureBox& v = *st().GraphPictureVisible;
        Reading r;
        r.image = v.image();
        r.screen = v.screenImage();
        const QSize inner = v.innerSizePx();
        // The corners and an inner point are chosen in pixels and converted to the box's own
        // units, so they stay on the same pixels when a scenario changes the scale mode. At an
        // inner width of 1, all three x values are 0.
        for (const QPoint p : {QPoint(0, 0), QPoint(inner.width() / 2, inner.height() / 3),
                               QPoint(inner.width() - 1, inner.height() - 1)})
            r.points.push_back(v.Point(v.fromPixelX(p.x()), v.fromPixelY(p.y())));
        platform::PictureBox probe;
        surfaceLike(probe, inner + QSize(64, 64));
        // Reads 64 pixels past the right and bottom edges. The probe is that much larger, so the
        // excess lands inside it.
        probe.copyFrom(0, 0, inner.width() + 64, inner.height() + 64, v, 0, 0);
        r.copiedOut = probe.image();
        const int first = st().YStacking ? st().FirstVisibleStack : 0;
        // Equal keys mean both boxes hold the same image. With stacking on, the picture to compare
        // is the first visible stack's, which need not be number 0.
        r.shared = v.layerInfo().key == st().GraphPicture[std::size_t(first)]->layerInfo().key;
        readings.push_back(std::move(r));
    }

    static void surfaceLike(platform::PictureBox& pic, QSize px)
    {
        pic.setBorderStyle(0);
        pic.setAutoRedraw(true);
        pic.Move(0, 0, px.width() * 15.0, px.height() * 15.0);
        pic.setBackColor(0x123456);
    }

    void refresh()
    {
        ctl->Refresh();
        snap();
    }

    std::vector<Reading> readings;
};

const Scenario kScenarios[] = {
    {"DefaultChart", true, [](PlotSharing& t) { t.refresh(); }},
    {"ProfileRedrawnInARow", true,
     [](PlotSharing& t) {
         t.load({wave(2000, 0)});
         t.line(1, 0x1E90C8);
         t.refresh();
         t.load({wave(2000, 1.5)});
         t.refresh();
         t.refresh();
         t.ctl->Redraw();
         t.snap();
     }},
    {"ResizedBetweenRefreshes", true,
     [](PlotSharing& t) {
         t.load({wave(500, 0)});
         t.refresh();
         t.ctl->resize(450, 300);
         t.refresh();
         t.ctl->resize(700, 500);
         t.refresh();
     }},
    {"SqueezedToOnePixel", true,
     [](PlotSharing& t) {
         t.load({wave(500, 0)});
         t.refresh();
         t.ctl->resize(120, 150);
         t.refresh();
         // A failure here leaves only this lambda: the pass goes on with two readings instead of
         // three.
         ASSERT_EQ(t.st().GraphPicture[0]->innerSizePx().width(), 1);
         t.ctl->resize(600, 400);
         t.refresh();
     }},
    {"CrosshairColumnAndCrosshairs", true,
     [](PlotSharing& t) {
         auto& s = t.st();
         t.load({wave(800, 0)});
         t.refresh();
         s.CrosshairsMode = true;
         s.CrosshairsDataKnown = true;
         s.CrosshairsDataX = 200;
         s.CrosshairsDataY = 0.5;
         RedrawGridsNPlot(s, RedrawReason::CrossHairsSelect);
         t.snap();
         // Crosshair lines over the shown plot, as the crosshair display draws them.
         platform::PictureBox& v = *s.GraphPictureVisible;
         v.setAutoRedraw(false);
         // The line coordinates below are meant as pixels.
         v.setScaleMode(platform::PictureBox::Pixels);
         v.Line(40, 0, 40, 500, 0x0000FF);
         v.Line(0, 60, 900, 60, 0x0000FF);
         t.snap();
         RedrawGridsNPlot(s, RedrawReason::HorizontalScroll);
         t.snap();
         RedrawGridsNPlot(s, RedrawReason::CrossHairsUnSelect);
         t.snap();
     }},
    {"StacksWithAGap", false,
     [](PlotSharing& t) {
         t.ctl->resize(600, 500);
         // Hides the middle stack, so two plot pictures are on show and no single image can stand
         // for the visible plot.
         stack(t.st(), 3, 1);
         PosSizeControls(t.st());
         GenerateChart(t.st());
         t.snap();
         GenerateChart(t.st());
         t.snap();
     }},
    {"OneVisibleStack", true,
     [](PlotSharing& t) {
         t.ctl->resize(600, 500);
         // Hides stack 0, so the plot picture shown is not the first in the array.
         stack(t.st(), 2, 0);
         PosSizeControls(t.st());
         GenerateChart(t.st());
         t.snap();
     }},
    {"ThickBorderOnItsOwnBackColour", false,
     [](PlotSharing& t) {
         auto& s = t.st();
         s.Plot->Border()->setLineOption(loCustom);
         s.Plot->Border()->setLineWidth(woThreePoint);
         s.Plot->setBackColor(0xE0F0F0);
         t.refresh();
         t.refresh();
     }},
};

} // namespace

TEST_P(PlotSharing, VisiblePlotReadsAsTheCopy)
{
    const Scenario& c = GetParam();
    std::vector<Reading> byPass[2];
    for (int pass = 0; pass < 2; ++pass) {
        // Set before SetUp, so the new control is built and drawn entirely under this pass's
        // setting.
        platform::PictureBox::setLayerSharing(pass == 0);
        PlotTest::SetUp(); // a new control
        // Also brings the vector back to a known empty state after the previous pass moved from
        // it.
        readings.clear();
        c.run(*this);
        byPass[pass] = std::move(readings);
    }
    // Fatal, because the loop indexes both passes by the first one's size.
    ASSERT_EQ(byPass[0].size(), byPass[1].size());
    for (std::size_t i = 0; i < byPass[0].size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        const Reading& a = byPass[0][i];
        const Reading& b = byPass[1][i];
        EXPECT_EQ(a.image, b.image);
        EXPECT_EQ(a.screen, b.screen);
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.copiedOut, b.copiedOut);
        EXPECT_FALSE(b.shared) << "the copy was forced";
    }
    // Crosshairs drawn into the shown plot are not the plot picture's; the step
    // after them shares again.
    EXPECT_EQ(byPass[0].back().shared, c.shared);
}

// The scenario names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Charts, PlotSharing, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });
