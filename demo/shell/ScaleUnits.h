#pragma once
// The units a scale can show, by quantity: for each unit its caption and the
// factor by which the chart multiplies the stored (base-unit) data.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace tallowby {

struct ScaleUnitGroup {
    std::vector<double> Factors; // Factors[i]: factor of unit i
    QStringList UnitNames;        // UnitNames[i]: caption of unit i
};

// The program's one table of 40 groups, indexes 0 to 39; filled by InitScaleUnitTable.
extern std::array<ScaleUnitGroup, 40> ScaleUnitTable;

void InitScaleUnitTable();

} // namespace tallowby
