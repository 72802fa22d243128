#pragma once
// The strip chart the append tables draw: three profiles, each a window of 40 rows of
// which 25 (minutes, on a date-time X scale) are shown, the legend on, in one stack or
// two. Its rows are such that every window of 8 rows or more holds each profile's
// lowest and highest values, so a Y range made from any window is the same.

#include "Orvane4_4.h"

#include <QString>

#include <vector>

namespace appendcharts {

using namespace Orvane4_4;

constexpr int kProfiles = 3;
constexpr int kWindow = 40;
constexpr double kMinute = 1.0 / 1440.0;

inline double xAt(bool dates, long k)
{
    return dates ? 45000.0 + k * kMinute : double(k);
}

inline double yAt(int p, long k)
{
    static const double cycle[] = {0, 1, 3, 2, -1, -2, 0.5, -0.5};
    return 4.0 * p + cycle[k % 8];
}

// Rows from..from + count - 1, each the X and Y of every profile in turn.
inline std::vector<double> rows(bool dates, long from, int count)
{
    std::vector<double> v;
    for (long k = from; k < from + count; ++k)
        for (int p = 0; p < kProfiles; ++p)
            v.insert(v.end(), {xAt(dates, k), yAt(p, k)});
    return v;
}

// The settings of the chart, before its first rows: with stacks, profile 3 stands on
// Y scale 2, alone in stack 2.
inline void settings(Orvane4Ctl& ctl, bool dates, bool stacks)
{
    ctl.resize(640, 420);
    ctl.setNumProfiles(kProfiles);
    ctl.Legend()->setVisible(true);
    if (dates) {
        ctl.XScale(1)->setFormatStyle(fsDateTime);
        ctl.XScale(1)->setDateTimeFormat(QStringLiteral("hh:mm"));
    }
    if (stacks) {
        ctl.setNumYScales(2);
        ctl.setNumYStacks(2);
        ctl.YStack(1)->setNumYScales(1);
        ctl.YStack(2)->setNumYScales(1);
        ctl.setYStacking(true);
        ctl.Profile(3)->setYScale(2);
    }
    for (short p = 1; p <= kProfiles; ++p)
        ctl.Profile(p)->setNumSamples(kWindow);
    ctl.Trend()->setEnable(true);
    ctl.Trend()->setDisplayLength((dates ? kMinute : 1.0) * 25);
}

} // namespace appendcharts
