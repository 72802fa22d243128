#pragma once
// Saving and restoring the control's settings in a property bag, both driven by
// one table of the bag's key patterns.

#include <QString>
#include <QStringList>

namespace platform {
class PropertyBag;
}

namespace Orvane4_4 {

struct ChartState;

// Writes every persisted setting that differs from its key's default. Failures are
// reported under "UserControl_WriteProperties", one box per run.
void UserControl_WriteProperties(ChartState& s, platform::PropertyBag& bag);

// Restores the control from a bag in place of InitProperties: new member objects
// with their events bound, the stored values through each object's own setters,
// counts checked before anything is sized, then ValidateProperties and
// InitChartVariables. Failures (the bag's own reading problems first) are reported
// under "UserControl_ReadProperties", with one box per run at most.
void UserControl_ReadProperties(ChartState& s, const platform::PropertyBag& bag);

// Every key the table can write for these counts, in writing order (for checks of
// the key set).
QStringList PropertyBagKeys(int numProfiles);

} // namespace Orvane4_4
