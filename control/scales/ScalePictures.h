#pragma once
// The hidden scale pictures: one per X and per Y scale, drawn by these renderers.

#include <QString>

#include <functional>

namespace platform {
class PictureBox;
}

namespace Orvane4_4 {

struct ChartState;
struct ScaleState;

// One labelled step of a log scale, filled with minor values: from lo to hi by t.
struct MinorStep {
    double lo = 0;
    double hi = 0;
    double t = 0;
    double base = 0; // position of lo in the picture
};

// How the end of a step above a tick is found: the Y renderer stops at Max only when
// Max lies clearly below hi, the X renderer whenever hi lies beyond Max.
enum class StepEnd { MaxWellBelowHi, HiBeyondMax };

// Most minor values one step visits.
constexpr int kMaxMinorValues = 100000;

// The least minor step of a log scale's step that starts at `lo`: 1E-13, or on a scale
// of values below 1 that part of lo, so that tiny values keep the steps they were
// given. A step that is not a number gives the least step too.
double LeastMinorStep(double t, double lo);

// Visits the minor values of one step in order, with the step t they were made with
// (raised to LeastMinorStep when smaller). A run that cannot end (a step too small to move the
// value on) stops, and no step visits more than kMaxMinorValues values.
void ForEachMinorValue(const ScaleState& r, const MinorStep& m, bool belowFirstDecade, StepEnd endRule,
                       const std::function<void(double u, double t)>& visit);

void DrawYScaleLinear(ChartState& s, short index);
void DrawYScaleLog(ChartState& s, short index);
void SetYTicksFont(ChartState& s, short index);
void SetYLabelFont(ChartState& s, short index);
// Prints text at an angle (tenths of a degree, counter-clockwise) at the current
// position, or at (x, y) when given.
void PrintRotatedText(platform::PictureBox& target, const QString& text, short angle, const double* x = nullptr,
                      const double* y = nullptr);

void DrawXScaleLinear(ChartState& s, short index);
void DrawXScaleLog(ChartState& s, short index);
void DrawXScaleLabel(ChartState& s, short index);

} // namespace Orvane4_4
