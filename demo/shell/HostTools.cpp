// The host's tooltip, value grid and data-point labels as far as the dispatcher,
// the layout and the option boxes call them.

#include "shell/frmMain.h"

#include "Orvane4_4.h"

#include <QLineEdit>
#include <QTableWidget>

namespace tallowby {

void frmMain::HideTooltip()
{
    TooltipText.clear();
    txtTooltip->hide();
    tmrLegendTooltip->setEnabled(false);
    LegendTooltipShown = false;
}

void frmMain::UpdateCrosshairValuesGrid()
{
    // The grid shows only while the crosshairs are on, the example asks for it and
    // the legend is hidden; filling it comes with the grid's own handlers.
    if (!(ChartCrosshairsOn && CrosshairValuesGridMode && !Orvane4Ctl1->Legend()->Visible()))
        flxCrosshairValues->hide();
}

} // namespace tallowby
