#pragma once
// One view of the X or the Y arrays of the instance state, so that the procedures
// that move windows are written once for both axes.

#include "state/ChartState.h"
#include "scales/WindowMath.h"

#include <QString>

#include <vector>

namespace Orvane4_4 {

struct AxisArrays {
    Ten<double>& Min;
    Ten<double>& Max;
    Ten<double>& LogMin;
    Ten<double>& LogMax;
    Ten<double>& AbsMin;
    Ten<double>& AbsMax;
    Ten<bool>& Log;
    ScaleStateArray& State;
    void (*generate)(ChartState&, short);
    QString letter; // "X" or "Y"

    // A scale index from a stack map is checked: outside 0..9 it is a subscript failure.
    static std::size_t index(int i)
    {
        if (i < 0 || i >= kMaxScales)
            throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
        return std::size_t(i);
    }
    window::Extent extent(int i) const { return {AbsMin[index(i)], AbsMax[index(i)], Log[index(i)]}; }
    window::Window ticks(int i) const
    {
        const ScaleTicks& t = State[index(i)].Ticks;
        return {t.Min, t.Max};
    }
    window::Window work(int i) const { return {Min[index(i)], Max[index(i)]}; }
    void setWork(int i, const window::Window& w)
    {
        Min[index(i)] = w.Min;
        Max[index(i)] = w.Max;
    }
    // The work window of scale i reloaded from the range its ticks were generated for.
    void reload(int i)
    {
        const ScaleTicks& t = State[index(i)].Ticks;
        setWork(i, {t.Min, t.Max});
        LogMin[index(i)] = t.LogMin;
        LogMax[index(i)] = t.LogMax;
    }
    void reloadAll()
    {
        for (int i = 0; i < kMaxScales; ++i)
            reload(i);
    }
    // Lets every scale of the axis choose its interval again at its next generation.
    void clearKeepInterval()
    {
        for (auto& r : State)
            r.KeepInterval = false;
    }
    // Whether the absolute range is exactly 0.1 to 0.1, a pair the followers leave alone.
    bool pinned(int i) const { return AbsMax[index(i)] == AbsMin[index(i)] && AbsMin[index(i)] == 0.1; }
};

AxisArrays xArrays(ChartState& s);
AxisArrays yArrays(ChartState& s);

// The scales a bar moves: the reference and the followers in increasing order.
struct AxisScales {
    int reference = 0;
    std::vector<int> followers;
};
AxisScales xScalesOfBar(const ChartState& s);
// The Y scales of VScroll1(bar): a stack's with stacking, every used one without.
AxisScales yScalesOfBar(const ChartState& s, int bar);

} // namespace Orvane4_4
