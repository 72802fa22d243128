// Sample data through the public interface: whole arrays and single cells.
#include "Orvane4_4.h"
#include "core/ChartState.h"

namespace Orvane4_4 {

platform::Variant Orvane4Ctl::ChartData() const { return {}; }
void Orvane4Ctl::setChartData(const platform::Variant&) {}
void Orvane4Ctl::setChartData(const double*, int, int) {}
platform::Variant Orvane4Ctl::ProfileData(short) const { return {}; }
void Orvane4Ctl::setProfileData(short, const platform::Variant&) {}
void Orvane4Ctl::setProfileData(short, const double*, int) {}
platform::Variant Orvane4Ctl::ProfileXData(short) const { return {}; }
void Orvane4Ctl::setProfileXData(short, const platform::Variant&) {}
platform::Variant Orvane4Ctl::ProfileYData(short) const { return {}; }
void Orvane4Ctl::setProfileYData(short, const platform::Variant&) {}
// Row and Column are read straight from the state, without a check against the size of the data.
// Row is an int but Column a short, so a column number above 32,767 does not fit.
int Orvane4Ctl::Row() const { return d->Row; }
void Orvane4Ctl::setRow(int) {}
short Orvane4Ctl::Column() const { return d->Column; }
void Orvane4Ctl::setColumn(short) {}
double Orvane4Ctl::Data() const { return 0; }
void Orvane4Ctl::setData(double) {}
void Orvane4Ctl::ClearChartData() {}
void Orvane4Ctl::SetNULLData() {}

} // namespace Orvane4_4
