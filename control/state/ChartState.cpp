// What the instance state asks of the control's container: property-changed notices
// and whether a design environment edits the control.
#include "state/ChartState.h"
#include "state/StepTrap.h"

#include "platform/Container.h"

namespace Orvane4_4 {

void ChartState::notify(const QString& propertyName)
{
    if (container)
        container->propertyChanged(propertyName);
}

bool DesignTime(const ChartState& s)
{
    bool runTime = true;
    Steps::quietly([&] { runTime = s.container->userMode(); });
    return !runTime;
}

} // namespace Orvane4_4
