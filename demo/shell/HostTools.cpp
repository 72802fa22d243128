// The host's data-point labels as far as the dispatcher and the handlers call them.

#include "shell/frmMain.h"

#include "Orvane4_4.h"

namespace tallowby {

void frmMain::PositionDataPointLabels()
{
    // The labels follow the chart once the labels example places them.
}

} // namespace tallowby
