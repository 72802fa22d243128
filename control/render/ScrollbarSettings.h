#pragma once
// A scroll bar's range, value and steps from a displayed window, shared by the
// zoom, pan and bar handlers and by the layout, which sets the vertical bar of each
// stack in use from its window as it decides the bar's place.

namespace platform {
class ScrollBar;
}

namespace Orvane4_4 {

struct ChartState;

// UpdatingScrollbars for the life of one bar assignment, cleared however it ends.
class UpdatingBars {
public:
    explicit UpdatingBars(ChartState& s);
    ~UpdatingBars();
    UpdatingBars(const UpdatingBars&) = delete;
    UpdatingBars& operator=(const UpdatingBars&) = delete;

private:
    ChartState& m_s;
};

// Sets one bar from scale j of an axis (displayed ends d0, d1 and absolute ends in
// positions, tick step t) with UpdatingScrollbars set around the assignments.
void SetBar(ChartState& s, platform::ScrollBar& bar, double a0, double a1, double d0, double d1, double t, bool log,
            bool vertical);

// With stacking, the vertical bar of stack `stack` set from the window of its first
// Y scale; whether that window is less than the scale's whole range.
bool SetStackBar(ChartState& s, int stack);

} // namespace Orvane4_4
