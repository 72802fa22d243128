// "Use Your Own Toolbar": the chart's toolbar hidden and the host's own toolbar
// driving the chart's modes through its public methods.

#include "examples/SetupSteps.h"

#include "shell/ExampleRegistry.h"
#include "shell/SetupFrame.h"
#include "shell/Twips.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"

#include <QFrame>

namespace tallowby {
namespace own_toolbar {

using namespace Orvane4_4;
using namespace steps;

// Sets up and redraws the chart first and turns to the host toolbar last. The toolbar is made
// visible and given its height before LayoutForm runs, so the form is laid out with the toolbar
// already in its final size.
void SetupOwnToolbar(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    HostPanels(form, false);

    Counts(chart, 1, 1, 1);
    Legend(chart, true, false, false);
    chart.Toolbar()->setVisible(false);
    chart.setZoomWindowColor(RGB(255, 255, 0));
    GridPair(chart, RGB(128, 0, 64));

    const auto x = chart.XScale(1);
    ScaleLook(*x, QString(), RGB(128, 0, 64));
    x->TicksFont()->setBold(true);
    x->TicksFont()->setSize(10);
    x->setVisible(true);
    HideScrollBars(chart);
    chart.setBackColor(RGB(110, 128, 192));
    // Read back from the chart so that plot and surround keep one colour when the line above
    // changes.
    chart.Plot()->setBackColor(chart.BackColor());
    NoBorder(chart);

    const auto y = chart.YScale(1);
    ScaleLook(*y, QString(), RGB(128, 0, 64));
    y->TicksFont()->setBold(true);
    y->TicksFont()->setSize(10);
    y->setVisible(true);
    // Fixed at 0 to 100, which holds all the generated Y values.
    ManualRange(*y, 0, 100);

    const auto profile = chart.Profile(1);
    profile->setYScale(1);
    profile->setXScale(1);
    profile->setNumSamples(30);
    Line(*profile, woThreePoint, soSolid, RGB(128, 0, 64));
    profile->setLabel(QStringLiteral("Profile 1"));

    // 30 samples at X = 0 .. 29 with random Y in [25, 100).
    Generate(chart, [](DataArray& data, int i) {
        data(i, 1) = i - 1;
        // Column 1 holds X and column 2 holds Y. A draw of 0 gives 25 and a draw of 0.5 gives
        // 62.5.
        data(i, 2) = Rnd() * 75 + 25;
    });

    Crosshairs(chart, RGB(255, 255, 0), woTwoPoint, RGB(255, 255, 0));
    chart.Refresh();
    form.SyncOptionChecks();

    form.tbrChart->setVisible(true);
    // Tall enough for the pictures with their captions below them.
    twips::setHeight(form.tbrChart, twips::fromPixelsY(form.tbrChart->sizeHint().height()));
    form.tbrChart->setPressed(QStringLiteral("ZoomOutAll"), true);
    form.LayoutForm();
    form.txtDescription->setText(DescriptionText({
        QStringLiteral("Use Your Own Toolbar"),
        QString(),
        QStringLiteral("The Orvane standard toolbar is hidden."),
        QStringLiteral("Use your own toolbar and still have the full functionality of Orvane using the following methods:"),
        QString(),
        QStringLiteral("  SetCrosshairs"),
        QStringLiteral("  SetZoom"),
        QStringLiteral("  SetZoomOutAll"),
        QStringLiteral("  SetZoomWindow"),
        QStringLiteral("  SetPan"),
        QStringLiteral("  SaveChartDataToFile"),
        QStringLiteral("  PrintChart"),
    }));
}

// Initialising this constant is what registers the example under number 126; no other code here
// uses its value. In a static library the linker may drop an object file that nothing refers to,
// and the example with it.
const bool registered = RegisterExample(126, SetupOwnToolbar);

} // namespace own_toolbar
} // namespace tallowby
