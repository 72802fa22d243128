#pragma once
// A chart for the legend's tests: profiles over two labelled Y scales, each a line at
// a height of its own, every one listed in a legend with a header row per scale.

#include "Orvane4_4.h"

#include <QSize>
#include <QString>

#include <vector>

namespace testsupport {

// Each of the chart's profiles a line of `samples` samples, profile p (from 0) rising
// from p + shift.
inline void setLegendChartData(Orvane4_4::Orvane4Ctl& c, int samples, double shift)
{
    const short profiles = c.NumProfiles();
    std::vector<double> block;
    for (int r = 0; r < samples; ++r)
        for (short p = 0; p < profiles; ++p) {
            block.push_back(r);
            block.push_back(p + r * 0.1 + shift);
        }
    for (short p = 1; p <= profiles; ++p)
        c.Profile(p)->setNumSamples(samples);
    c.setChartData(block.data(), samples, 2 * profiles);
}

// `profiles` profiles, the odd ones on Y scale 1 ("Volts"), the even ones on Y scale 2
// ("Amps"), all in the legend, which shows a header row per scale.
inline void dressLegendChart(Orvane4_4::Orvane4Ctl& c, QSize size, short profiles, int samples)
{
    c.resize(size);
    c.setNumProfiles(profiles);
    c.setNumYScales(2);
    c.YScale(1)->setLabel(QStringLiteral("Volts"));
    c.YScale(2)->setLabel(QStringLiteral("Amps"));
    for (short p = 1; p <= profiles; ++p) {
        c.Profile(p)->setYScale(short(p % 2 ? 1 : 2));
        c.Profile(p)->setDisplayInLegend(true);
    }
    setLegendChartData(c, samples, 0);
    c.Legend()->setVisible(true);
    c.Legend()->setYScaleVisible(true);
}

} // namespace testsupport
