#pragma once
// The sample data as delimited text, to a file or the clipboard, and the toolbar's
// Export Data action.
//
// The text is a header line (per included profile: its X scale's caption, then its
// label, " - " and its Y scale's caption with the first CR LF made a blank), then
// one row per sample up to the largest sample count of the included profiles (at
// least one row), two fields per included profile, empty past a profile's own
// samples; every line ends with CR LF. Values are scaled by their axes' factors
// and written as the default double text in the locale of QLocale() (its decimal
// separator, no grouping), in UTF-8. A field that a reader would split or end early
// (one holding the delimiter, or a double quote or a line break, but a tab alone in
// tab-separated text) stands between double quotes, its own doubled, as RFC 4180
// has it. A NULL sample is recognised on its stored value and written as the NULL
// value at any factor. A scaled value
// beyond the range of a double is reported once, naming profile and sample, and
// nothing is written.

#include "platform/Variant.h"

#include <QByteArray>
#include <QString>

#include <limits>

namespace Orvane4_4 {

struct ChartState;

// Rows 1..R (the largest NumSamples of all profiles) by columns 1..2*NumProfiles,
// scaled; cells past a profile's samples 0. Empty after a reported failure.
platform::Variant ChartDataAtScaleFactor(ChartState& s);

// Streams the text into the file through a save file: a failure leaves an existing
// file as it was. Every failure is reported once under "SaveChartDataToFile".
void SaveChartDataToFile(ChartState& s, const QString& path, const QString& delimiter, bool visibleOnly);

// Builds the whole text, then replaces the clipboard's plain text with it; after a
// failure (reported under "SaveChartDataToClipboard") the clipboard is unchanged.
// maxChars bounds the text (a QString's capacity; smaller in tests).
void SaveChartDataToClipboard(ChartState& s, const QString& delimiter, bool visibleOnly,
                              qsizetype maxChars = std::numeric_limits<qsizetype>::max() / 2 - 64);

// The Export Data button: to the clipboard, or through the control's save dialog to
// a file. A cancelled dialog, or one that cannot be set up or shown, ends it silently.
void ExportChartData(ChartState& s);

} // namespace Orvane4_4
