#pragma once
// A chart of straight lines on manual scales, the base the step-by-step chart tests
// change and compare with a new control.

#include "Orvane4_4.h"

#include <algorithm>
#include <vector>

namespace testsupport {

// A straight line per profile, profile p on Y scale p (the last scale for the rest),
// X 0..100 and Y scale i over 0..10i, on manual scales.
inline void straightLines(Orvane4_4::Orvane4Ctl& c, short profiles, short yScales)
{
    c.setNumProfiles(profiles);
    c.setNumYScales(yScales);
    for (short p = 1; p <= profiles; ++p) {
        std::vector<double> rows;
        for (int k = 0; k <= 20; ++k)
            rows.insert(rows.end(), {5.0 * k, p + 0.4 * k});
        c.Profile(p)->setNumSamples(21);
        c.setProfileData(p, rows.data(), 21);
        c.Profile(p)->setYScale(std::min(p, yScales));
    }
    c.XScale(1)->setScaleMode(Orvane4_4::smManual);
    c.XScale(1)->setMin(0);
    c.XScale(1)->setMax(100);
    for (short i = 1; i <= yScales; ++i) {
        c.YScale(i)->setScaleMode(Orvane4_4::smManual);
        c.YScale(i)->setMin(0);
        c.YScale(i)->setMax(10 * i);
    }
}

} // namespace testsupport
