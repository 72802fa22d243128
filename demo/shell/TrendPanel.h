#pragma once
// The trend panel (Start, Stop, the update time) and the two timers that feed the
// trend examples: Timer1 appends the samples of the example shown, Timer2 flips
// the fan state of the analog-and-Boolean example at random intervals.
//
// The handlers are connected to the form's controls by a form hook; tests and
// benchmarks call them directly to drive the generators tick by tick.

#include <QString>

#include <optional>

namespace tallowby {

class frmMain;

// The update time that Start uses for `text`: a number rounded to whole
// milliseconds (halves to even), clamped to 32767; nothing when the text is not a
// finite number or rounds below 1 (Start then writes "1000").
std::optional<int> UpdateTimeFromText(const QString& text);

// Start: trend mode on, the text of cbTrendUpdateTime made usable, Timer1 started
// with it.
void cmdStartTrend_Click(frmMain& form);
// Stop: Timer1 off, trend mode off, the chart redrawn over its whole range.
void cmdStopTrend_Click(frmMain& form);
// A time picked from the list applies at once while the trend runs.
void cbTrendUpdateTime_Click(frmMain& form);
// One tick of the trend generator of CurrentExample.
void Timer1_Timer(frmMain& form);
// One flip of BooleanTrendState and the random interval to the next one.
void Timer2_Timer(frmMain& form);

// The rows one tick of the 40,000-point replay takes at `intervalMs`: half the
// interval rounded to even, at least 1.
int ReplayRowsPerTick(int intervalMs);

} // namespace tallowby
