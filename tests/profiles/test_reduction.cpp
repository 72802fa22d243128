// The per-column reduction of thin solid lines against the per-segment drawing:
// random and adversarial data drawn both ways must set exactly the same pixels.

#include "ProfileFixture.h"

#include <cmath>
#include <random>
#include <vector>

using namespace Orvane4_4;
using proftest::ProfileTest;

namespace reduction_test {

// Builds eleven synthetic sample sets and draws each twice through DrawProfileLine, once with
// allowReduction on and once off, then compares the two images pixel by pixel. Samples are stored
// as fractions of the plot box, and the job's axis mapping stretches them onto it. The flag lives
// in the chart state's profile cache, so it outlasts a single drawing.
constexpr double kNull = 1.79E+308;

struct Data {
    const char* name;
    std::vector<double> x, y;
    int step = 1;
    bool logY = false;
};

std::vector<Data> dataSets()
{
    // One generator with a fixed seed feeds the sets in turn, so adding or reordering a set
    // changes the random data of those after it.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    std::normal_distribution<double> g(0, 1);
    std::vector<Data> out;
    const int n = 60000;
    auto add = [&](const char* name, auto fx, auto fy, int step = 1, bool logY = false) {
        Data d{name, {}, {}, step, logY};
        d.x.resize(n);
        d.y.resize(n);
        for (int i = 0; i < n; ++i) {
            d.x[std::size_t(i)] = fx(i);
            d.y[std::size_t(i)] = fy(i);
        }
        out.push_back(std::move(d));
    };
    const auto lin = [&](int i) { return double(i) / n; };
    add("smooth", lin, [&](int i) { return 0.5 + 0.4 * std::sin(20 * M_PI * i / n) + 0.02 * g(rng); });
    add("noise", lin, [&](int) { return u(rng); });
    add("spikes beyond the box", lin, [&](int i) {
        // Stays finite after mapping, unlike the 1e308 further down; odd multiples of 997 go up,
        // even ones down.
        if (i % 997 == 0)
            return i % 2 ? 1e300 : -1e300;
        if (i % 331 == 0)
            return 3.0 + u(rng);
        return 0.5 + 0.1 * u(rng);
    });
    // Y is NULL in runs of 50 samples out of 650 (0 to 49, 650 to 699), X in lone samples such as
    // 7 and 1507.
    add("NULL gaps", [&](int i) { return i % 1500 == 7 ? kNull : lin(i); },
        [&](int i) { return (i / 50) % 13 == 0 ? kNull : 0.5 + 0.3 * std::sin(i * 0.01) + 0.05 * u(rng); });
    add("x out of range", [&](int i) { return -0.5 + 2.0 * i / n; }, [&](int) { return u(rng); });
    add("non-monotonic x", [&](int) { return u(rng) * 1.2 - 0.1; }, [&](int) { return u(rng) * 1.2 - 0.1; });
    add("x back and forth", [&](int i) { return 0.5 + 0.45 * std::sin(i * 0.0007); }, [&](int i) { return 0.5 + 0.45 * std::cos(i * 0.0131); });
    // Over a span of 299 pixels, samples 0 to 6 map to offset 0.5, a rounding tie, and sample 3
    // lies a hair above it.
    add("half-pixel positions", [&](int i) { return (std::floor(i / 7.0) + 0.5) / 299.0 + (i % 7 == 3 ? 1e-12 : 0); },
        [&](int) { return (std::floor(u(rng) * 199) + 0.5) / 199.0; });
    add("overflowing values", lin, [&](int i) { return i % 777 == 0 ? 1e308 : u(rng); });
    // Samples 0, 7, 14 and so on are joined, up to 59997; the last two are left over.
    add("sample step 7", lin, [&](int i) { return 0.5 + 0.5 * std::sin(i * 0.003) * u(rng); }, 7);
    // Values run from 0.1 to 100, the three decades the log mapping below spreads over the box
    // height.
    add("log with zeros", lin, [&](int i) { return i % 2000 == 5 ? 0.0 : std::pow(10.0, 3 * u(rng) - 1); }, 1, true);
    return out;
}


TEST_F(ProfileTest, ReducedThinLinesSetTheSamePixelsAsEverySegment)
{
    ChartState& s = st();
    for (const Data& d : dataSets()) {
        QImage images[2];
        for (int pass = 0; pass < 2; ++pass) {
            auto pic = picture(320, 220, 10);
            LineJob job;
            job.x = d.x.data();
            job.y = d.y.data();
            job.count = std::int64_t(d.x.size());
            job.step = d.step;
            job.box = box;
            job.xmap.k = box.R - box.L;
            job.xmap.origin = box.L;
            // Negative because pixel rows grow downwards: 0 lands on box.B and 1 on box.T.
            job.ymap.k = -(box.B - box.T);
            job.ymap.origin = box.B;
            job.ymap.scale = 1;
            if (d.logY) {
                job.ymap.log = true;
                job.ymap.tmin = -1;
                job.ymap.k = -(box.B - box.T) / 3.0;
            }
            profileCache(s).allowReduction = pass == 0;
            DrawProfileLine(s, *pic, job);
            images[pass] = pic->image();
            EXPECT_FALSE(paintedOutsideBox(*pic)) << d.name;
        }
        int differ = 0, drawn = 0;
        for (int y = 0; y < images[0].height(); ++y)
            for (int x = 0; x < images[0].width(); ++x) {
                differ += images[0].pixel(x, y) != images[1].pixel(x, y);
                drawn += (images[1].pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            }
        EXPECT_EQ(differ, 0) << d.name;
        // Two blank images would also be equal, so the unreduced one must show something.
        EXPECT_GT(drawn, 100) << d.name;
    }
    profileCache(s).allowReduction = true;
}

} // namespace reduction_test
