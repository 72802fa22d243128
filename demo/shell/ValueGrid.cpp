// The crosshair value grid (`flxCrosshairValues`): one row per profile with its
// label, its Y value at the crosshair's X and its Y scale's caption, inside the
// top-right corner of the plot while the crosshairs are on and the legend hidden.

#include "shell/Twips.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"
#include "platform/Color.h"
#include "platform/Str.h"

#include <QHeaderView>
#include <QTableWidget>

namespace tallowby {

namespace {
constexpr double ColumnWidths[3] = {1000, 700, 600};
constexpr Qt::Alignment ColumnAlignments[3] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                               Qt::AlignLeft | Qt::AlignVCenter};
constexpr double RowHeight = 300;
constexpr double Inset = 120;

QTableWidgetItem* cell(QTableWidget& grid, int row, int column)
{
    QTableWidgetItem* item = grid.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        grid.setItem(row, column, item);
    }
    return item;
}
} // namespace

void frmMain::UpdateCrosshairValuesGrid()
{
    using namespace twips;
    Orvane4_4::Orvane4Ctl& chart = *Orvane4Ctl1;
    QTableWidget& grid = *flxCrosshairValues;
    if (!(ChartCrosshairsOn && CrosshairValuesGridMode && !chart.Legend()->Visible())) {
        grid.hide();
        return;
    }

    const int rows = chart.NumProfiles();
    grid.setRowCount(rows);
    QPalette colours = grid.palette();
    colours.setColor(QPalette::Base, platform::toQColor(chart.Plot()->BackColor()));
    grid.setPalette(colours);

    int widthPixels = 0;
    for (int c = 0; c < 3; ++c) {
        grid.setColumnWidth(c, toPixelsX(ColumnWidths[c]));
        widthPixels += grid.columnWidth(c);
    }
    const double gridWidth = fromPixelsX(widthPixels);
    setWidth(&grid, gridWidth);

    // The crosshair's X on X scale 1 as a plain number; a text that is no number
    // (no crosshair position) gives no values.
    const std::optional<double> crossX = platform::parseNumber(chart.XCoordinate(1, false));
    int shownRows = 0;
    for (int r = 0; r < rows; ++r) {
        const short i = short(r + 1);
        const auto profile = chart.Profile(i);
        const short n = profile->YScale();
        const auto scale = chart.YScale(n);
        QString value;
        if (crossX)
            if (const std::optional<double> y = platform::parseNumber(chart.ProfileYCoordinate(i, *crossX)))
                value = FormatValue(*y);
        const QString texts[3] = {profile->Label(), value, scale->Label()};
        const QColor ink = platform::toQColor(scale->TicksFont()->Color());
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = cell(grid, r, c);
            item->setText(texts[c]);
            item->setTextAlignment(ColumnAlignments[c]);
            item->setForeground(ink);
        }
        const bool shown = profile->DisplayInLegend();
        grid.setRowHeight(r, shown ? toPixelsY(RowHeight) : 0);
        shownRows += shown ? 1 : 0;
    }

    // 120 twips inside the top-right corner of stack 1's plot, in the chart's frame
    // placed where the chart lies in its panel.
    const auto stack = chart.YStack(1);
    setLeft(&grid, Left(Orvane4Ctl1) + stack->Left() + stack->Width() - gridWidth - Inset);
    setTop(&grid, Top(Orvane4Ctl1) + stack->Top() + Inset);
    setHeight(&grid, RowHeight * shownRows);
    grid.raise();
    grid.show();
}

} // namespace tallowby
