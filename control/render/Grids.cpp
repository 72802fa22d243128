// The grid pass of a render: the default grid lines, the X-scale pictures placed
// and generated under the plot, the vertical lines of custom X grids, every Y scale
// generated, and the horizontal lines of custom Y grids in their own stack.
//
// Every grid line is bounded by the plot area of the picture it is drawn into, in
// that picture's own coordinates (and, for a Y grid, by the height of the stack the
// line goes to). A line whose position is not a finite number is never handed to
// the surface.
#include "render/Grids.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/StepTrap.h"
#include "platform/ScrollBar.h"
#include "platform/Str.h"
#include "platform/draw/PictureBox.h"
#include "scales/DateTicks.h"
#include "scales/ScalePictures.h"
#include "scales/Ticks.h"

#include <cmath>
#include <vector>

namespace Orvane4_4 {
namespace {

// The name the grids' steps report under; every failure is reported, an overflow too.
const QString kDrawGrids = QStringLiteral("DrawGrids");

// A decade holds at most this many minor lines; a step finer than that gives lines
// closer together than any screen shows, so such a decade gets none.
constexpr double kMaxMinorLinesPerDecade = 1000;

// Half a pixel of slack at the plot's edges absorbs the rounding of tick positions.
bool within(double v, double lo, double hi, double slack)
{
    return std::isfinite(v) && v >= lo - slack && v <= hi + slack;
}

// One picture that receives the lines of a grid, with the height of its plot area.
struct Target {
    platform::PictureBox* pic;
    double plotHeight;
};

void setPen(platform::PictureBox& g, const LineClass& grid)
{
    g.setDrawStyle(short(int(grid.LineStyle()) - 1));
    g.setDrawWidth(short(grid.LineWidth()));
    g.setForeColor(grid.LineColor());
}

// What the minor lines of a logarithmic axis are worked out from: its tick block
// and displayed range.
struct LogAxis {
    double FD;    // exponent of the first labelled decade
    double DS;    // decades from one labelled major tick to the next
    double I;     // value step of the minor lines in the first labelled decade
    double Max;   // the displayed range's maximum, in scaled units
    double Min;   // and its minimum
    double sp;    // twips between two major ticks
    int numTicks; // major ticks
};

// The minor lines of one decade of a logarithmic axis. k is the major tick the
// decade starts at, or -1 for the decade below the first major tick; pa is that
// decade's start in twips, and direction (+1 or -1) the way positions go as values
// grow. A value v of the decade [a, b] lies sp * (log v - log a) / (log b - log a)
// from pa; draw(p) draws a line at p, stepText(v) the step text of v's line.

template <class Draw, class StepText>
void minorDecade(ChartState& s, const LogAxis& ax, int k, double pa, int direction, Draw&& draw,
                 StepText&& stepText)
{
    Steps trap{s, kDrawGrids};
    double a, b, st;
    if (k < 0) {
        a = std::pow(10.0, ax.FD - ax.DS);
        b = std::pow(10.0, ax.FD);
        st = ax.I * std::pow(10.0, -ax.DS);
    } else {
        a = std::pow(10.0, ax.FD + k * ax.DS);
        b = std::pow(10.0, ax.FD + (k + 1) * ax.DS);
        st = (ax.numTicks <= 2 && k >= 1) ? ax.I : ax.I * std::pow(10.0, k * ax.DS);
    }
    st = LeastMinorStep(st, a); // also catches a NaN step
    const double e = b > ax.Max ? ax.Max : b - st;
    const double r = std::nearbyint((ax.Min - a) / st);
    const double w = (r * st != 0 && a < ax.Min) ? a + r * st : a + st;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(e) || !std::isfinite(w) || !(a > 0) || !(b > a))
        return;
    if ((e - w) / st > kMaxMinorLinesPerDecade)
        return;
    const double la = std::log10(a), lb = std::log10(b);
    // Counted, and stopped where the step no longer moves the value on: on a
    // window a few units in the last place wide the step lies below one unit of
    // the value.
    double v = w;
    for (int count = 0; v <= e && count <= kMaxMinorLinesPerDecade; ++count) {
        // The texts of single minor lines are seen in error reports alone.
        trap.withText([&] { return stepText(v); },
                      [&] {
                          if (!(v > 0))
                              return;
                          const double f = ax.sp * (std::log10(v) - la) / (lb - la);
                          draw(pa + direction * f);
                      });
        const double next = v + st;
        if (next == v)
            break;
        v = next;
    }
}

LogAxis logAxis(const ScaleState& st)
{
    return LogAxis{st.Ticks.FirstDecade, st.Ticks.DecadeStep, st.Ticks.Interval, st.Max, st.Min,
                   st.Ticks.TickSpacing,  st.Ticks.NumTicks};
}

// Draws the default lines: the left edge for the X grids, the bottom edge for the
// Y grids, each only while no grid of its axis is custom.
void defaultLines(ChartState& s)
{
    Steps trap{s, kDrawGrids};
    if (s.Plot->Border()->LineOption() != loNone)
        return;
    bool customX = false;
    for (int i = 0; i < s.NumXScales && i < kMaxScales; ++i)
        customX = customX || s.XAxis[std::size_t(i)].Grid->LineOption() == loCustom;
    auto customY = [&](int first, int count) {
        for (int j = std::max(first, 0); j < first + count && j < kMaxScales; ++j)
            if (s.YAxis[std::size_t(j)].Grid->LineOption() == loCustom)
                return true;
        return false;
    };
    auto drawDefault = [&](platform::PictureBox& g, double height, bool yCustom) {
        g.setDrawStyle(0);
        g.setDrawWidth(1);
        g.setForeColor(0);
        if (!customX)
            g.Line(0, 0, 0, height);
        if (!yCustom)
            g.Line(0, height - s.TwipsPerPixelY, s.PlotWidth, height - s.TwipsPerPixelY);
    };
    if (s.YStacking) {
        for (int st = s.FirstVisibleStack; st <= s.LastVisibleStack && st < kMaxStacks; ++st)
            if (st >= 0 && s.YStack[std::size_t(st)]->Visible())
                trap([&] {
                    drawDefault(*s.GraphPicture[std::size_t(st)], s.PlotHeight[std::size_t(st)],
                                customY(s.FirstYScaleOfStack[std::size_t(st)], s.YStack[std::size_t(st)]->NumYScales()));
                });
    } else {
        drawDefault(*s.GraphPicture[0], s.PlotHeight[0], customY(0, s.NumYScales));
    }
}

} // namespace

