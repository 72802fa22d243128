#pragma once
// The whole-array exchange with hosts: the ChartData and profile data arrays read
// and written whole, and the samples cleared.

#include "platform/Variant.h"

namespace Orvane4_4 {

struct ChartState;

// Each setter checks the host's array and converts every cell it needs before it
// stores anything: either all the profiles it fills take the new samples, or none
// changes. Bad cells become 0 and are logged under the array's name, with one
// summary box per call; a missing cell or one that cannot be converted is a
// failure reported under "Let <name>" and stores nothing.

enum class ProfileArray { XY, X, Y };

platform::Variant GetChartDataArray(ChartState& s);
void SetChartDataArray(ChartState& s, const platform::Variant& value);
void SetChartDataDoubles(ChartState& s, const double* values, int rows, int columns);

// Profile profileIndex's samples as the getters read them: `rows` samples of X
// (unless `which` is Y) and of Y (unless it is X), straight from the store and
// valid until the store next changes. A refused index or a failure is reported
// under "Get <name>" and gives an invalid view.
struct SampleView {
    const double* x = nullptr;
    const double* y = nullptr;
    int rows = 0;
    bool valid = false;
};
SampleView ViewProfileSamples(ChartState& s, short profileIndex, ProfileArray which);

platform::Variant GetProfileArray(ChartState& s, short profileIndex, ProfileArray which);
void SetProfileArray(ChartState& s, short profileIndex, ProfileArray which, const platform::Variant& value);
void SetProfileDataDoubles(ChartState& s, short profileIndex, const double* values, int rows);

void ClearChartData(ChartState& s);

} // namespace Orvane4_4
