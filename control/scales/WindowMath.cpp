#include "scales/WindowMath.h"

#include "state/CheckedMath.h"
#include "platform/Convert.h"

#include <algorithm>
#include <cmath>

namespace Orvane4_4::window {

using namespace Orvane4_4::checked;

double position(double value, bool log)
{
    return log ? checked::log10(value) : finite(value);
}

double valueAt(double pos, bool log)
{
    return log ? pow10(pos) : finite(pos);
}

double span(const Window& w, bool log)
{
    return sub(position(w.Max, log), position(w.Min, log));
}

Window toMin(const Extent& e, double s)
{
    Window w;
    w.Min = e.AbsMin;
    w.Max = e.Log ? pow10(add(checked::log10(w.Min), s)) : add(s, w.Min);
    return w;
}

Window toMax(const Extent& e, double s)
{
    Window w;
    w.Max = e.AbsMax;
    w.Min = e.Log ? pow10(sub(checked::log10(w.Max), s)) : sub(w.Max, s);
    return w;
}

Window pushBack(const Window& w, const Extent& e, double s)
{
    if (w.Max > e.AbsMax)
        return toMax(e, s);
    if (w.Min < e.AbsMin)
        return toMin(e, s);
    return w;
}

Window shifted(const Window& w, const Extent& e, double delta)
{
    const double s = span(w, e.Log);
    Window moved;
    moved.Min = valueAt(add(position(w.Min, e.Log), delta), e.Log);
    moved.Max = valueAt(add(position(moved.Min, e.Log), s), e.Log);
    return pushBack(moved, e, s);
}

Window follower(const Window& w, const Extent& e, double gap, double refSpan)
{
    const double s = span(w, e.Log);
    const double own = sub(position(e.AbsMax, e.Log), position(e.AbsMin, e.Log));
    // The spans' ratio alone can leave the doubles where the share does not (a
    // reference of span 1e-300 before a follower of span 1e300): then the share is
    // taken of the reference first.
    const double ratio = refSpan / own;
    const double offset = std::isnormal(ratio) || own == 0 ? div(gap, div(refSpan, own)) : mul(div(gap, refSpan), own);
    Window placed;
    placed.Max = valueAt(sub(position(e.AbsMax, e.Log), offset), e.Log);
    placed.Min = valueAt(sub(position(placed.Max, e.Log), s), e.Log);
    return pushBack(placed, e, s);
}

std::int16_t roundBar(double v)
{
    return platform::CInt16(v);
}

bool fullWindow(double a0, double a1, double d0, double d1)
{
    if (d0 <= a0 && d1 >= a1)
        return true;
    // Spans beyond the doubles are compared by halves.
    const double k = std::isfinite(a1 - a0) && std::isfinite(d1 - d0) ? 1 : 0.5;
    return d1 * k - d0 * k == a1 * k - a0 * k;
}

BarInputs barInputs(const Extent& e, const ScaleTicks& t)
{
    return {position(e.AbsMin, e.Log), position(e.AbsMax, e.Log), e.Log ? t.LogMin : t.Min, e.Log ? t.LogMax : t.Max,
            t.Interval, e.Log};
}

double perMille(double part, double whole)
{
    const double p = part * 1000;
    return std::isfinite(p) ? div(p, whole) : mul(div(part, whole), 1000);
}

BarSettings barSettings(double a0, double a1, double d0, double d1, double tick, bool log, bool vertical)
{
    // A range across most of the doubles (-1.7E+308 to 1.7E+308) spans more than a
    // double holds: its halves give the same shares.
    if (!std::isfinite(a1 - a0) || !std::isfinite(d1 - d0)) {
        a0 /= 2;
        a1 /= 2;
        d0 /= 2;
        d1 /= 2;
        tick /= 2;
    }
    const double vis = sub(d1, d0);
    const double full = sub(a1, a0);
    BarSettings b;
    // A window wider than the range, or reaching beyond one of its ends, puts the
    // bar at its nearest end instead of outside 0..Max.
    b.Max = std::max<std::int16_t>(roundBar(perMille(sub(full, vis), full)), 0);
    b.Value = std::clamp<std::int16_t>(roundBar(perMille(vertical ? sub(a1, d1) : sub(d0, a0), full)), 0, b.Max);
    const double large = perMille(vis, full);
    b.LargeChange = large < 1 ? 1 : roundBar(large);
    const double small = log ? large / 10 : perMille(tick, full);
    b.SmallChange = small < 1 ? 1 : small > 32767 ? 32767 : roundBar(small);
    return b;
}

Window fromBar(const Window& w, const Extent& e, int v, bool vertical)
{
    const double lo = position(e.AbsMin, e.Log);
    const double hi = position(e.AbsMax, e.Log);
    const double a = sub(hi, lo);
    const double s = span(w, e.Log);
    const double part = mul(double(v) / 1000, a);
    Window placed;
    if (vertical) {
        placed.Max = valueAt(sub(hi, part), e.Log);
        placed.Min = valueAt(sub(position(placed.Max, e.Log), s), e.Log);
    } else {
        placed.Min = valueAt(add(part, lo), e.Log);
        placed.Max = valueAt(add(position(placed.Min, e.Log), s), e.Log);
    }
    return pushBack(placed, e, s);
}

namespace {

// A window the user asked for, cut at the absolute range. One that lies wholly
// beyond an end (drawn over the empty part of a trend's window) would be cut to
// nothing, or turned over where only one end is cut: it gives the whole range.
Window cutToRange(const Window& w, const Extent& e)
{
    Window cut{std::max(w.Min, e.AbsMin), std::min(w.Max, e.AbsMax)};
    if (w.Max <= e.AbsMin || w.Min >= e.AbsMax)
        return {e.AbsMin, e.AbsMax};
    return cut;
}

} // namespace

Window bandWindow(const Window& w, const Extent& e, double lo, double hi, double plotLength)
{
    double s = span(w, e.Log);
    if (s == 0)
        s = 1;
    const double k = div(plotLength, s);
    const double base = position(w.Min, e.Log);
    Window band;
    band.Min = valueAt(add(base, div(lo, k)), e.Log);
    band.Max = valueAt(add(base, div(hi, k)), e.Log);
    return cutToRange(band, e);
}

Window zoomedOut(const Window& w, const Extent& e)
{
    const double a = position(w.Min, e.Log);
    const double b = position(w.Max, e.Log);
    const double d = sub(b, a);
    return cutToRange({valueAt(sub(a, d), e.Log), valueAt(add(b, d), e.Log)}, e);
}

double absoluteSpan(const Extent& e)
{
    const double s = sub(position(e.AbsMax, e.Log), position(e.AbsMin, e.Log));
    return s == 0 ? 1 : s;
}

Window sameShare(const Extent& named, double newMin, double newMax, const Extent& e, double plotLength)
{
    const double namedFactor = div(plotLength, absoluteSpan(named));
    const double factor = div(plotLength, absoluteSpan(e));
    const double start = position(named.AbsMin, named.Log);
    const double lo = mul(sub(position(newMin, named.Log), start), namedFactor);
    const double hi = mul(sub(position(newMax, named.Log), start), namedFactor);
    const double own = position(e.AbsMin, e.Log);
    Window w{valueAt(add(own, div(lo, factor)), e.Log), valueAt(add(own, div(hi, factor)), e.Log)};
    if (w.Min < e.AbsMin)
        w.Min = e.AbsMin;
    if (w.Max > e.AbsMax)
        w.Max = e.AbsMax;
    return w;
}

} // namespace Orvane4_4::window
