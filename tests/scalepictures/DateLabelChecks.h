#pragma once
// What a reader makes of a date-time scale's labels: the finest field a pattern shows,
// the starts of that field near a label (where the label must stand), and the start
// among them the label names, found by writing each as the scale writes its labels.

#include "scales/ScaleFormat.h"
#include "state/ScaleState.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace datechecks {

constexpr double kSecond = 1.0 / 86400;
constexpr double kMinute = 60 * kSecond;
constexpr double kHour = 60 * kMinute;

// The OLE date of midnight on a day of the calendar.
inline double day(int y, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

// The finest field a pattern shows: where its labels must stand.
enum class Unit { Millisecond, Second, Minute, Hour, HalfDay, Day, Month, Quarter, Year };

// Whether the date-time value v stands on the start of a unit.
inline bool startsUnit(double v, Unit unit)
{
    if (unit == Unit::Millisecond)
        return true;
    const double ms = std::fabs(v - std::trunc(v)) * 86400000;
    const double whole = std::round(ms);
    // Within the rounding of a date around 2100 (about 1E-11 days, 1E-3 ms).
    if (std::fabs(ms - whole) > 0.02)
        return false;
    const long long perUnit = unit == Unit::Second    ? 1000
                              : unit == Unit::Minute  ? 60000
                              : unit == Unit::Hour    ? 3600000
                              : unit == Unit::HalfDay ? 43200000
                                                      : 86400000;
    if (std::llround(whole) % perUnit != 0)
        return false;
    if (unit <= Unit::Day)
        return true;
    const QDate d = QDate(1899, 12, 30).addDays(std::llround(v));
    return d.day() == 1 && (unit == Unit::Month || (unit == Unit::Quarter && d.month() % 3 == 1) || d.month() == 1);
}

// The length of a unit in days; a month, a quarter and a year at their shortest.
inline double unitDays(Unit unit)
{
    switch (unit) {
    case Unit::Millisecond: return kSecond / 1000;
    case Unit::Second: return kSecond;
    case Unit::Minute: return kMinute;
    case Unit::Hour: return kHour;
    case Unit::HalfDay: return 0.5;
    case Unit::Day: return 1;
    case Unit::Month: return 28;
    case Unit::Quarter: return 90;
    case Unit::Year: return 365;
    }
    return 1;
}

// The starts of units within lo..hi, nearest to `at` first. Where a unit of a day or
// shorter has too many starts there to walk, those of the next longer unit stand for
// them: a label on a longer step stands on one of those.
inline std::vector<double> unitStarts(double lo, double hi, double at, Unit unit)
{
    while (unit < Unit::Day && (hi - lo) / unitDays(unit) > 20000)
        unit = Unit(int(unit) + 1);
    const double u = unit < Unit::Day ? unitDays(unit) : 1.0;
    std::vector<double> out;
    const double first = std::ceil(lo / u - 1e-6);
    const double last = std::floor(hi / u + 1e-6);
    for (double k = first; k <= last && out.size() < 20000; ++k) {
        // The start to the millisecond: a whole day before the date origin a hair less
        // negative is the end of the next day.
        const double v = std::round(k * u * 86400000) / 86400000;
        if (startsUnit(v, unit))
            out.push_back(v);
    }
    std::sort(out.begin(), out.end(), [&](double a, double b) { return std::fabs(a - at) < std::fabs(b - at); });
    return out;
}

// The start of a unit within lo..hi, nearest to `at`, that the scale writes as `text`.
// On a step of the clock, the tick nearest to `at` comes first: where the unit has too
// many starts there to walk, its ticks need not stand on the longer unit's. A start
// before the first date or after the last, which has no text, names nothing.
inline std::optional<double> namedStart(const QString& text, double lo, double hi, double at, Unit unit,
                                        const Orvane4_4::ScaleState& scale, const QString& decimalSeparator)
{
    const auto writes = [&](double v) {
        try {
            return Orvane4_4::FormatScaleValue(v, scale, decimalSeparator) == text;
        } catch (const std::exception&) {
            return false;
        }
    };
    const Orvane4_4::ScaleTicks& t = scale.Ticks;
    if (t.ClockMs > 0) {
        const double step = t.ClockMs / 86400000;
        const double tick = std::round((t.FirstTick + std::nearbyint((at - t.FirstTick) / step) * step) * 86400000)
                            / 86400000;
        if (lo <= tick && tick <= hi && startsUnit(tick, unit) && writes(tick))
            return tick;
    }
    for (const double u : unitStarts(lo, hi, at, unit))
        if (writes(u))
            return u;
    return std::nullopt;
}

// Whether a label shows what it writes: no invisible mark for a separator (a
// right-to-left mark alone between two fields; beside the visible separator it only
// keeps the locale's order) and no empty brackets (a time zone's, left without the
// zone). The joiners a word of some scripts holds (U+200C, U+200D) belong to its spelling.
inline bool readable(const QString& text)
{
    const auto visibleMark = [&](qsizetype i) {
        return i >= 0 && i < text.size() && !text[i].isLetterOrNumber() && !text[i].isSpace()
               && text[i].category() != QChar::Other_Format;
    };
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].category() == QChar::Other_Format && text[i] != QChar(0x200C) && text[i] != QChar(0x200D)
            && !visibleMark(i - 1) && !visibleMark(i + 1))
            return false;
    return !text.contains(QLatin1String("()")) && !text.contains(QLatin1String("( )"));
}

} // namespace datechecks
