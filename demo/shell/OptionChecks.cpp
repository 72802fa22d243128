// The six option check boxes: each shows one display setting of the chart and
// switches it; SyncOptionChecks sets them from the chart.

#include "shell/frmMain.h"

#include "Orvane4_4.h"

namespace tallowby {

void frmMain::SyncOptionChecks()
{
    // A box whose state changes raises its Click, which writes the box back to the
    // chart and refreshes it; the crosshair boxes act on a mouse release only.
    Orvane4_4::Orvane4Ctl& chart = *Orvane4Ctl1;
    chkHorzVisible->setValue(chart.CrossHairs()->HorizontalVisible());
    chkVertVisible->setValue(chart.CrossHairs()->VerticalVisible());
    chkLegendVisible->setValue(chart.Legend()->Visible());
    chkToolbarVisible->setValue(chart.Toolbar()->Visible());
    chkProfileValuesInLegend->setValue(chart.CrossHairs()->YCoordInLegend());
    chkScrollbarsVisible->setValue(chart.Scrollbars()->HorizontalVisible());
}

void frmMain::chkVertVisible_MouseUp()
{
    Orvane4Ctl1->CrossHairs()->setVerticalVisible(chkVertVisible->Value() != 0);
    Orvane4Ctl1->Refresh();
}

void frmMain::chkHorzVisible_MouseUp()
{
    Orvane4Ctl1->CrossHairs()->setHorizontalVisible(chkHorzVisible->Value() != 0);
    Orvane4Ctl1->Refresh();
}

void frmMain::chkToolbarVisible_Click()
{
    Orvane4Ctl1->Toolbar()->setVisible(chkToolbarVisible->Value() != 0);
    Orvane4Ctl1->Refresh();
}

void frmMain::chkLegendVisible_Click()
{
    Orvane4Ctl1->Legend()->setVisible(chkLegendVisible->Value() != 0);
    Orvane4Ctl1->Refresh();
    // The value grid stands in for the legend's values while the legend is hidden.
    UpdateCrosshairValuesGrid();
}

void frmMain::chkProfileValuesInLegend_Click()
{
    Orvane4Ctl1->CrossHairs()->setYCoordInLegend(chkProfileValuesInLegend->Value() != 0);
    Orvane4Ctl1->Refresh();
}

void frmMain::chkScrollbarsVisible_Click()
{
    const bool on = chkScrollbarsVisible->Value() != 0;
    Orvane4Ctl1->Scrollbars()->setHorizontalVisible(on);
    Orvane4Ctl1->Scrollbars()->setVerticalVisible(on);
    Orvane4Ctl1->Refresh();
}

} // namespace tallowby
