// The window arithmetic of zoom, zoom out, synchronisation and scrolling, on the
// numbers of single scales, without any widget.

#include "scales/WindowMath.h"

#include "support/ScopedPlatform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orvane4_4::window;

namespace {

// Compares both ends with a tolerance that grows with the expected value: 1e-9 of its size, but at
// least 1e-9 absolute. Without the floor an expected 0 would allow no rounding at all, and without
// the scaling ends near 1e299 could not be compared.
void expectWindow(const Window& got, double min, double max, const char* what)
{
    EXPECT_NEAR(got.Min, min, 1e-9 * std::max(1.0, std::fabs(min))) << what;
    EXPECT_NEAR(got.Max, max, 1e-9 * std::max(1.0, std::fabs(max))) << what;
}

// An Extent holds the absolute ends as plain values, on a log scale too: 1 to 1000 here means
// three decades, not the exponents 0 to 3.
const Extent linear100{0, 100, false};
const Extent log1000{1, 1000, true};

} // namespace

TEST(WindowMath, ScrollBarSettings)
{
    // The bar counts thousandths of the absolute range, and expected reads Max, Value,
    // LargeChange, SmallChange. In the first row a window of 10 out of 100 is 100 thousandths,
    // leaving Max at 900, and a tick of 2 gives 20. Log rows pass exponents, so 1 of 3 decades is
    // 333; their SmallChange is not the tick's share, which would be 33. Raising LargeChange to 1
    // does not lower Max: the third row keeps 1000.
    struct Case {
        const char* what;
        double a0, a1, d0, d1, tick;
        bool log, vertical;
        BarSettings expected;
    } cases[] = {
        {"a tenth of the range", 0, 100, 10, 20, 2, false, false, {900, 100, 100, 20}},
        {"a tenth of a log range counts decades", 0, 3, 1, 1.3, 0.1, true, false, {900, 333, 100, 10}},
        {"below a thousandth: LargeChange 1", 0, 1, 0.5, 0.5004, 0.0001, false, false, {1000, 500, 1, 1}},
        {"tick step above 32.767 spans: SmallChange 32767", 0, 1, 0, 0.5, 40, false, false, {500, 0, 500, 32767}},
        {"vertical counts from the top: 0 at the maximum", 0, 100, 80, 100, 5, false, true, {800, 0, 200, 50}},
        {"vertical: Max at the minimum", 0, 100, 0, 20, 5, false, true, {800, 800, 200, 50}},
        {"halves to even", 0, 2000, 1, 3, 1, false, false, {999, 0, 1, 1}},
        {"wider than the range: the bar has no room", 0, 100, -10, 110, 10, false, false, {0, 0, 1200, 100}},
        {"below the minimum: at the start", 0, 100, -10, 40, 10, false, false, {500, 0, 500, 100}},
        {"vertical above the maximum: at the top", 0, 100, 70, 120, 10, false, true, {500, 0, 500, 100}},
        {"beyond the maximum: at the end", 0, 100, 70, 120, 10, false, false, {500, 500, 500, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(barSettings(c.a0, c.a1, c.d0, c.d1, c.tick, c.log, c.vertical), c.expected) << c.what;
}

TEST(WindowMath, ScrollBarValuesBeyondSixteenBitsFail)
{
    // The window starts 100 spans up, which is 100000 thousandths and beyond 32767. It raises an
    // overflow (6) instead of being drawn back to the end as 70 to 120 is above.
    EXPECT_EQ(testsupport::errorNumber([] { barSettings(0, 1, 100, 101, 1, false, false); }), 6);
    // An absolute range of zero span has no thousandths to count, so the result is a division by
    // zero (11).
    EXPECT_EQ(testsupport::errorNumber([] { barSettings(0, 0, 1, 2, 1, false, false); }), 11);
    // Both ends must be reached, without tolerance. Being wider than the range is not enough: -30
    // to 95 spans 125 but leaves 95 to 100 out of view.
    EXPECT_TRUE(fullWindow(0, 100, 0, 100));
    EXPECT_FALSE(fullWindow(0, 100, 0, 99.999));
    EXPECT_TRUE(fullWindow(0, 100, -10, 110)) << "over both ends";
    EXPECT_FALSE(fullWindow(0, 100, -30, 95)) << "wider, but short of one end";
}

TEST(WindowMath, RubberBandOnOneScale)
{
    // X: PlotLeft 100, width 1000, band x 350..600, offsets from the plot's left.
    expectWindow(bandWindow({0, 100}, linear100, 350 - 100, 600 - 100, 1000), 25, 50, "linear X");
    // Y: PlotTop 100, height 1000, band y 300..800, offsets up from the plot's bottom.
    expectWindow(bandWindow({0, 10}, {0, 10, false}, 1000 - (800 - 100), 1000 - (300 - 100), 1000), 3, 8, "linear Y");
    // 300 and 600 of 900 are one and two thirds of three decades, so the ends are 10^1 and 10^2.
    expectWindow(bandWindow({1, 1000}, log1000, 300, 600, 900), 10, 100, "log X, PlotLeft 0, width 900");
    expectWindow(bandWindow({20, 20}, linear100, 0, 500, 1000), 20, 20.5, "a window of zero span counts as span 1");
    // The raw ends would be -30 and 200000; each is cut to the absolute range.
    expectWindow(bandWindow({0, 100}, linear100, -300, 2e6, 1000), 0, 100, "a band beyond the plot is cut at the absolute range");
    EXPECT_EQ(testsupport::errorNumber([] { bandWindow({0, 100}, linear100, 5, 10, 0); }), 11) << "a plot of zero size";
    // Three decades over 900 put the far end near 10^33333, which no double holds. The overflow
    // comes before the cut at 1e300 could apply.
    EXPECT_EQ(testsupport::errorNumber([] { bandWindow({1, 1000}, {1, 1e300, true}, 0, 1e7, 900); }), 6)
        << "a log band far off overflows";
}

TEST(WindowMath, ZoomOutStep)
{
    // One step adds the window's own span on each side: 40 to 60 becomes 20 to 80. Each end is
    // then cut by itself, so 10 to 20 gives 0 to 30 and the part lost below is not added above. On
    // a log scale the span is counted in decades.
    struct Case {
        const char* what;
        Window from;
        Extent e;
        Window expected;
    } cases[] = {
        {"about the centre", {40, 60}, linear100, {20, 80}},
        {"cut at the minimum, not re-centred", {10, 20}, linear100, {0, 30}},
        {"cut at the maximum", {90, 100}, linear100, {80, 100}},
        {"decades on a log scale", {10, 100}, log1000, {1, 1000}},
        {"at the absolute range it stays", {0, 100}, linear100, {0, 100}},
    };
    for (const auto& c : cases)
        expectWindow(zoomedOut(c.from, c.e), c.expected.Min, c.expected.Max, c.what);
}

TEST(WindowMath, SameShareOfEveryScale)
{
    // Log X scale 1..1000, window 10..100: the middle third of every linear scale.
    expectWindow(sameShare(log1000, 10, 100, {0, 300, false}, 900), 100, 200, "linear follower");
    expectWindow(sameShare(log1000, 10, 100, {-6, 0, false}, 900), -4, -2, "negative range");
    // A quarter to a half of the linear range becomes decades 1 to 2 of the follower's four.
    expectWindow(sameShare(linear100, 25, 50, {1, 10000, true}, 900), 10, 100, "log follower of a linear scale");
    // With span 1 the raw window is 5.25 to 5.5. The lower end is held only against the minimum
    // and the upper only against the maximum, so 5.25 stays while 5.5 drops to 5.
    expectWindow(sameShare(linear100, 25, 50, {5, 5, false}, 900), 5.25, 5, "an empty range counts as span 1; only the outer ends are cut");
    EXPECT_EQ(testsupport::errorNumber([] { sameShare(linear100, 25, 50, {0, 1, false}, 0); }), 6) << "plot of zero size";
    EXPECT_NE(testsupport::errorNumber([] { sameShare(linear100, std::nan(""), 50, {0, 1, false}, 900); }), 0) << "NaN end";
}

TEST(WindowMath, SynchronisationShiftsAndLinesUp)
{
    // Scale 1 [40, 60] of [0, 100] shifted by 10; scale 2 [0, 10] of [0, 1000] follows.
    const Window ref = shifted({40, 60}, linear100, 10);
    expectWindow(ref, 50, 70, "reference");
    // The follower keeps its own span and takes the reference's gap below the maximum as a share:
    // 30 of 100 is 300 of 1000, so it ends at 700 and starts 10 lower.
    expectWindow(follower({0, 10}, {0, 1000, false}, 100 - ref.Max, 100), 690, 700, "follower");
    // The raw result is 90 to 105; the whole window moves back by 5, so its span of 15 survives.
    expectWindow(shifted({80, 95}, linear100, 10), 85, 100, "pushed past the maximum stops flush");
    expectWindow(shifted({10, 100}, log1000, 0.5), std::pow(10, 1.5), std::pow(10, 2.5), "log shift in decades");
    expectWindow(shifted({10, 100}, log1000, 1.5), 100, 1000, "log shift pushed back");
    expectWindow(follower({10, 100}, log1000, 30, 100), std::pow(10, 1.1), std::pow(10, 2.1), "log follower counts in decades");
    // The gap is a tenth of the reference span, so the upper end lies 2e299 below 1e300. Dividing
    // one scale's span by the other's first would give 5e-601, which a double holds as 0.
    expectWindow(follower({-5e299, 5e299}, {-1e300, 1e300, false}, 1e-301, 1e-300), -2e299, 8e299,
                 "spans whose ratio underflows");
    expectWindow(follower({2.5e-301, 7.5e-301}, {0, 1e-300, false}, 2e299, 2e300), 4e-301, 9e-301,
                 "spans whose ratio overflows");
}

TEST(WindowMath, ScrollBarPlacesTheWindow)
{
    // The value is in thousandths of the range and the window keeps its span. A horizontal 250
    // puts the lower end at 25, a vertical 250 puts the upper end 25 below the maximum, at 75.
    struct Case {
        const char* what;
        Window from;
        Extent e;
        int value;
        bool vertical;
        Window expected;
    } cases[] = {
        {"horizontal from the minimum", {10, 30}, linear100, 250, false, {25, 45}},
        {"vertical from the maximum", {40, 60}, linear100, 250, true, {55, 75}},
        {"log in decades", {10, 100}, log1000, 500, false, {std::pow(10, 1.5), std::pow(10, 2.5)}},
    };
    for (const auto& c : cases) {
        const Window w = fromBar(c.from, c.e, c.value, c.vertical);
        expectWindow(w, c.expected.Min, c.expected.Max, c.what);
    }
    // Followers of the reference placed at [25, 45]: G = 100 - 45 below the top.
    expectWindow(follower({0, 2}, {0, 10, false}, 55, 100), 2.5, 4.5, "follower of span 2");
    // The raw window is -0.5 to 4.5, so it moves up to start at the minimum.
    expectWindow(follower({0, 5}, {0, 10, false}, 55, 100), 0, 5, "follower of span 5 pushed back");
    expectWindow(pushBack({-10, 200}, linear100, 210), 100 - 210, 100, "wider than its range: ends at the maximum");
}
