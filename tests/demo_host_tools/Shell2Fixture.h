#pragma once
// A started Tallowby window with small charts of known geometry, shown as a
// chosen example so that the handlers branch as they would there.

#include "demo_shell/ShellFixture.h"

#include "shell/ExampleRegistry.h"
#include "shell/Twips.h"
#include "shell/modOrvane.h"

#include "Orvane4_4.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <vector>

namespace shell2test {

using namespace Orvane4_4;

struct Sample {
    double x, y;
};

class Shell2Test : public shelltest::ShellTest {
protected:
    // Shows `example` as a chart of the given profiles on manual scales
    // xMin..xMax by yMin..yMax; `more` adds settings before the Refresh.
    void showChart(short example, const std::vector<std::vector<Sample>>& profiles, double xMin = 0, double xMax = 100,
                   double yMin = -50, double yMax = 50, std::function<void(tallowby::frmMain&)> more = {})
    {
        scoped = std::make_unique<tallowby::ScopedExample>(example, [=](tallowby::frmMain& f) {
            Orvane4Ctl& c = *f.Orvane4Ctl1;
            // The reset leaves profile 1's label and line as the example before gave
            // them (the start-up example among others); give it a new profile's.
            c.Profile(1)->setLabel(QStringLiteral("Profile1"));
            c.Profile(1)->setLineWidth(woOnePoint);
            c.setNumProfiles(short(profiles.size()));
            for (std::size_t p = 0; p < profiles.size(); ++p) {
                const auto profile = c.Profile(short(p + 1));
                profile->setNumSamples(int(profiles[p].size()));
                std::vector<double> cells;
                for (const Sample& s : profiles[p]) {
                    cells.push_back(s.x);
                    cells.push_back(s.y);
                }
                c.setProfileData(short(p + 1), cells.data(), int(profiles[p].size()));
            }
            c.XScale(1)->setScaleMode(smManual);
            c.XScale(1)->setMin(xMin);
            c.XScale(1)->setMax(xMax);
            c.YScale(1)->setScaleMode(smManual);
            c.YScale(1)->setMin(yMin);
            c.YScale(1)->setMax(yMax);
            if (more)
                more(f);
            c.Refresh();
        });
        form->ShowExample(example);
    }

    // The pixel on the form's inner area where the values (x, y) of X scale 1 and Y
    // scale 1 lie on the plot.
    QPoint onPlot(double x, double y)
    {
        double xt = 0, yt = 0;
        tallowby::ValueToTwips(1, 0, 1, xt, yt, x, y, chart());
        return chart().mapTo(form->client, QPoint(tallowby::twips::toPixelsX(xt), tallowby::twips::toPixelsY(yt)));
    }

    std::unique_ptr<tallowby::ScopedExample> scoped;
};

} // namespace shell2test
