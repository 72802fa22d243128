// The right-button crosshair snap: the sample nearest to the mouse on screen, and
// the crosshairs put on it.

#include "shell/modOrvane.h"

#include "Orvane4_4.h"
#include "platform/Str.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace tallowby {

using Orvane4_4::Orvane4Ctl;

namespace {

// A number with 300 decimals, so two texts are equal only for the same value.
std::string longText(double v)
{
    char buffer[720];
    std::snprintf(buffer, sizeof buffer, "%.300f", v);
    return buffer;
}
// Both axes linear: the positions by one multiplication each, for the search over
// every sample. Anything else (a log axis, no range) goes the general way.
struct LinearPlace {
    bool on = false;
    double ax = 0, bx = 0, ay = 0, by = 0; // position = a + b * value
    LinearPlace(const detail::AxisMap& x, const detail::AxisMap& y)
    {
        on = !x.log && !y.log && x.span != 0 && y.span != 0 && x.to != x.from && y.to != y.from;
        if (on) {
            bx = x.span / (x.to - x.from);
            ax = x.origin + x.shift - x.from * bx;
            by = y.span / (y.to - y.from);
            ay = y.origin + y.shift - y.from * by;
        }
    }
    bool place(double X, double Y, double& px, double& py) const
    {
        if (!on)
            return false;
        px = ax + bx * X;
        py = ay + by * Y;
        return std::isfinite(px) && std::isfinite(py);
    }
};
} // namespace

bool FindNearestDataPoint(short stack, double xPos, double yPos, short& profile, int& sample, double& x, double& y,
                          const Orvane4Ctl& chart)
{
    double best = 1e300;
    double bestSquare = best * best; // infinite: every real distance is below it
    profile = -1;
    const short count = chart.NumProfiles();
    const short k = chart.YStacking() ? stack : short(1);
    for (short i = 1; i <= count; ++i) {
        const auto p = chart.Profile(i);
        if (!p || !p->Visible())
            continue;
        const short xs = p->XScale();
        const short ys = p->YScale();
        if (!YScaleInStack(chart, ys, k))
            continue;
        // The maps are the same for every sample of the profile: read them once.
        const detail::AxisMap xAxis = detail::XAxisMap(chart, xs);
        const detail::AxisMap yAxis = detail::YAxisMap(chart, ys, k);
        const LinearPlace linear(xAxis, yAxis);
        const double fx = chart.XScaleFactor(xs);
        const double fy = chart.YScaleFactor(ys);
        const std::span<const double> xv = chart.ProfileXDataView(i);
        const std::span<const double> yv = chart.ProfileYDataView(i);
        const std::size_t n = std::min(xv.size(), yv.size());
        for (std::size_t j = 0; j < n; ++j) {
            if (xv[j] == NullValue || yv[j] == NullValue)
                continue;
            const double X = fx * xv[j];
            const double Y = fy * yv[j];
            double px, py;
            if (!linear.place(X, Y, px, py) && (!detail::ToTwips(xAxis, X, px) || !detail::ToTwips(yAxis, Y, py)))
                continue;
            // The square root grows with its argument: a square not below the best
            // one cannot give a smaller distance, so only a smaller one needs the root.
            const double square = (py - yPos) * (py - yPos) + (px - xPos) * (px - xPos);
            if (!(square < bestSquare))
                continue;
            const double distance = std::sqrt(square);
            if (distance < best) {
                best = distance;
                bestSquare = square;
                profile = i;
                sample = int(j + 1);
                x = X;
                y = Y;
            }
        }
    }
    return profile > 0;
}

void SnapCrosshairsToNearestPoint(short stack, double xPos, double yPos, Orvane4Ctl& chart)
{
    short p = 0;
    int sample = 0;
    double x = 0, y = 0;
    if (!FindNearestDataPoint(stack, xPos, yPos, p, sample, x, y, chart))
        return;
    const auto profile = chart.Profile(p);
    const short xs = profile->XScale();
    const short ys = profile->YScale();
    // Without a crosshair position (crosshairs off) the texts are no numbers.
    const std::optional<double> currentX = platform::parseNumber(chart.XCoordinate(xs, false));
    const std::optional<double> currentY = platform::parseNumber(chart.YCoordinate(ys, false));
    if (!currentX || !currentY)
        return;
    if (longText(x) == longText(*currentX) && longText(y) == longText(*currentY))
        return;
    chart.SetCrosshairsPosition(x, y, xs, ys);
}

} // namespace tallowby
