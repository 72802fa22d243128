// Pictures of the host toolbar, the value grid and a tooltip, checked for what they
// show and written into screenshots/ beside the test program for a look by eye.

#include "Shell2Fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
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

TEST_F(Shell2Test, PicturesShowToolbarGridAndTooltip)
{
    form->ShowExample(126);
    const QImage bar = form->tbrChart->grab().toImage();
    EXPECT_TRUE(bar.save(shotPath("shell2_toolbar")));
    // The own toolbar shows its buttons' pictures, not a bare strip.
    EXPECT_LT(shelltest::PixelsOfColour(bar, form->tbrChart, form->tbrChart, bar.pixelColor(0, 0)),
              bar.width() * bar.height() * 9 / 10);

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
    const QImage shot = form->grab().toImage();
    EXPECT_TRUE(shot.save(shotPath("shell2_grid_tooltip")));
    // The picture shows the tooltip's pale yellow box and the grid's rows.
    EXPECT_GT(shelltest::PixelsOfColour(shot, form.get(), form->txtTooltip, QColor(255, 255, 225)),
              form->txtTooltip->width() * form->txtTooltip->height() / 3);
    const QTableWidget& grid = *form->flxCrosshairValues;
    ASSERT_TRUE(grid.isVisible());
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("18.00"));
    EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("-18.00"));
    const QColor back = grid.palette().color(QPalette::Base);
    const int cells = grid.viewport()->width() * grid.viewport()->height();
    const int plain = shelltest::PixelsOfColour(shot, form.get(), grid.viewport(), back);
    EXPECT_GT(plain, cells / 2);
    EXPECT_LT(plain, cells); // the values drawn on it
}

} // namespace
