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

namespace {
// What every box does: writes its state to the chart, then redraws the chart.
template <class Write>
void writeBox(Orvane4_4::Orvane4Ctl& chart, const CheckBox* box, Write write)
{
    write(box->Value() != 0);
    chart.Refresh();
}
} // namespace

void frmMain::chkVertVisible_MouseUp()
{
    writeBox(*Orvane4Ctl1, chkVertVisible, [this](bool on) { Orvane4Ctl1->CrossHairs()->setVerticalVisible(on); });
}

void frmMain::chkHorzVisible_MouseUp()
{
    writeBox(*Orvane4Ctl1, chkHorzVisible, [this](bool on) { Orvane4Ctl1->CrossHairs()->setHorizontalVisible(on); });
}

void frmMain::chkToolbarVisible_Click()
{
    writeBox(*Orvane4Ctl1, chkToolbarVisible, [this](bool on) { Orvane4Ctl1->Toolbar()->setVisible(on); });
}

void frmMain::chkLegendVisible_Click()
{
    writeBox(*Orvane4Ctl1, chkLegendVisible, [this](bool on) { Orvane4Ctl1->Legend()->setVisible(on); });
    // The value grid stands in for the legend's values while the legend is hidden.
    UpdateCrosshairValuesGrid();
}

void frmMain::chkProfileValuesInLegend_Click()
{
    writeBox(*Orvane4Ctl1, chkProfileValuesInLegend, [this](bool on) { Orvane4Ctl1->CrossHairs()->setYCoordInLegend(on); });
}

void frmMain::chkScrollbarsVisible_Click()
{
    // The box stands for both bars.
    writeBox(*Orvane4Ctl1, chkScrollbarsVisible, [this](bool on) {
        Orvane4Ctl1->Scrollbars()->setHorizontalVisible(on);
        Orvane4Ctl1->Scrollbars()->setVerticalVisible(on);
    });
}

} // namespace tallowby
