// The example of the branch "Large Data": 100,000 samples drawn with a sample step
// that the host's zoom handlers lower to 1 once the view is narrow.

#include "examples/SetupSteps.h"

#include "shell/ExampleRegistry.h"
#include "shell/SetupFrame.h"
#include "shell/frmMain.h"

#include <cmath>

namespace tallowby {
namespace large_data {
using namespace Orvane4_4;
using namespace steps;

void SetupHundredThousandPoints(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    HostPanels(form, false);
    chart.setNumProfiles(1);
    // The sample count first: the chart accepts a step only up to the profile's
    // count, which the previous example may have left below 10.
    chart.Profile(1)->setNumSamples(100000);
    chart.Profile(1)->setSampleStep(10);
    chart.setNumYScales(1);
    LegendAndToolbar(chart, false, false);
    HideScrollBars(chart);
    VerticalCrosshair(chart, RGB(0, 255, 0), woTwoPoint, RGB(64, 64, 128));
    chart.setBackColor(RGB(0, 0, 0));
    chart.Plot()->setBackColor(RGB(0, 0, 0));
    chart.Plot()->Border()->setLineOption(loNone);
    Grid(*chart.YGrid(1), RGB(0, 100, 0));
    Grid(*chart.XGrid(1), RGB(0, 100, 0));
    ScaleLook(*chart.XScale(1), QString(), RGB(255, 255, 255));
    ManualRange(*chart.XScale(1), 0, 100000);
    ScaleLook(*chart.YScale(1), QString(), RGB(255, 255, 255));
    ManualRange(*chart.YScale(1), 0, 1000);
    chart.YScale(1)->setVisible(true);
    const auto profile = chart.Profile(1);
    profile->setYScale(1);
    Line(*profile, woOnePoint, soSolid, RGB(0, 0, 255));
    profile->setLabel(QStringLiteral("Random"));

    // A cosine of period 20,000 samples between 200 and 800 with noise of 0 to 100.
    DataArray data = ChartArray(chart);
    const int n = chart.Profile(1)->NumSamples();
    for (int i = 1; i <= n; ++i) {
        data(i, 1) = i;
        const float noise = Rnd() * 100.0f;
        const double wave = std::cos(double(2 * i) * 3.14159265358979 / 20000);
        data(i, 2) = noise + 300 * wave + 500;
    }
    SetChartData(chart, data);
    Finish(form, {
        QStringLiteral("100,000 data points"),
        QStringLiteral("- Orvane4Ctl1.Profile(1).SampleStep = ") + NumberText(chart.Profile(1)->SampleStep()),
        QStringLiteral("- SampleStep is the step value in the profile draw loop.  A higher value decreases the chart "
                       "draw time by stepping over profile datapoints."),
        QStringLiteral("- Then, once the user zooms in to 20% of the full scale, using the chart zoom events, the "
                       "profile SampleStep is set to 1 so all points are drawn on the chart."),
    });
}

const bool registered = RegisterExample(101, SetupHundredThousandPoints);
} // namespace large_data
} // namespace tallowby
