// Read-back values: coordinates under the crosshair, displayed and absolute ranges,
// and a profile's value at an X position.
#include "Orvane4_4.h"
#include "core/ChartState.h"

namespace Orvane4_4 {

// The result is a null QString, for which isEmpty() is true as well; neither argument affects it.
QString Orvane4Ctl::XCoordinate(short, bool) const { return {}; }
void Orvane4Ctl::setXCoordinate(short, bool, const QString&) {}
QString Orvane4Ctl::YCoordinate(short, bool) const { return {}; }
void Orvane4Ctl::setYCoordinate(short, bool, const QString&) {}
QString Orvane4Ctl::ProfileYCoordinate(short, double) const { return {}; }
void Orvane4Ctl::setProfileYCoordinate(short, double, const QString&) {}
// The range getters from here on give 0 for whatever scale number is passed, so a span computed as
// maximum minus minimum is 0 and must be tested before dividing by it.
double Orvane4Ctl::MinXValue(short) const { return 0; }
void Orvane4Ctl::setMinXValue(short, double) {}
double Orvane4Ctl::MaxXValue(short) const { return 0; }
void Orvane4Ctl::setMaxXValue(short, double) {}
double Orvane4Ctl::MinYValue(short) const { return 0; }
void Orvane4Ctl::setMinYValue(short, double) {}
double Orvane4Ctl::MaxYValue(short) const { return 0; }
void Orvane4Ctl::setMaxYValue(short, double) {}
double Orvane4Ctl::AbsMinXValue(short) const { return 0; }
void Orvane4Ctl::setAbsMinXValue(short, double) {}
double Orvane4Ctl::AbsMaxXValue(short) const { return 0; }
void Orvane4Ctl::setAbsMaxXValue(short, double) {}
double Orvane4Ctl::AbsMinYValue(short) const { return 0; }
void Orvane4Ctl::setAbsMinYValue(short, double) {}
double Orvane4Ctl::AbsMaxYValue(short) const { return 0; }
void Orvane4Ctl::setAbsMaxYValue(short, double) {}

} // namespace Orvane4_4
