// The public zoom, pan and crosshair methods.
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "render/Crosshairs.h"
#include "face/Modes.h"
#include "interact/ZoomWindow.h"
#include "platform/Toolbar.h"

namespace Orvane4_4 {

// Carries out the host's zoom, pan and crosshair calls by handing the control's state to free
// functions. The two methods that take coordinates pass them straight on, while the four that act
// like toolbar buttons first set ToolbarActionPending.
void Orvane4Ctl::SetCrosshairsPosition(double XCrossCoordinate, double YCrossCoordinate, short XScaleIndex,
                                       short YScaleIndex)
{
    Orvane4_4::SetCrosshairsPosition(*d, XCrossCoordinate, YCrossCoordinate, XScaleIndex, YScaleIndex);
}

void Orvane4Ctl::SetZoom(bool ButtonSelected)
{
    // Set before the call, so whatever SetToolbarZoom runs already finds the flag raised.
    d->ToolbarActionPending = true;
    SetToolbarZoom(*d, ButtonSelected);
}

void Orvane4Ctl::SetPan(bool ButtonSelected)
{
    // Panning needs a zoomed chart: the Pan button is enabled only then.
    if (!d->PicToolbar->buttonEnabled(QStringLiteral("Pan"))) {
        LogErrorMessage(d->log, QStringLiteral("SetPan"), QStringLiteral("Can only set pan mode once chart has been zoomed in."));
        return;
    }
    // Set only after the test above, so a refused call leaves no pending action behind.
    d->ToolbarActionPending = true;
    SetToolbarPan(*d, ButtonSelected);
}

void Orvane4Ctl::SetZoomWindow(double newXMin, double newXMax, short XScaleIndex, double newYMin, double newYMax,
                               short YScaleIndex)
{
    Orvane4_4::SetZoomWindow(*d, newXMin, newXMax, XScaleIndex, newYMin, newYMax, YScaleIndex);
}

void Orvane4Ctl::SetZoomOutAll()
{
    d->ToolbarActionPending = true;
    Set_ZoomOutAll(*d);
}

void Orvane4Ctl::SetCrosshairs(bool ButtonSelected)
{
    d->ToolbarActionPending = true;
    Set_Crosshairs(*d, ButtonSelected);
}

} // namespace Orvane4_4