void PlaceAndGenerateXScales(ChartState& s, const QString& procedure)
{
    Steps trap{s, procedure};
    const int baseIndex = s.YStacking ? s.FirstVisibleStack : 0;
    if (baseIndex < 0 || baseIndex >= kMaxStacks)
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
    const platform::PictureBox& base = *s.GraphPicture[std::size_t(baseIndex)];
    double top = 0;
    trap([&] {
        if (s.YStacking) {
            if (s.LastVisibleStack < 0 || s.LastVisibleStack >= kMaxStacks)
                throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
            const platform::PictureBox& last = *s.GraphPicture[std::size_t(s.LastVisibleStack)];
            top = last.Top() + last.Height() + s.XScaleGap / 5.0;
        } else {
            top = base.Top() + base.Height();
        }
        if (!s.HScroll1->isHidden())
            top += s.HScroll1->height() * s.TwipsPerPixelY;
    });
    for (short i = 0; i < s.NumXScales && i < kMaxScales; ++i) {
        s.log.StepText = QStringLiteral("Position X scale ") + QString::number(i);
        platform::PictureBox& pic = *s.picXScale[std::size_t(i)];
        auto place = [&] {
            const double overhang = s.XScaleState[std::size_t(i)].LabelOverhang;
            pic.setLeft(base.Left() + s.PlotBorderWidth - overhang);
            pic.setWidth(base.Width() + 2 * overhang - 2.0 * s.PlotBorderWidth -
                         int(s.XAxis[std::size_t(i)].Grid->LineWidth()) * s.TwipsPerPixelX);
        };
        trap([&] { pic.setScaleMode(platform::PictureBox::Twips); });
        trap([&] { pic.setTop(top); });
        trap(place);
        trap([&] { GenerateXScale(s, i); });
        trap(place);
        s.log.StepText = QStringLiteral("GenerateXScale ") + QString::number(i);
        trap([&] { GenerateXScale(s, i); });
        top = top + pic.Height() + s.XScaleGap;
    }
}

