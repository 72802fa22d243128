// The counts of profiles, scales and stacks.
#include "Orvane4_4.h"
#include "core/ChartState.h"

namespace Orvane4_4 {

// A copy of the stored count at the time of the call, so a loop that keeps it in a variable must
// read it again after the count changes.
short Orvane4Ctl::NumProfiles() const { return d->NumProfiles; }
void Orvane4Ctl::setNumProfiles(short) {}
short Orvane4Ctl::NumXScales() const { return d->NumXScales; }
void Orvane4Ctl::setNumXScales(short) {}
short Orvane4Ctl::NumYScales() const { return d->NumYScales; }
void Orvane4Ctl::setNumYScales(short) {}
short Orvane4Ctl::NumYStacks() const { return d->NumYStacks; }
void Orvane4Ctl::setNumYStacks(short) {}

} // namespace Orvane4_4
