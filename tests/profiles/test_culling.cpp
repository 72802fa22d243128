// A zoomed chart visits only the samples near its window when X is in order: the
// line and the markers must come out exactly as when every sample is visited,
// with the same reports and the same last step text, whatever the sample steps,
// gaps, log axes and the window's place against the data.

#include "ProfileFixture.h"
#include "plot/PlotFixture.h"

#include "state/SampleFacts.h"
#include "render/ProfileLines.h"

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Orvane4_4;

namespace {

constexpr double kNull = 1.79E+308;
constexpr int kN = 6000;

struct CullCase {
    const char* name;
    // Samples of the one profile; X runs 1..kN unless the case changes it.
    std::function<void(std::vector<double>& x, std::vector<double>& y)> make;
    double xLo, xHi; // the window on X
    int sampleStep = 1, markerStep = 1;
    bool logX = false, logY = false;
    bool culled = true; // whether the window may leave samples out
};

void PrintTo(const CullCase& c, std::ostream* os)
{
    *os << c.name;
}

void wave(std::vector<double>& x, std::vector<double>& y)
{
    std::mt19937_64 r(7);
    for (int i = 0; i < kN; ++i) {
        x.push_back(i + 1);
        y.push_back(2 + std::sin(i * 0.01) + 0.3 * std::uniform_real_distribution<double>(0, 1)(r));
    }
}

// The wave with NULL gaps in Y (single samples and a run) and a repeated X.
void gappy(std::vector<double>& x, std::vector<double>& y)
{
    wave(x, y);
    for (int i = 0; i < kN; ++i)
        if (i % 97 == 5 || (i >= 3000 && i < 3040))
            y[std::size_t(i)] = kNull;
    for (int i = 2001; i < 2010; ++i)
        x[std::size_t(i)] = x[2000];
}

std::vector<CullCase> cases()
{
    std::vector<CullCase> c;
    c.push_back({"ZoomedWithNullGaps", gappy, 1990, 2500});
    c.push_back({"SampleStep3MarkerStep2", gappy, 1234.5, 1870.25, 3, 2});
    c.push_back({"SampleStep2MarkerStep3", gappy, 1234.5, 1870.25, 2, 3});
    c.push_back({"WindowAtTheFirstSamples", gappy, 1, 300, 3, 3});
    c.push_back({"WindowAtTheLastSamples", gappy, 5700, kN, 3, 2});
    c.push_back({"WindowLeftOfTheData", gappy, -900, -100, 1, 2});
    c.push_back({"WindowRightOfTheData", gappy, kN + 100, kN + 900, 1, 2});
    c.push_back({"WindowAcrossBothEnds", gappy, -500, kN + 500, 3, 2});
    c.push_back({"LogX", gappy, 1500, 2600, 3, 2, true});
    c.push_back({"LogXLogY", gappy, 30, 400, 1, 3, true, true});
    // Left to the full loop: what it leaves out would be reported or cannot be found.
    c.push_back({"UnsortedX",
                 [](std::vector<double>& x, std::vector<double>& y) {
                     gappy(x, y);
                     std::swap(x[100], x[4000]);
                 },
                 1990, 2500, 3, 2, false, false, false});
    c.push_back({"NullInX",
                 [](std::vector<double>& x, std::vector<double>& y) {
                     gappy(x, y);
                     x[4000] = kNull;
                 },
                 1990, 2500, 1, 2, false, false, false});
    c.push_back({"LogYWithZerosOutsideTheWindow",
                 [](std::vector<double>& x, std::vector<double>& y) {
                     gappy(x, y);
                     y[10] = y[5000] = 0;
                 },
                 1990, 2500, 1, 2, false, true, false});
    c.push_back({"LogYWithANegativeInfinity",
                 [](std::vector<double>& x, std::vector<double>& y) {
                     gappy(x, y);
                     y[4100] = -std::numeric_limits<double>::infinity();
                 },
                 1990, 2500, 1, 1, false, true, false});
    return c;
}

class Culling : public plottest::PlotTest, public ::testing::WithParamInterface<CullCase> {
protected:
    struct Shot {
        QImage image;
        std::uint64_t reports;
        QString stepText;
    };
    Shot shoot(bool cull)
    {
        ProfileDrawCache& cache = profileCache(st());
        cache.allowColumnRanges = cull;
        // Each shot draws new samples, as values a log scale cannot take are
        // reported once per change of the samples.
        for (ProfileSamples& d : st().m_ChartData)
            MarkSamplesChanged(st(), d);
        const std::uint64_t before = st().log.Reports;
        ctl->Refresh();
        cache.allowColumnRanges = true;
        return {st().GraphPictureVisible->screenImage(), st().log.Reports - before, st().log.StepText};
    }
};

TEST_P(Culling, DrawsWhatTheFullLoopDraws)
{
    const CullCase& c = GetParam();
    plottest::Series s;
    c.make(s.x, s.y);
    load({s});
    line(1, 0x0000FF);
    auto prof = ctl->Profile(1);
    prof->setSampleStep(c.sampleStep);
    prof->setMarkerOption(loCustom);
    prof->setMarkerStyle(msSquare);
    prof->setMarkerSize(3);
    prof->setMarkerSampleStep(c.markerStep);
    prof->setMarkerFillcolor(0x00FF00);
    prof->setMarkerBordercolor(0xFF0000);
    manual(ctl->XScale(1), c.xLo, c.xHi, c.logX);
    manual(ctl->YScale(1), c.logY ? 1 : 0.5, c.logY ? 4 : 3.5, c.logY);

    const Shot culled = shoot(true);
    const Shot full = shoot(false);
    ASSERT_EQ(culled.image.size(), full.image.size());
    int differing = 0, drawn = 0;
    for (int y = 0; y < full.image.height(); ++y)
        for (int x = 0; x < full.image.width(); ++x) {
            differing += culled.image.pixel(x, y) != full.image.pixel(x, y);
            drawn += (full.image.pixel(x, y) & 0xFFFFFF) == 0xFF0000; // marker borders
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(culled.reports, full.reports);
    EXPECT_EQ(culled.stepText, full.stepText);
    const bool outside = c.xHi < 1 || c.xLo > kN;
    if (!outside) {
        EXPECT_GT(drawn, 20) << "markers in view";
    }

    // Whether the window leaves samples out, on the facts the drawing used.
    ProfileSamples& d = st().m_ChartData[0];
    SampleSeries series;
    series.x = d.X.data();
    series.y = d.Y.data();
    series.count = kN;
    series.step = c.markerStep;
    series.xmap.log = c.logX;
    series.xmap.tmin = c.logX ? std::log10(c.xLo) : c.xLo;
    series.xmap.k = 500 / (c.logX ? std::log10(c.xHi) - std::log10(c.xLo) : c.xHi - c.xLo);
    series.ymap.log = c.logY;
    series.xFacts = &XFacts(d, kN);
    series.yFacts = &YFacts(d, kN);
    const SampleWindow w = SamplesInView(series, 0, 500);
    EXPECT_EQ(w.ordered, c.culled);
    if (c.culled && c.xLo > 1 + 100 * c.markerStep) {
        EXPECT_GT(w.j0, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Culling, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<CullCase>& i) { return std::string(i.param.name); });

} // namespace
