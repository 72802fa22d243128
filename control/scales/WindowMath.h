#pragma once
// Window arithmetic of zoom, zoom out, synchronisation and scrolling as pure
// functions of the numbers of one scale: no widget, no instance state. Each
// function either returns the whole result or fails with a numbered run-time
// error (overflow, division by zero, logarithm of a value not above 0), so a
// caller can compute every window before it stores any.

#include "state/ScaleState.h"

#include <cstdint>

namespace Orvane4_4::window {

// A displayed window in the units of its scale (data units also on a log scale).
struct Window {
    double Min = 0;
    double Max = 0;
    bool operator==(const Window&) const = default;
};

// What a window moves within: the absolute range and how positions are taken.
struct Extent {
    double AbsMin = 0;
    double AbsMax = 0;
    bool Log = false;
};

// The position of a value: its log10 on a log scale, the value itself otherwise.
double position(double value, bool log);
// The value at a position (10 to that power on a log scale).
double valueAt(double pos, bool log);
// The window's span in positions.
double span(const Window& w, bool log);

// A window of span s with its minimum at AbsMin, or its maximum at AbsMax.
Window toMin(const Extent& e, double s);
Window toMax(const Extent& e, double s);
// A window beyond AbsMax moves to the maximum, else one below AbsMin to the
// minimum; both keep span s (tested in that order, strictly, at most one move).
Window pushBack(const Window& w, const Extent& e, double s);

// Shifts a window by delta positions (decades on a log scale) and pushes it back.
Window shifted(const Window& w, const Extent& e, double delta);

// A follower placed so that the top of its window lies below its absolute maximum
// by the fraction gap / refSpan of its own absolute range (all in positions), its
// span kept, then pushed back. The division is gap / (refSpan / ownSpan), or
// gap / refSpan × ownSpan where that ratio of spans underflows or overflows.
Window follower(const Window& w, const Extent& e, double gap, double refSpan);

// The scroll bars' whole numbers: nearest, halves to even, 16-bit; overflow fails.
std::int16_t roundBar(double v);

// part x 1000 / whole, in bar units; a part whose thousandfold leaves the doubles
// (spans near 1.7E+308) is divided first. Raises error 11 or 6 as the division does.
double perMille(double part, double whole);

// One bar's settings from the absolute ends a0, a1, the displayed ends d0, d1 and
// the tick step t (all in positions on a log scale). Value counts from a0, or from
// a1 for a vertical bar. Max is at least 0 and Value within 0..Max.
struct BarSettings {
    std::int16_t Max = 0;
    std::int16_t Value = 0;
    std::int16_t LargeChange = 0;
    std::int16_t SmallChange = 0;
    bool operator==(const BarSettings&) const = default;
};
BarSettings barSettings(double a0, double a1, double d0, double d1, double tick, bool log, bool vertical);
// Whether the displayed window shows the whole absolute range: its span equal to
// the range's (exactly), or the window reaching over both ends.
bool fullWindow(double a0, double a1, double d0, double d1);

// What a scale's bar is set from: its absolute ends and the ends of the window its
// ticks were made for, in positions, and its tick step.
struct BarInputs {
    double a0, a1, d0, d1, tick;
    bool log;
};
BarInputs barInputs(const Extent& e, const ScaleTicks& t);

// The window a bar's value v places the reference scale at (middle case).
Window fromBar(const Window& w, const Extent& e, int v, bool vertical);

// Rubber band on one scale: lo and hi are the band's ends in twips from the plot's
// low end (left for X, bottom for Y) over a plot of length plotLength showing the
// window w. The ends are cut at the absolute range, not reordered; a band that
// covers none of the range (a trend's window reaches back beyond its oldest sample)
// gives the whole range.
Window bandWindow(const Window& w, const Extent& e, double lo, double hi, double plotLength);

// One zoom-out step: three times the span about the same centre (in decades on a
// log scale), cut at the absolute ends as a band is, not re-centred.
Window zoomedOut(const Window& w, const Extent& e);

// The absolute span in positions; 0 becomes 1.
double absoluteSpan(const Extent& e);
// The same fractions of every scale's absolute range as [newMin, newMax] takes of
// the named scale's (each by its own log flag), cut at the absolute ends.
Window sameShare(const Extent& named, double newMin, double newMax, const Extent& e, double plotLength);

} // namespace Orvane4_4::window
