// "Use Your Own Toolbar": the chart's toolbar hidden and the host's own toolbar
// driving the chart's modes through its public methods.

#include "shell/ExampleRegistry.h"
#include "shell/SetupFrame.h"
#include "shell/Twips.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"
#include "platform/Color.h"

#include <QFrame>

#include <vector>

namespace tallowby {
namespace {

using namespace Orvane4_4;
using platform::RGB;

void SetupOwnToolbar(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    form.frameTrend->setVisible(false);
    form.CrosshairValuesGridMode = false;

    chart.setNumProfiles(1);
    chart.setNumYScales(1);
    chart.setNumXScales(1);
    chart.Legend()->setVisible(true);
    chart.Legend()->setBorderVisible(false);
    chart.Legend()->setYScaleVisible(false);
    chart.Toolbar()->setVisible(false);
    chart.setZoomWindowColor(RGB(255, 255, 0));
    chart.YGrid(1)->setLineOption(loCustom);
    chart.YGrid(1)->setLineColor(RGB(128, 0, 64));
    chart.XGrid(1)->setLineOption(loCustom);
    chart.XGrid(1)->setLineColor(chart.YGrid(1)->LineColor());

    const auto x = chart.XScale(1);
    x->setLabel(QString());
    x->TicksFont()->setColor(RGB(128, 0, 64));
    x->LabelFont()->setColor(x->TicksFont()->Color());
    x->TicksFont()->setBold(true);
    x->TicksFont()->setSize(10);
    x->setVisible(true);
    chart.Scrollbars()->setHorizontalVisible(false);
    chart.Scrollbars()->setVerticalVisible(false);
    chart.setBackColor(RGB(110, 128, 192));
    chart.Plot()->setBackColor(chart.BackColor());
    chart.Plot()->Border()->setLineOption(loNone);
    chart.Plot()->Border()->setLineWidth(woOnePoint);
    chart.Plot()->Border()->setLineColor(RGB(0, 128, 0));

    const auto y = chart.YScale(1);
    y->setLabel(QString());
    y->TicksFont()->setColor(RGB(128, 0, 64));
    y->LabelFont()->setColor(y->TicksFont()->Color());
    y->TicksFont()->setBold(true);
    y->TicksFont()->setSize(10);
    y->setVisible(true);
    y->setScaleMode(smManual);
    y->setMin(0);
    y->setMax(100);

    const auto profile = chart.Profile(1);
    profile->setYScale(1);
    profile->setXScale(1);
    profile->setNumSamples(30);
    profile->setLineOption(loCustom);
    profile->setLineWidth(woThreePoint);
    profile->setLineStyle(soSolid);
    profile->setMarkerOption(loNone);
    profile->setLineColor(RGB(128, 0, 64));
    profile->setLabel(QStringLiteral("Profile 1"));

    // 30 samples at X = 0 .. 29 with random Y in [25, 100).
    const int rows = chart.Profile(1)->NumSamples();
    const int columns = 2 * chart.NumProfiles();
    std::vector<double> data(std::size_t(rows * columns));
    const int n = chart.Profile(1)->NumSamples();
    for (int i = 1; i <= n; ++i) {
        data[std::size_t((i - 1) * columns)] = i - 1;
        data[std::size_t((i - 1) * columns + 1)] = Rnd() * 75 + 25;
    }
    chart.setChartData(data.data(), rows, columns);

    const auto crosshairs = chart.CrossHairs();
    crosshairs->setYCoordInLegend(true);
    crosshairs->setColor(RGB(255, 255, 0));
    crosshairs->setWidth(woTwoPoint);
    crosshairs->setHorizontalVisible(false);
    crosshairs->setCoordsBackcolor(RGB(255, 255, 0));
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

const bool registered = RegisterExample(126, SetupOwnToolbar);

} // namespace
} // namespace tallowby
