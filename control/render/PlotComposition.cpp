#include "render/PlotComposition.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/StepTrap.h"
#include "render/Crosshairs.h"
#include "platform/Convert.h"
#include "platform/Screen.h"
#include "platform/draw/PictureBox.h"
#include "scales/ScaleStrips.h"

#include <algorithm>
#include <cmath>

namespace Orvane4_4 {
namespace {

int nearest(double v)
{
    return platform::CInt32(v);
}

double lg(double v)
{
    return std::log(v) / std::log(10.0);
}

// A crosshair position worked out again from the value read off it: a difference
// of a rounding error is no move. Keeping the position it had keeps a crosshair that
// stands on the edge of two pixels on its pixel (a redraw, a saved picture).
double unlessRoundingDrift(double was, double now)
{
    return std::abs(now - was) <= 1e-9 * std::max(1.0, std::abs(was)) ? was : now;
}

// Puts the crosshairs back on the data point they showed, or where they stood on
// the screen after a scroll.
void redisplayCrosshairs(ChartState& s)
{
    Steps trap{s, QStringLiteral("DisplayGraph")};
    if (s.PlotScrolled) {
        s.log.StepText = QStringLiteral("Plot scrolled");
        s.PlotScrolled = false;
        s.log.StepText = QStringLiteral("DisplayCrosshairsNCoords");
        trap([&] { DisplayCrosshairsNCoords(s, s.CrosshairsX, s.CrosshairsY, s.CrosshairsStack); });
        return;
    }
    if (!s.CrosshairsDataKnown)
        return;
    trap([&] {
        if (s.YStacking)
            ShowYScalesStacked(s, false);
        else
            ShowYScales(s, false);
    });
    trap([&] {
        const ScaleTicks& xt = s.XScaleState[0].Ticks;
        double a = xt.Min, b = xt.Max;
        if (s.XLogScale[0]) {
            a = lg(a);
            b = lg(b);
        }
        if (b != a && std::isfinite(a) && std::isfinite(b))
            s.CrosshairsX = unlessRoundingDrift(s.CrosshairsX, (s.CrosshairsDataX - a) / (b - a) * s.PlotWidth + s.PlotLeft);
    });
    if (s.YStacking && !s.StackVisible[std::size_t(std::clamp<int>(s.CrosshairsStack, 0, kMaxStacks - 1))]) {
        // Its stack is no longer shown: the horizontal line goes to the middle of the
        // first shown stack, where switching the mode on puts it.
        s.CrosshairsStack = s.FirstVisibleStack;
        s.CrosshairsY = s.PlotHeight[std::size_t(s.FirstVisibleStack)] / 2;
    } else {
        trap([&] {
            // The horizontal line follows the first Y scale of its own stack, in that
            // stack's plot height.
            const int stack = s.YStacking ? std::clamp<int>(s.CrosshairsStack, 0, kMaxStacks - 1) : 0;
            const int ys = s.YStacking ? std::clamp<int>(s.FirstYScaleOfStack[std::size_t(stack)], 0, kMaxScales - 1) : 0;
            const double data = s.YStacking ? s.CrosshairsStackDataY : s.CrosshairsDataY;
            const ScaleTicks& yt = s.YScaleState[std::size_t(ys)].Ticks;
            double c = yt.Min, d = yt.Max;
            if (s.YLogScale[std::size_t(ys)]) {
                c = lg(c);
                d = lg(d);
            }
            if (d != c && std::isfinite(c) && std::isfinite(d))
                s.CrosshairsY =
                    unlessRoundingDrift(s.CrosshairsY, s.PlotTop - (data - d) / (d - c) * s.PlotHeight[std::size_t(stack)]);
        });
    }
    s.log.StepText = QStringLiteral("DisplayCrosshairsNCoords");
    trap([&] { DisplayCrosshairsNCoords(s, s.CrosshairsX, s.CrosshairsY, s.CrosshairsStack); });
}

} // namespace

void DrawPlotBorder(ChartState& s)
{
    Steps trap{s, QStringLiteral("DrawPlotBorder")};
    s.log.StepText.clear();
    s.log.StepText = QStringLiteral("get border properties");
    short style = 0;
    int color = 0;
    trap([&] {
        style = platform::TruncInt16(s.Plot->Border()->LineStyle() - 1);
        color = s.Plot->Border()->LineColor();
    });
    s.log.StepText = QStringLiteral("set graph properties");
    const double tx = s.TwipsPerPixelX, ty = s.TwipsPerPixelY;
    const short w = s.PlotBorderWidth;
    auto draw = [&](platform::PictureBox& g) {
        trap([&] {
            g.setScaleMode(platform::PictureBox::Twips);
            g.setFillStyle(platform::PictureBox::FillTransparent);
            g.setDrawStyle(style);
            g.setDrawWidth(short(w / nearest(tx)));
            g.setForeColor(color);
            const short h = short(w / 2);
            g.Line(nearest(w / 2.0 / tx) * tx, nearest(w / 2.0 / ty) * ty, g.ScaleWidth() - 1 - h, g.ScaleHeight() - 1 - h,
                   std::nullopt, platform::PictureBox::LineShape::Box);
        });
    };
    if (s.YStacking) {
        for (int i = s.FirstVisibleStack; i <= s.LastVisibleStack; ++i)
            if (s.YStack[std::size_t(i)]->Visible())
                draw(*s.GraphPicture[std::size_t(i)]);
    } else {
        draw(*s.GraphPicture[0]);
    }
}

void ComposeVisiblePlot(ChartState& s)
{
    Steps trap{s, QStringLiteral("DisplayGraph")};
    s.log.StepText.clear();
    platform::PictureBox& v = *s.GraphPictureVisible;
    const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
    // With the persistent layer on, clearing removes both the old plot and any
    // crosshair drawing over it. When one plot picture makes the whole visible one,
    // the clear goes with its copy, so that the visible picture can show the plot
    // picture's image itself (PictureBox::clsAndCopyFrom); the picture is cleared
    // alone only when that copy fails.
    int shown = 1;
    if (s.YStacking) {
        shown = 0;
        for (int i = s.FirstVisibleStack; i <= s.LastVisibleStack; ++i)
            if (s.YStack[std::size_t(i)]->Visible())
                ++shown;
    }
    bool cleared = false;
    trap([&] {
        v.setAutoRedraw(true);
        if (shown != 1) {
            v.Cls();
            cleared = true;
        }
    });
    const auto copyPlot = [&](int y, int W, int H, const platform::PictureBox& g) {
        if (cleared) {
            v.copyFrom(-1, y, W, H, g, -1, -1);
        } else {
            cleared = true;
            v.clsAndCopyFrom(-1, y, W, H, g, -1, -1);
        }
    };

    if (!s.YStacking) {
        const platform::PictureBox& g = *s.GraphPicture[0];
        s.log.StepText = QStringLiteral("set dimensions");
        trap([&] { v.Move(g.Left(), g.Top(), g.Width(), g.Height()); });
        s.log.StepText = QStringLiteral("Bitblt");
        trap([&] {
            v.setScaleMode(platform::PictureBox::Pixels);
            const int W = nearest(v.Width() / tx + 1);
            const int H = nearest(v.Height() / ty + 1);
            copyPlot(-1, W, H, g);
        });
        if (!cleared)
            trap([&] { v.Cls(); });
        trap([&] {
            v.setScaleMode(platform::PictureBox::Twips);
            v.Refresh();
        });
    } else {
        s.log.StepText = QStringLiteral("Y-stacking - set dimensions");
        const platform::PictureBox& first = *s.GraphPicture[std::size_t(s.FirstVisibleStack)];
        platform::PictureBox& gap = *s.GraphGapPB;
        double T = 0;
        int W = 0;
        trap([&] {
            v.Move(first.Left(), first.Top(), first.Width());
            v.setScaleMode(platform::PictureBox::Pixels);
        });
        trap([&] {
            gap.Move(v.Left(), v.Top(), v.Width(), 11500);
            if (gap.BackColor() != s.BackColor)
                gap.setBackColor(s.BackColor);
        });
        trap([&] { W = nearest(v.Width() / tx + 1); });
        int prev = -1;
        int prevTop = 0;
        for (int i = s.FirstVisibleStack; i <= s.LastVisibleStack; ++i) {
            const platform::PictureBox& g = *s.GraphPicture[std::size_t(i)];
            const int H = nearest(g.Height() / ty + 1);
            if (!s.YStack[std::size_t(i)]->Visible())
                continue;
            if (prev >= 0) {
                trap([&] {
                    const int B = nearest(s.GraphPicture[std::size_t(prev)]->Height() / ty + prevTop);
                    const int G = nearest(g.Top() / ty - B + 1);
                    T = T + G - 1;
                    v.setHeight(ty * T);
                    v.copyFrom(-1, nearest(B - v.Top() / ty - 1), W, G, gap, -1, -1);
                });
            }
            trap([&] {
                T = T + H - 1;
                v.setHeight(ty * T);
            });
            s.log.StepText = QStringLiteral("Y-Stacking - Bitblt, index ") + QString::number(i);
            trap([&] {
                prevTop = nearest(g.Top() / ty);
                copyPlot(nearest(prevTop - v.Top() / ty - 1), W, H, g);
            });
            prev = i;
        }
        if (!cleared)
            trap([&] { v.Cls(); });
        trap([&] {
            v.setScaleMode(platform::PictureBox::Twips);
            v.Refresh();
        });
    }
}

void DisplayGraph(ChartState& s)
{
    ComposeVisiblePlot(s);
    if (s.CrosshairsMode)
        redisplayCrosshairs(s);
    Steps::quietly([&] { DrawZoomBand(s); }); // as the mouse's own drawing of the band
}

void DrawZoomBand(ChartState& s)
{
    if (!s.ZoomStarted || !s.ZoomBandShown)
        return;
    platform::PictureBox& p = *s.GraphPictureVisible;
    const double mx = s.TwipsPerPixelX, my = s.TwipsPerPixelY;
    auto cx = [&](double v) { return std::isfinite(v) ? std::clamp(v, -mx, p.ScaleWidth() + mx) : 0.0; };
    auto cy = [&](double v) { return std::isfinite(v) ? std::clamp(v, -my, p.ScaleHeight() + my) : 0.0; };
    p.setAutoRedraw(false);
    p.Cls();
    p.setDrawWidth(1);
    p.setFillStyle(platform::PictureBox::FillTransparent);
    p.Line(cx(s.ZoomStartX), cy(s.ZoomStartY), cx(s.ZoomBandX), cy(s.ZoomBandY), s.ZoomWindowColor, platform::PictureBox::LineShape::Box);
}

} // namespace Orvane4_4
