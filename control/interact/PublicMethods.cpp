// The public zoom, pan and crosshair methods.
#include "Orvane4_4.h"
#include "core/ChartState.h"

namespace Orvane4_4 {

void Orvane4Ctl::SetCrosshairsPosition(double, double, short, short) {}
void Orvane4Ctl::SetZoom(bool) {}
void Orvane4Ctl::SetPan(bool) {}
void Orvane4Ctl::SetZoomWindow(double, double, short, double, double, short) {}
void Orvane4Ctl::SetZoomOutAll() {}
void Orvane4Ctl::SetCrosshairs(bool) {}

} // namespace Orvane4_4
