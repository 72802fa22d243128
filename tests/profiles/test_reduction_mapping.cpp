// The reduction maps linear axes in blocks: scale factors, offsets and unusable
// samples placed at the edges of those blocks must leave the pixels of the
// per-segment drawing unchanged.

#include "ProfileFixture.h"

#include <cmath>
#include <random>
#include <vector>

using namespace Orvane4_4;
using proftest::ProfileTest;

TEST_F(ProfileTest, ReducedLinesMatchEverySegmentWithScaledAxesAndGapsAtBlockEdges)
{
    constexpr double kNull = 1.79E+308;
    struct Case {
        const char* name;
        double xScale, yScale, xMin, yMin;
        std::vector<int> nullAt;     // samples whose Y is NULL
        std::vector<int> infiniteAt; // samples whose Y maps to no finite position
        int step;
    };
    const Case cases[] = {
        {"scaled and offset", 2.5, -3.0, 1000.0, -2.0, {}, {}, 1},
        {"NULL at block edges", 1.0, 1.0, 0.0, 0.0, {0, 511, 512, 513, 1023, 1024, 4095}, {}, 1},
        {"non-finite at block edges", 1.0, 1.0, 0.0, 0.0, {}, {510, 511, 512, 2047, 2048}, 1},
        {"last sample NULL, step 3", 0.5, 1.0, 0.0, 0.0, {5999, 1536, 1539}, {}, 3},
    };
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> u(0, 1);
    ChartState& s = st();
    for (const Case& c : cases) {
        const int n = 6000;
        std::vector<double> x(n), y(n);
        for (int i = 0; i < n; ++i) {
            // Stored values that map onto the box once scaled and offset.
            x[std::size_t(i)] = (c.xMin + double(i) / n) / c.xScale;
            y[std::size_t(i)] = (c.yMin + 0.5 + 0.45 * std::sin(i * 0.01) + 0.05 * u(rng)) / c.yScale;
        }
        for (int i : c.nullAt)
            y[std::size_t(i)] = kNull;
        for (int i : c.infiniteAt)
            y[std::size_t(i)] = std::numeric_limits<double>::infinity();
        QImage images[2];
        for (int pass = 0; pass < 2; ++pass) {
            auto pic = picture(300, 200, 10);
            LineJob job;
            job.x = x.data();
            job.y = y.data();
            job.count = n;
            job.step = c.step;
            job.box = box;
            job.xmap.scale = c.xScale;
            job.xmap.tmin = c.xMin;
            job.xmap.k = box.R - box.L;
            job.xmap.origin = box.L;
            job.ymap.scale = c.yScale;
            job.ymap.tmin = c.yMin;
            job.ymap.k = -(box.B - box.T);
            job.ymap.origin = box.B;
            profileCache(s).allowReduction = pass == 0;
            DrawProfileLine(s, *pic, job);
            images[pass] = pic->image();
        }
        int differ = 0, drawn = 0;
        for (int py = 0; py < images[0].height(); ++py)
            for (int px = 0; px < images[0].width(); ++px) {
                differ += images[0].pixel(px, py) != images[1].pixel(px, py);
                drawn += (images[1].pixel(px, py) & 0xFFFFFF) != 0xFFFFFF;
            }
        EXPECT_EQ(differ, 0) << c.name;
        EXPECT_GT(drawn, 500) << c.name;
    }
    profileCache(s).allowReduction = true;
}
