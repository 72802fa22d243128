#pragma once
// A control of 600 x 400 pixels at 15 twips per pixel, filled through the public
// interface only: profiles with their samples, scales and stacks. The helpers map a
// sample to the pixel the plot picture should show it at, computed from the layout
// geometry alone.

#include "render/RenderFixture.h"

#include "platform/Color.h"
#include "platform/draw/PictureBox.h"

#include <QImage>

#include <cmath>
#include <vector>

namespace plottest {

struct Series {
    std::vector<double> x, y;
};

class PlotTest : public rendertest::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        st().log.m_LogFile->setEnable(false);
        st().log.m_LogFile->setDisplayErrorMsg(false);
        ctl->resize(600, 400);
    }

    // Sets the profile count, each profile's sample count, and the samples as one
    // row-major block (X and Y columns per profile, missing cells are 0).
    void load(const std::vector<Series>& series)
    {
        ctl->setNumProfiles(short(series.size()));
        std::size_t rows = 0;
        for (std::size_t p = 0; p < series.size(); ++p) {
            ctl->Profile(short(p + 1))->setNumSamples(int(series[p].x.size()));
            rows = std::max(rows, series[p].x.size());
        }
        const std::size_t cols = 2 * series.size();
        std::vector<double> block(rows * cols, 0.0);
        for (std::size_t p = 0; p < series.size(); ++p)
            for (std::size_t r = 0; r < series[p].x.size(); ++r) {
                block[r * cols + 2 * p] = series[p].x[r];
                block[r * cols + 2 * p + 1] = series[p].y[r];
            }
        ctl->setChartData(block.data(), int(rows), int(cols));
    }

    void manual(const std::shared_ptr<Orvane4_4::ScaleClass>& sc, double min, double max, bool log = false)
    {
        sc->setScaleType(log ? Orvane4_4::stLog : Orvane4_4::stLinear);
        sc->setScaleMode(Orvane4_4::smManual);
        sc->setMin(min);
        sc->setMax(max);
    }

    void line(short p, int color, int width = 1)
    {
        auto prof = ctl->Profile(p);
        prof->setLineOption(Orvane4_4::loCustom);
        prof->setLineStyle(Orvane4_4::soSolid);
        prof->setLineWidth(width);
        prof->setLineColor(color);
        prof->setMarkerOption(Orvane4_4::loNone); // nothing drawn over the line's pixels
    }

    // The pixel box of the plot pictures, from the layout geometry (whole pixels).
    int L() { return int(std::lround(st().PlotLeft)) / 15; }
    int T() { return int(std::lround(st().PlotTop)) / 15; }
    int W() { return int(std::lround(st().PlotWidth)) / 15; }
    int H(int ys)
    {
        const auto& s = st();
        const int stack = s.YStacking ? s.StackOfYScale[std::size_t(ys)] : 0;
        return int(std::lround(s.PlotHeight[std::size_t(stack)])) / 15;
    }

    // Where a value lands, from the displayed range alone (independent of the
    // control's own factors).
    double px(int xs, double x)
    {
        const auto& s = st();
        const std::size_t i = std::size_t(xs);
        if (s.XLogScale[i])
            return (std::log10(x) - std::log10(s.MinX[i])) / (std::log10(s.MaxX[i]) - std::log10(s.MinX[i])) * W() + L();
        return (x - s.MinX[i]) / (s.MaxX[i] - s.MinX[i]) * W() + L();
    }
    double py(int ys, double y)
    {
        const auto& s = st();
        const std::size_t j = std::size_t(ys);
        const int B = T() + H(ys);
        if (s.YLogScale[j])
            return B - (std::log10(y) - std::log10(s.MinY[j])) / (std::log10(s.MaxY[j]) - std::log10(s.MinY[j])) * H(ys);
        return B - (y - s.MinY[j]) / (s.MaxY[j] - s.MinY[j]) * H(ys);
    }

    // Whether a pixel of the given colour lies within `radius` pixels of the pixel
    // holding the point (x, y).
    static bool colourNear(const QImage& img, double x, double y, int color, int radius = 1)
    {
        const QRgb want = platform::toQColor(color).rgb() & 0xFFFFFF;
        const int cx = int(std::floor(x)), cy = int(std::floor(y));
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int ix = cx + dx, iy = cy + dy;
                if (ix >= 0 && iy >= 0 && ix < img.width() && iy < img.height() &&
                    (img.pixel(ix, iy) & 0xFFFFFF) == want)
                    return true;
            }
        return false;
    }
    static int countColour(const QImage& img, int color)
    {
        const QRgb want = platform::toQColor(color).rgb() & 0xFFFFFF;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == want;
        return n;
    }
};

} // namespace plottest
