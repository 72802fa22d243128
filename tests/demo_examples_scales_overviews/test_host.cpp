// The host around these examples: the "Swap Scales" button, the scroll-bar box,
// examples whose data file failed, the tree walk in any order, zoom, resize and
// crosshairs on every chart, and a screenshot of each.

#include "Examples2Fixture.h"

#include "shell/ExampleRegistry.h"

#include <QDir>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidgetItem>

#include <algorithm>
#include <random>

using namespace ex2test;
using namespace Orvane4_4;

namespace {

const short Numbers[] = {68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 201, 202};

std::vector<double> Values(std::span<const double> view)
{
    return {view.begin(), view.end()};
}

// ---- Swap Scales ----

class SwapTest : public Examples2Test {
protected:
    struct Picture {
        std::vector<std::vector<double>> xs, ys;
        QString xCaption, yCaption;
        double xMin, xMax, yMin, yMax;
    };
    Picture picture()
    {
        Picture p;
        for (short i = 1; i <= chart().NumProfiles(); ++i) {
            p.xs.push_back(Values(chart().ProfileXDataView(i)));
            p.ys.push_back(Values(chart().ProfileYDataView(i)));
        }
        p.xCaption = chart().XScale(1)->Label();
        p.yCaption = chart().YScale(1)->Label();
        p.xMin = chart().MinXValue(1);
        p.xMax = chart().MaxXValue(1);
        p.yMin = chart().MinYValue(1);
        p.yMax = chart().MaxYValue(1);
        return p;
    }
    static void expectSame(const Picture& a, const Picture& b)
    {
        EXPECT_EQ(a.xs, b.xs);
        EXPECT_EQ(a.ys, b.ys);
        EXPECT_EQ(a.xCaption, b.xCaption);
        EXPECT_EQ(a.yCaption, b.yCaption);
        EXPECT_EQ(a.xMin, b.xMin);
        EXPECT_EQ(a.xMax, b.xMax);
        EXPECT_EQ(a.yMin, b.yMin);
        EXPECT_EQ(a.yMax, b.yMax);
    }
    void press() { QTest::mouseClick(form->cmdSwapScales, Qt::LeftButton); }
};

TEST_F(SwapTest, OnePressMirrorsTheChartAndASecondRestoresIt)
{
    form->ShowExample(79);
    ASSERT_TRUE(form->cmdSwapScales->isVisible());
    const Picture before = picture();
    ASSERT_EQ(before.xs.size(), 4u);
    EXPECT_EQ(before.xs[1].size(), 112u);
    EXPECT_EQ(before.xs[3].size(), 1u);

    press();
    const Picture swapped = picture();
    for (std::size_t p = 0; p < 4; ++p) {
        EXPECT_EQ(swapped.xs[p], before.ys[p]) << p + 1;
        EXPECT_EQ(swapped.ys[p], before.xs[p]) << p + 1;
    }
    EXPECT_EQ(swapped.xCaption, QStringLiteral("Nm"));
    EXPECT_EQ(swapped.yCaption, QStringLiteral("rpm"));
    // The fonts stay with their scales; the automatic ranges follow the new data.
    EXPECT_EQ(chart().XScale(1)->LabelFont()->Color(), RGB(0, 0, 0));
    EXPECT_EQ(chart().YScale(1)->LabelFont()->Color(), RGB(0, 0, 128));
    EXPECT_EQ(chart().XScale(1)->ScaleMode(), smAuto);
    EXPECT_NE(swapped.xMax, before.xMax);
    EXPECT_NE(swapped.yMax, before.yMax);

    press();
    expectSame(picture(), before);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(SwapTest, AnEvenNumberOfPressesChangesNothing)
{
    form->ShowExample(79);
    const Picture before = picture();
    for (int i = 0; i < 10; ++i)
        press();
    expectSame(picture(), before);
}

// The button leaves the option boxes as they are, even when the chart differs.
TEST_F(SwapTest, PressDoesNotSyncTheOptionBoxes)
{
    form->ShowExample(79);
    chart().Legend()->setVisible(false);
    press();
    EXPECT_EQ(form->chkLegendVisible->Value(), 1);
}

TEST_F(SwapTest, ButtonShowsOnlyWithItsExample)
{
    form->ShowExample(79);
    EXPECT_TRUE(form->cmdSwapScales->isVisible());
    form->ShowExample(78);
    EXPECT_FALSE(form->cmdSwapScales->isVisible());
}

// ---- the scroll-bar box ----

// Hiding only the vertical bar holds only when the "Scroll Bars" box was already
// checked: otherwise the box's handler shows both bars again once.
TEST_F(Examples2Test, BooleanVerticalBarFollowsTheScrollBarBoxHistory)
{
    form->chkScrollbarsVisible->setValue(0);
    ASSERT_FALSE(chart().Scrollbars()->VerticalVisible());
    form->ShowExample(77);
    EXPECT_TRUE(chart().Scrollbars()->HorizontalVisible());
    EXPECT_TRUE(chart().Scrollbars()->VerticalVisible());
    EXPECT_EQ(form->chkScrollbarsVisible->Value(), 1);
    form->ShowExample(77);
    EXPECT_FALSE(chart().Scrollbars()->VerticalVisible());
}

TEST_F(Examples2Test, ScrollBarsOffUncheckTheBox)
{
    for (short n : {70, 76, 78, 79}) {
        SCOPED_TRACE(n);
        form->ShowExample(1);
        form->ShowExample(n);
        EXPECT_FALSE(chart().Scrollbars()->HorizontalVisible());
        EXPECT_FALSE(chart().Scrollbars()->VerticalVisible());
        EXPECT_EQ(form->chkScrollbarsVisible->Value(), 0);
    }
}

// Examples that do not set the vertical crosshair keep what the user chose.
TEST_F(Examples2Test, VerticalCrosshairStaysAsTheUserLeftIt)
{
    for (short n : {70, 71, 72, 73, 74, 75, 77, 78}) {
        SCOPED_TRACE(n);
        chart().CrossHairs()->setVerticalVisible(false);
        form->ShowExample(n);
        EXPECT_FALSE(chart().CrossHairs()->VerticalVisible());
        EXPECT_EQ(form->chkVertVisible->Value(), 0);
    }
}

// ---- data files that could not be read ----

// Each after a trend example: the trend panel goes with it, so its Start button
// cannot turn trending on for the reset chart.
TEST_F(Examples2Test, MissingDataFileIsNamedAndNothingIsSetUp)
{
    struct FileCase {
        short number;
        tallowby::DataArray* data;
    };
    for (const FileCase& c : {FileCase{68, &form->Data068}, FileCase{69, &form->Data069}, FileCase{76, &form->Data076},
                              FileCase{77, &form->Data077}, FileCase{79, &form->Data041}}) {
        SCOPED_TRACE(c.number);
        const QString file = tallowby::DataFileName(*c.data, *form);
        *c.data = {};
        form->ShowExample(81);
        ASSERT_TRUE(form->frameTrend->isVisible());
        form->ShowExample(c.number);
        EXPECT_FALSE(form->frameTrend->isVisible());
        EXPECT_FALSE(chart().Trend()->Enable());
        EXPECT_EQ(chart().NumProfiles(), 1);
        EXPECT_FALSE(form->cmdSwapScales->isVisible());
        EXPECT_TRUE(form->txtDescription->Text().contains(file)) << file.toStdString();
        EXPECT_TRUE(boxes.calls().isEmpty());
    }
}

// ---- the tree, the chart's own tools, screenshots ----

TEST_F(Examples2Test, TreeClicksInAnyOrderShowNoBox)
{
    std::vector<short> order(std::begin(Numbers), std::end(Numbers));
    std::mt19937 shuffle(5);
    for (int pass = 0; pass < 3; ++pass) {
        for (short n : order) {
            SCOPED_TRACE(n);
            QTreeWidgetItem* node = form->TreeView->node(QStringLiteral("C%1").arg(n, 3, 10, QLatin1Char('0')));
            ASSERT_NE(node, nullptr);
            form->TreeView->scrollToItem(node);
            QTest::mouseClick(form->TreeView->viewport(), Qt::LeftButton, {}, form->TreeView->visualItemRect(node).center());
            EXPECT_EQ(form->CurrentExample, n);
            EXPECT_FALSE(form->txtDescription->Text().isEmpty());
            EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
            boxes.clear();
        }
        std::shuffle(order.begin(), order.end(), shuffle);
    }
}

TEST_F(Examples2Test, ZoomResizeAndCrosshairsOnEveryChart)
{
    for (short n : Numbers) {
        SCOPED_TRACE(n);
        form->ShowExample(n);
        const double x0 = chart().MinXValue(1), x1 = chart().MaxXValue(1);
        const double y0 = chart().MinYValue(1), y1 = chart().MaxYValue(1);
        const bool logX = chart().XScale(1)->ScaleType() == stLog;
        const double xa = logX ? x0 * 2 : x0 + (x1 - x0) / 4, xb = logX ? x1 / 2 : x1 - (x1 - x0) / 4;
        chart().SetZoom(true);
        chart().SetZoomWindow(xa, xb, 1, y0 + (y1 - y0) / 4, y1 - (y1 - y0) / 4, 1);
        chart().SetZoom(false);
        EXPECT_NEAR(chart().MinXValue(1), xa, std::abs(xb - xa) * 1e-9);
        form->resize(form->width() - 120, form->height() - 80);
        QApplication::processEvents();
        chart().SetCrosshairs(true);
        QApplication::processEvents();
        chart().SetCrosshairsPosition((xa + xb) / 2, (y0 + y1) / 2, 1, 1);
        chart().SetCrosshairs(false);
        chart().SetZoomOutAll();
        QApplication::processEvents();
        form->resize(form->width() + 120, form->height() + 80);
        QApplication::processEvents();
        // Zoomed out all again; a logarithmic range comes back through its logarithms.
        EXPECT_NEAR(chart().MinXValue(1), x0, std::abs(x0) * 1e-12);
        EXPECT_NEAR(chart().MaxXValue(1), x1, std::abs(x1) * 1e-12);
        EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
        boxes.clear();
    }
}

// With the crosshairs on and the legend hidden, the host's value grid lists the
// Bode plot's profiles; the crossover line's row has no height.
TEST_F(Examples2Test, BodeValueGridWithCrosshairs)
{
    form->ShowExample(76);
    chart().SetCrosshairs(true);
    QApplication::processEvents();
    ASSERT_TRUE(form->ChartCrosshairsOn);
    const QTableWidget& grid = *form->flxCrosshairValues;
    ASSERT_TRUE(grid.isVisible());
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("Gain"));
    EXPECT_EQ(grid.item(1, 0)->text(), QStringLiteral("Phase"));
    EXPECT_EQ(grid.rowHeight(2), 0);
    EXPECT_TRUE(grid.item(0, 2)->text().isEmpty());
    chart().SetCrosshairs(false);
    QApplication::processEvents();
    EXPECT_FALSE(grid.isVisible());
}

// Each picture shows the example's chart with its first profile drawn in its colour.
TEST_F(Examples2Test, ScreenshotOfEachExampleShowsItsChart)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    for (short n : Numbers) {
        SCOPED_TRACE(n);
        form->ShowExample(n);
        QApplication::processEvents();
        const QImage shot = form->grab().toImage();
        const QString path = folder + QStringLiteral("/example-C%1.png").arg(n, 3, 10, QLatin1Char('0'));
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
        const QColor line = platform::toQColor(chart().Profile(1)->LineColor());
        EXPECT_GT(shelltest::PixelsOfColour(shot, form.get(), form->Orvane4Ctl1, line), 20);
    }
}

} // namespace
