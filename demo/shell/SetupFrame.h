#pragma once
// What every example set-up shares.
//
// For example authors, the contract of a set-up `void Setup...(frmMain& form)`:
// - At entry the dispatcher has reset the chart and the host (ShowExample.cpp):
//   trend off, no stacking with one stack, one profile (profile 1 keeps its other
//   settings and samples), one X and one Y scale, X scales 1-2 and Y scales 1-5
//   back to factor 1, "(Auto)", linear, automatic, empty captions, Arial 8, solid
//   grids; stacks 1-5 at 100 % with one scale; the toolbar with its buttons, both
//   scroll bars, print settings, an empty title in Arial 14; on the host the own
//   toolbar hidden, the chart at the top of its panel, timers stopped, mode flags
//   off, `cmdSwapScales` hidden, the trend panel hidden with its update-time
//   controls shown. Everything else keeps what the previous example left, so a
//   set-up sets every value it relies on.
// - Steps, in order: host panels and flags (`frameTrend`, `CrosshairValuesGridMode`,
//   the example's own flag); counts (`NumProfiles` before `NumYScales`/`NumXScales`,
//   then stacking); legend and toolbar; grids; X scale look; back colours and plot;
//   Y scale look; profiles (`NumSamples` before the data); data; crosshair look;
//   scale modes (`smManual` before `Min`/`Max`); one `Refresh`; `SyncOptionChecks()`;
//   the description (`form.txtDescription->setText(...)`); the trend tail.
// - "Same as" values are read back from the control at that point of the set-up,
//   e.g. `x->setLineColor(chart->YGrid(1)->LineColor())`.
// - A set-up that reads a data array starts with
//       if (!DataFileAvailable(form, form.Data068)) return;
//   A file that could not be read at start-up leaves its array empty; the example
//   then shows the reset chart and a description naming the file.
// - Random values come from Rnd() only; one sequence runs on across all examples.
// - Descriptions: lines joined by CR LF, no CR LF after the last line unless the
//   example says; Quoted() puts character 34 around a text; NumberText() writes a
//   read-back number in the platform's default form. Build the text as a string
//   and assign it whole; never read it back from the widget.

#include "shell/DataFiles.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tallowby {

class frmMain;

// Carriage return and line feed, the line end of descriptions.
extern const QString CrLf;

// The lines joined by CR LF; an empty line makes a blank line.
QString DescriptionText(const QStringList& lines);
// `text` between two double quotes (character 34).
QString Quoted(const QString& text);
// A number as the platform writes it by default (up to 15 significant digits,
// the locale's decimal separator); the float overload uses 7 digits.
QString NumberText(double value);
QString NumberText(float value);
QString NumberText(int value);

// The next value of the program's one random generator: a single-precision number
// with 0 <= Rnd() < 1. The sequence is fixed: every run draws the same values.
float Rnd();
// Starts the sequence again from its first value (tests).
void ResetRnd();
// Replaces the generator while alive (tests).
class ScopedRnd {
public:
    explicit ScopedRnd(std::function<float()> source);
    ~ScopedRnd();
    ScopedRnd(const ScopedRnd&) = delete;
    ScopedRnd& operator=(const ScopedRnd&) = delete;

private:
    std::function<float()> m_previous;
};

// The option check boxes follow the chart (the form's SyncOptionChecks).
void SyncOptionChecks(frmMain& form);

// The tail of a trend set-up, after its description: `TrendSample` 0, the update
// time written into `cbTrendUpdateTime` (raising nothing), then `cmdStartTrend`
// pressed by code, which runs its Click.
void RunTrendTail(frmMain& form, const QString& updateTime);

// True when `array` was read at start-up. Otherwise the example cannot run: the
// description names the array's file and the folders searched, the reset chart is
// refreshed, the option boxes follow it, and the answer is false.
bool DataFileAvailable(frmMain& form, const DataArray& array);

} // namespace tallowby
