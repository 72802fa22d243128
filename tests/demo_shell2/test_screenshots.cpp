// Pictures of the host toolbar, the value grid and a tooltip for a look by eye,
// written into screenshots/ beside the test program.

#include "Shell2Fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>

using namespace shell2test;

namespace {

QString shotPath(const char* name)
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots/%1.png").arg(QLatin1String(name)));
}

TEST_F(Shell2Test, PicturesOfToolbarGridAndTooltip)
{
    form->ShowExample(126);
    EXPECT_TRUE(form->tbrChart->grab().save(shotPath("shell2_toolbar")));

    showChart(63, {{{0, 10}, {100, 30}}, {{0, -10}, {100, -30}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) {
        f.CrosshairValuesGridMode = true;
        f.Orvane4Ctl1->Legend()->setVisible(false);
    });
    chart().SetCrosshairs(true);
    chart().SetCrosshairsPosition(40, 0, 1, 1);
    form->UpdateCrosshairValuesGrid();
    form->TooltipText = QStringLiteral("Profile 1: 12.00, 57.3");
    form->cursorOverride = QPoint(300, 400);
    form->ShowTooltip(true);
    EXPECT_TRUE(form->flxCrosshairValues->isVisible());
    EXPECT_TRUE(form->txtTooltip->isVisible());
    EXPECT_TRUE(form->grab().save(shotPath("shell2_grid_tooltip")));
}

} // namespace
