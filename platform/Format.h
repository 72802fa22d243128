#pragma once
// Numbers and dates as text by pattern, in the pattern language of the desktop
// runtime's Format function.
//
// Number patterns: digit placeholders 0 (digit or zero) and # (digit or nothing), one
// decimal point, a comma between integer placeholders for digit grouping and commas
// right before the decimal point (or the end of the number) dividing by 1000 each, %
// multiplying by 100, exponents E+ E- e+ e- followed by exponent placeholders, literal
// characters, "quoted text" and \-escaped characters. Up to four sections separated by
// ";": positive; negative; zero; Null. A value is first taken to 15 significant digits,
// then rounded to the pattern's decimals with halves away from zero. A negative value
// keeps its minus sign when it rounds to zero (-0.04 with "0.0" is "-0.0"); negative
// zero is zero.
//
// Date patterns read the value as an OLE Automation date (days since 30 December 1899)
// with the time rounded to whole seconds: d dd ddd dddd ddddd dddddd w ww m mm mmm mmmm
// q y yy yyyy h hh n nn s ss ttttt c, AM/PM am/pm A/P a/p (12-hour clock, the letters as
// written) and AMPM (12-hour clock, the locale's designators), / and : (the locale's date
// and time separators). m and mm right after h or hh, or right before s or ss, are
// minutes. Any other character is literal text.
//
// Text patterns hold the character placeholders @ (a character or a blank) and & (a
// character or nothing), or only < (all lowercase) or > (all uppercase) besides literal
// text: the value's characters fill the placeholders in order; when there are fewer
// characters than placeholders, the first placeholders stay empty (filled from the
// right), or with ! the last ones; characters beyond the placeholders follow at the end.
// A second section is used for Null and empty text. A number given to a text pattern
// takes its default text, a date its General Date text.
//
// Named formats (any letter case): General Number, Currency, Fixed, Standard, Percent,
// Scientific, Yes/No, True/False, On/Off, General Date, Long Date, Medium Date,
// Short Date, Long Time, Medium Time, Short Time.
//
// Separators, month and day names follow QLocale() at the time of formatting.

#include "platform/Variant.h"

#include <QString>

#include <memory>

namespace platform {

// The finest calendar or clock field a date formatted with the pattern shows, ordered
// from the coarsest: a year, the year of its century (written with two digits, which
// repeat every century), a quarter or month field, the week of the year, a weekday
// (its name or number, which repeats every week), a day field (the day of the month;
// day of the year fields and the locale's dates count as days), the half of the day
// (AM/PM, A/P, AMPM), an hour, a minute, a second (the locale's long time and the
// general date and time, which the empty pattern gives too). None for a pattern that
// shows no date field (a number pattern).
enum class DateField { None, Year, YearOfCentury, Quarter, Month, Week, Weekday, Day, HalfDay, Hour, Minute, Second };

class FormatPattern {
public:
    FormatPattern(); // the empty pattern: the default text of a number
    explicit FormatPattern(const QString& pattern);

    // The text of a number. A date pattern reads it as an OLE date and raises error 6
    // when it lies outside 1 January 100 to 31 December 9999.
    QString apply(double value) const;
    // The text of a text pattern for the given text; other patterns return it unchanged.
    QString applyText(const QString& text) const;
    // The text of Null: the fourth section of a number pattern, the second section of
    // a text pattern, else empty.
    QString applyNull() const;

    bool isText() const;
    bool isDateTime() const;
    // The finest field of a date pattern; None for other patterns.
    DateField finestDateField() const;
    // The coarsest field of a date pattern (a date of the locale or the general date
    // counts as a year, the locale's long time as an hour); None for other patterns.
    DateField coarsestDateField() const;
    bool isEmpty() const;
    const QString& pattern() const;

    struct Impl;

private:
    std::shared_ptr<const Impl> m_impl;
};

// Formats with a pattern, parsing it once and keeping it in a small per-thread cache.
// An empty pattern gives the default text (doubleToText).
QString format(double value, const QString& pattern);

// Formats a Variant: a Date formats as a date with a date pattern and as its serial
// number with a number pattern; numbers, Booleans and numeric text format as numbers;
// other text is returned as it is; Empty gives "", Null the Null section. A text pattern
// formats the value's own text. An empty
// pattern gives the Variant's own text (dates in the General Date form).
QString format(const Variant& value, const QString& pattern);

// The finest field of a date formatted as format(Variant) does it: the empty pattern
// gives the general date and time.
DateField finestDateField(const QString& pattern);
// The coarsest field, likewise: the general date and time shows the year.
DateField coarsestDateField(const QString& pattern);

// A number with a fixed count of decimals (0 to 1000; error 5 otherwise): 15 significant
// digits, halves away from zero, a leading zero before the separator, a minus sign for
// negative values and, when groupDigits is set, the locale's digit grouping.
QString formatNumber(double value, int decimals, bool groupDigits = true);

} // namespace platform
