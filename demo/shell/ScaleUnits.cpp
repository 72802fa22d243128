// Placeholder until the table lands.
#include "shell/ScaleUnits.h"

namespace tallowby {
std::array<ScaleUnitGroup, 40> ScaleUnitTable;
void InitScaleUnitTable() {}
} // namespace tallowby
