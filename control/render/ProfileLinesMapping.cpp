// Stored samples to pixels, and a segment to the lines it draws inside the plot box:
// clipped straight, or the two axis-aligned lines of a step form.

#include "render/ProfileLinesShared.h"

#include "state/DataStore.h"

#include <algorithm>
#include <cmath>

namespace Orvane4_4 {
namespace {

// Liang-Barsky: trims the line to the box; false when nothing of it lies inside.
bool clipToBox(double& x1, double& y1, double& x2, double& y2, const PixelBox& b)
{
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, x1 - b.L) || !edge(dx, b.R - x1) || !edge(-dy, y1 - b.T) || !edge(dy, b.B - y1))
        return false;
    const double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
    const double nx2 = x1 + t1 * dx, ny2 = y1 + t1 * dy;
    x1 = nx1;
    y1 = ny1;
    x2 = nx2;
    y2 = ny2;
    return true;
}

inline bool insideBox(double x, double y, const PixelBox& b)
{
    return x >= b.L && x <= b.R && y >= b.T && y <= b.B;
}

// An axis-aligned line, in whole pixels, trimmed to the pixels it sets inside the
// box (its first pixel included, its end left out, as the surface draws it).
int appendAxisLine(double ax, double ay, double bx, double by, const PixelBox& box, std::vector<QLineF>& out)
{
    const int x1 = roundToPixel(ax), y1 = roundToPixel(ay), x2 = roundToPixel(bx), y2 = roundToPixel(by);
    if (y1 == y2) {
        if (x1 == x2 || y1 < box.T || y1 > box.B)
            return 0;
        if (x2 > x1) {
            const int from = std::max(x1, box.L), to = std::min(x2, box.R + 1);
            if (from >= to)
                return 0;
            out.emplace_back(from, y1, to, y1);
        } else {
            const int from = std::min(x1, box.R), to = std::max(x2, box.L - 1);
            if (from <= to)
                return 0;
            out.emplace_back(from, y1, to, y1);
        }
        return 1;
    }
    if (x1 < box.L || x1 > box.R)
        return 0;
    if (y2 > y1) {
        const int from = std::max(y1, box.T), to = std::min(y2, box.B + 1);
        if (from >= to)
            return 0;
        out.emplace_back(x1, from, x1, to);
    } else {
        const int from = std::min(y1, box.B), to = std::max(y2, box.T - 1);
        if (from <= to)
            return 0;
        out.emplace_back(x1, from, x1, to);
    }
    return 1;
}

} // namespace

MapResult mapValue(const AxisMapping& a, double stored, double& pixel)
{
    if (IsNullValue(stored))
        return MapResult::Null;
    double t = a.scale * stored;
    if (a.log) {
        if (std::isnan(t))
            return MapResult::Overflow;
        if (!(t > 0))
            return MapResult::Invalid;
        t = std::log10(t);
    }
    const double p = a.origin + (t - a.tmin) * a.k;
    if (!std::isfinite(p))
        return MapResult::Overflow;
    pixel = p;
    return MapResult::Ok;
}

int segmentLines(double x1, double y1, double x2, double y2, LineForm form, const PixelBox& box,
                 std::vector<QLineF>& out)
{
    const double L = box.L, T = box.T, R = box.R, B = box.B;
    const bool visible = (x1 >= L || x2 >= L) && (x1 != x2 || y1 != y2) && (x1 <= R || x2 <= R)
                         && (y1 >= T || y2 >= T) && (y1 <= B || y2 <= B);
    if (!visible)
        return 0;
    // Both ends in the box (the common case of a dense line): none of the cuts below
    // would move an end.
    if (form == LineForm::Straight && insideBox(x1, y1, box) && insideBox(x2, y2, box)) {
        out.emplace_back(x1, y1, x2, y2);
        return 1;
    }
    switch (form) {
    case LineForm::StepAcrossFirst:
        return appendAxisLine(x1, y1, x2, y1, box, out) + appendAxisLine(x2, y1, x2, y2, box, out);
    case LineForm::StepUpFirst:
        return appendAxisLine(x1, y1, x1, y2, box, out) + appendAxisLine(x1, y2, x2, y2, box, out);
    case LineForm::Straight:
        break;
    }
    if (x2 - x1 == 0) {
        if (y2 < T)
            y2 = T;
        if (y1 < T)
            y1 = T;
        if (y2 > B)
            y2 = B;
        if (y1 > B)
            y1 = B;
    } else {
        const double m = (y2 - y1) / (x2 - x1);
        if (x2 < L) {
            y2 = y1 - (x1 - L) * m;
            x2 = L;
        }
        if (x1 < L) {
            y1 = y2 - (x2 - L) * m;
            x1 = L;
        }
        if (x2 > R) {
            y2 = y1 - (x1 - R) * m;
            x2 = R;
        }
        if (x1 > R) {
            y1 = y2 - (x2 - R) * m;
            x1 = R;
        }
        if (y2 < T) {
            x2 = x1 - (1 / m) * (y1 - T);
            y2 = T;
        }
        if (y1 < T) {
            x1 = x2 - (1 / m) * (y2 - T);
            y1 = T;
        }
        if (y2 > B) {
            x2 = x1 - (1 / m) * (y1 - B);
            y2 = B;
        }
        if (y1 > B) {
            x1 = x2 - (1 / m) * (y2 - B);
            y1 = B;
        }
    }
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return 0;
    // A line passing a corner outside the plot can be left partly outside by the
    // cuts above; nothing is drawn beyond the plot box.
    if (!insideBox(x1, y1, box) || !insideBox(x2, y2, box)) {
        if (!clipToBox(x1, y1, x2, y2, box))
            return 0;
    }
    out.emplace_back(x1, y1, x2, y2);
    return 1;
}

} // namespace Orvane4_4
