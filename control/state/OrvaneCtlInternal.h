#pragma once
// Library-internal access to a control's instance state.

#include "Orvane4_4/Orvane4Ctl.h"
#include "state/ChartState.h"

namespace Orvane4_4 {

struct Orvane4Ctl::Internal {
    static ChartState& state(Orvane4Ctl& c) { return *c.d; }
    static const ChartState& state(const Orvane4Ctl& c) { return *c.d; }
};

} // namespace Orvane4_4