namespace {

void verticalGrid(ChartState& s, short i)
{
    Steps trap{s, kDrawGrids};
    const LineClass& grid = *s.XAxis[std::size_t(i)].Grid;
    if (grid.LineOption() != loCustom)
        return;
    std::vector<Target> targets;
    if (s.YStacking) {
        for (int st = s.FirstVisibleStack; st <= s.LastVisibleStack && st < kMaxStacks; ++st)
            if (st >= 0 && s.YStack[std::size_t(st)]->Visible())
                targets.push_back({s.GraphPicture[std::size_t(st)], s.PlotHeight[std::size_t(st)]});
    } else {
        targets.push_back({s.GraphPicture[0], s.PlotHeight[0]});
    }
    for (const Target& t : targets)
        trap([&] { setPen(*t.pic, grid); });

    const ScaleState& sc = s.XScaleState[std::size_t(i)];
    const int n = sc.Ticks.NumTicks - 1;
    const double p0 = sc.Ticks.FirstTickPos - sc.LabelOverhang;
    const double sp = sc.Ticks.TickSpacing;
    const double slack = s.TwipsPerPixelX / 2;
    auto line = [&](double x) {
        if (!within(x, s.PlotLeft, s.PlotLeft + s.PlotWidth, slack))
            return;
        for (const Target& t : targets)
            trap([&] { t.pic->Line(x, s.PlotTop, x, s.PlotTop + t.plotHeight); });
    };
    auto pos = [&](int k) { return p0 + s.PlotLeft + MajorTickSteps(sc.Ticks, k) * sp; };

    if (!s.XLogScale[std::size_t(i)]) {
        for (int k = 0; k <= n; ++k)
            line(pos(k));
        return;
    }
    s.log.StepText = QStringLiteral("LogScale ticks for XScale ") + QString::number(i);
    const LogAxis ax = logAxis(sc);
    const QString stepText = s.log.StepText;
    auto noText = [&](double) { return stepText; };
    for (int k = 0; k <= n; ++k) {
        line(pos(k));
        if (sp > 1000) {
            if (k == 0)
                minorDecade(s, ax, -1, pos(0) - sp, +1, line, noText);
            minorDecade(s, ax, k, pos(k), +1, line, noText);
        }
    }
}

void horizontalGrid(ChartState& s, short i)
{
    Steps trap{s, kDrawGrids};
    const LineClass& grid = *s.YAxis[std::size_t(i)].Grid;
    if (grid.LineOption() != loCustom)
        return;
    const int stack = s.YStacking ? s.StackOfYScale[std::size_t(i)] : 0;
    if (stack < 0 || stack >= kMaxStacks)
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
    platform::PictureBox& g = *s.GraphPicture[std::size_t(stack)];
    const double plotHeight = s.PlotHeight[std::size_t(stack)];
    auto stackShown = [&] { return !s.YStacking || s.YStack[std::size_t(stack)]->Visible(); };
    if (stackShown())
        trap([&] { setPen(g, grid); });

    const ScaleState& sc = s.YScaleState[std::size_t(i)];
    const int n = sc.Ticks.NumTicks - 1;
    const double p0 = sc.Ticks.FirstTickPos - sc.LabelOverhang;
    const double sp = sc.Ticks.TickSpacing;
    const double slack = s.TwipsPerPixelY / 2;
    auto line = [&](double y) {
        if (!within(y, s.PlotTop, s.PlotTop + plotHeight, slack) || !stackShown())
            return;
        trap([&] { g.Line(s.PlotLeft, y, s.PlotLeft + s.PlotWidth, y); });
    };
    auto pos = [&](int k) { return p0 + s.PlotTop - MajorTickSteps(sc.Ticks, k) * sp; };

    if (!s.YLogScale[std::size_t(i)]) {
        for (int k = 0; k <= n; ++k)
            line(pos(k));
        return;
    }
    const QString number = QString::number(i);
    s.log.StepText = QStringLiteral("LogScale ticks for YScale ") + number;
    const LogAxis ax = logAxis(sc);
    auto firstText = [&](double v) {
        return QStringLiteral("Minor tick ") + platform::doubleToText(v) + QStringLiteral(" for YScale ") + number;
    };
    auto otherText = [&](double v) {
        return QStringLiteral("(2) Minor tick ") + platform::doubleToText(v) + QStringLiteral(" for YScale ") + number;
    };
    for (int k = 0; k <= n; ++k) {
        line(pos(k));
        if (sp > 1000) {
            if (k == 0) {
                s.log.StepText = QStringLiteral("First major tick for YScale ") + number;
                minorDecade(s, ax, -1, pos(0) + sp, -1, line, firstText);
            }
            s.log.StepText = QStringLiteral("Determine Minor Scale for YScale ") + number;
            minorDecade(s, ax, k, pos(k), -1, line, otherText);
        }
    }
}

} // namespace

void DrawGrids(ChartState& s)
{
    Steps trap{s, kDrawGrids};
    s.log.StepText.clear();
    s.log.StepText = QStringLiteral("Draw default grid line");
    trap([&] { defaultLines(s); });

    s.log.StepText = QStringLiteral("Draw grid - Vertical");
    trap([&] { PlaceAndGenerateXScales(s, kDrawGrids); });
    for (short i = short(std::min<int>(s.NumXScales, kMaxScales) - 1); i >= 0; --i)
        trap([&] { verticalGrid(s, i); });

    s.log.StepText = QStringLiteral("Draw grid - Horizontal");
    for (short i = 0; i < s.NumYScales && i < kMaxScales; ++i) {
        s.log.StepText = QStringLiteral("GenerateYScale ") + QString::number(i);
        trap([&] { GenerateYScale(s, i); });
    }
    for (short i = short(std::min<int>(s.NumYScales, kMaxScales) - 1); i >= 0; --i)
        trap([&] { horizontalGrid(s, i); });
}

} // namespace Orvane4_4
