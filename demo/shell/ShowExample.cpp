// The example dispatcher: every example starts from one common state of the host
// and the chart, then runs its set-up.

#include "shell/frmMain.h"

#include "shell/ExampleRegistry.h"
#include "shell/Twips.h"

#include "Orvane4_4.h"
#include "platform/draw/PictureBox.h"

#include <QLabel>
#include <QToolBar>

namespace tallowby {

namespace {
using namespace Orvane4_4;

constexpr int Blue = 255 << 16;
constexpr int Grey = 128 | (128 << 8) | (128 << 16);

void resetFont(const std::shared_ptr<FontClass>& font)
{
    font->setName(QStringLiteral("Arial"));
    font->setSize(8);
    font->setBold(false);
    font->setItalic(false);
}

// The look every scale starts from, up to its caption font.
void resetScaleLook(ScaleClass& scale)
{
    scale.setFormatStyle(fsNumeric);
    scale.setNumericFormat(QStringLiteral("(Auto)"));
    scale.setScaleType(stLinear);
    scale.setScaleMode(smAuto);
    scale.setScaleWidthHeight(0);
    scale.setScaleInterval(0);
    resetFont(scale.TicksFont());
    scale.setTickLabelSpacing(1);
    scale.setLabel(QString());
    resetFont(scale.LabelFont());
}
} // namespace

void frmMain::ShowExample(short n)
{
    resetHost();
    resetChart();

    // Host controls around the chart.
    tbrChart->hide();
    twips::setTop(Orvane4Ctl1, 0);
    twips::setHeight(Orvane4Ctl1, twips::InnerHeight(picChart));
    Timer3->setEnabled(false);
    for (std::size_t i = 1; i < picLabel.size(); ++i) {
        if (!picLabel[i])
            continue;
        picLabel[i]->setVisible(false);
        picLabel[i]->Cls();
    }
    chkScrollbarsVisible->show();
    DrawLinesMode = false;
    MoveDataPointsMode = false;
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    tmrDataPointTooltip->setEnabled(false);
    // The trend panel shows again only when the set-up asks for it: a set-up that
    // stops early (its data file could not be read) must not leave the previous
    // trend example's Start button on the reset chart.
    frameTrend->hide();
    lblUpdateTime->show();
    cbTrendUpdateTime->show();
    lblUpdateTimeUnits->show();

    // Dispatch.
    if (n == 4)
        n = 126;
    else if (n == 5)
        n = 66;
    else if (n == 6)
        n = 87;
    CurrentExample = n;
    if (const auto setup = ExampleFor(n)) {
        const QTreeWidgetItem* node = TreeView->node(QStringLiteral("C%1").arg(n, 3, 10, QLatin1Char('0')));
        const QString name = node ? QStringLiteral("Example %1 (%2)").arg(n).arg(node->text(0)) : QStringLiteral("Example %1").arg(n);
        RunGuarded(name, [&] { setup(*this); });
    }

    // After the set-up.
    ExampleLineWidth = short(Orvane4Ctl1->Profile(1)->LineWidth());
    txtDescription->colourAll(Blue);
}

void frmMain::resetHost()
{
    ShowSwapScales(false);
    ChartZoomedIn = false;
    HideTooltip();
    HoverValuesMode = false;
    DataPointLabelsMode = false;
}

void frmMain::resetChart()
{
    Orvane4Ctl& chart = *Orvane4Ctl1;

    // General settings.
    chart.LogFile()->setEnable(false);
    chart.Trend()->setEnable(false);
    chart.setYStacking(false);
    chart.setNumYStacks(1);
    chart.setNumProfiles(1);
    chart.Toolbar()->setVisible(true);
    const auto buttons = chart.Toolbar()->Buttons();
    buttons->setCrosshairsVisible(true);
    buttons->setExportDataVisible(true);
    buttons->setSaveImageVisible(true);
    buttons->setZoomVisible(true);
    buttons->setPanVisible(true);
    chart.setZoomWindowColor(Grey);
    buttons->setExportDataDestination(edFile);
    chart.Scrollbars()->setHorizontalVisible(true);
    chart.Scrollbars()->setVerticalVisible(true);
    const auto print = chart.PrintSettings();
    print->setLeftMargin(0.65);
    print->setRightMargin(0.65);
    print->setTopMargin(0.65);
    print->setBottomMargin(0.65);
    print->setShowDialog(true);
    print->setOrientation(poLandscape);
    chart.setTitle(QString());
    const auto title = chart.TitleFont();
    title->setBold(false);
    title->setColor(0);
    title->setItalic(false);
    title->setName(QStringLiteral("Arial"));
    title->setSize(14);
    title->setStrikethru(false);
    title->setUnderline(false);

    // X axes.
    chart.setNumXScales(1);
    for (short i = 1; i <= 2; ++i) {
        chart.setXScaleFactor(i, 1);
        const auto scale = chart.XScale(i);
        resetScaleLook(*scale);
        scale->setVisible(true);
        chart.XGrid(i)->setLineStyle(soSolid);
    }

    // Y axes and stacks.
    chart.setNumYScales(1);
    for (short i = 1; i <= 5; ++i) {
        chart.setYScaleFactor(i, 1);
        const auto scale = chart.YScale(i);
        resetScaleLook(*scale);
        scale->setLabelVertical(QString());
        resetFont(scale->LabelVerticalFont());
        scale->setVisible(true);
        chart.YGrid(i)->setLineStyle(soSolid);
        chart.YStack(i)->setHeightPercentage(100);
        chart.YStack(i)->setNumYScales(1);
    }

    // Profile 1.
    chart.Profile(1)->setSampleStep(1);
    chart.Profile(1)->setDisplayInLegend(true);
}

} // namespace tallowby
