#pragma once
// Value texts of the scales: the reset of the scale records, the label style a record
// takes from its settings, the locale's decimal separator, the decimals of the
// automatic number format, date-time texts with a milliseconds field, and tick-label
// texts.

#include "state/ScaleState.h"

#include <QString>

namespace Orvane4_4 {

class ScaleClass;

// The automatic number format: decimals follow the tick interval.
inline const QString& AutoNumericFormat()
{
    static const QString text = QStringLiteral("(Auto)");
    return text;
}

// "True/False", "Yes/No" or "On/Off", compared exactly: the formats of a Boolean scale.
bool IsBooleanNumericFormat(const QString& numericFormat);

// Takes a record's label style from the scale's settings: the date-time flag and the
// pattern of its FormatStyle, the other pattern cleared. True for a date-time scale.
bool LoadScaleFormat(ScaleState& r, const ScaleClass& settings);

// Resets the twenty scale records (Y first, then X) to their start values. Fields that
// layout copies from the scale settings are left as they are.
void InitScaleSettings(ScaleStateArray& xScaleState, ScaleStateArray& yScaleState);

// The decimal separator the default text of a number writes ("." or "," in most
// locales), by which the decimals of a step's text are counted.
QString GetDecimalSeparator();

// Decimals a value on the scale shows in coordinate read-outs with the automatic format:
// one more than the digits of the tick step's text. Never fails; a step that cannot be
// computed leaves its number at 0.
int CalcDecimalPlaces(double value, const ScaleState& scale, const QString& decimalSeparator);

// The "(Auto)" text of a read-out of a value on the scale (the crosshairs', the
// legend's values) with `decimals` decimals (CalcDecimalPlaces): as the scale's labels
// write, no more than the 15 significant digits a double holds, and in the exponent
// form where the scale's labels take it or the whole part needs more than 15 digits,
// with a digit more than the labels' (three decimals of the mantissa on a log scale).
QString FormatReadOutValue(double value, int decimals, const ScaleState& scale);

// The text of a date-time value by pattern; "fff" in the pattern stands for the
// milliseconds as three digits. Raises error 6 for a value that is no valid date.
QString FormatDateTimeMs(double value, const QString& pattern);

// The tick-label text of a value on the scale. "(Auto)" writes the decimals the step
// needs, up to the 15 significant digits a double holds, and takes the exponent form
// ("2.5E+40") on a scale whose ExponentLabels is set or for a value whose whole part
// has more than 15 digits. Raises the runtime's errors (the logarithm
// of a value <= 0 with the automatic format on a log scale, a value that is no valid date).
// Texts written on a linear or date-time scale are kept in the thread (ScaleFormat.cpp
// says by what), at most kMaxKeptLabelTexts of them and kMaxKeptLabelTextBytes; a full
// table is emptied. Log scales write theirs each time.
QString FormatScaleValue(double value, const ScaleState& scale, const QString& decimalSeparator);

inline constexpr qsizetype kMaxKeptLabelTexts = 1024;
inline constexpr qsizetype kMaxKeptLabelTextBytes = qsizetype(256) * 1024;
// Off, every label text is written anew (tests compare the two roads).
extern bool LabelTextsKept;
// The texts the thread keeps now.
qsizetype KeptLabelTextCount();

} // namespace Orvane4_4
