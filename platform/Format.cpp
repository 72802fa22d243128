/*
 * Turns numbers, dates and text into strings by a format pattern. A FormatPattern settles its kind
 * and parses its sections once, in the constructor; apply(), applyText() and applyNull() then only
 * read the result and leave the rendering to the helpers of the formatting namespace. The free
 * format() functions look parsed patterns up in a per-thread cache and choose the call by the
 * value's type, while an empty pattern bypasses the cache. formatNumber() needs no pattern: it
 * works on decimal digits directly and also supplies the digits of the currency format.
 */
#include "platform/Format.h"

#include "platform/Clock.h"
#include "platform/DecimalDigits.h"
#include "platform/FormatSections.h"
#include "platform/LocaleSymbols.h"
#include "platform/OleDate.h"
#include "platform/RuntimeError.h"
#include "platform/Str.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform {

using namespace formatting;

// Cuts a pattern at its semicolons, except those within a stretch that literalAt() reports as
// literal. Empty sections are kept, so "0;;0" gives three, and the last piece is always added:
// even an empty pattern yields one section, which lets callers use front() unchecked.
std::vector<QString> formatting::splitSections(const QString& p)
{
    std::vector<QString> out;
    QString cur;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (const PatternLiteral literal = literalAt(p, i); literal.length > 0) {
            cur += QStringView(p).mid(i, literal.length);
            // The loop's own increment makes the last step past the literal.
            i += literal.length - 1;
        } else if (c == QLatin1Char(';')) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

namespace {

// ---------------------------------------------------------------- named formats

enum class Named { None, GeneralNumber, Currency, Fixed, Standard, Percent, Scientific,
                   YesNo, TrueFalse, OnOff, GeneralDate, LongDate, MediumDate, ShortDate,
                   LongTime, MediumTime, ShortTime };

Named namedFormat(const QString& p)
{
    static const struct { const char* name; Named kind; } table[] = {
        {"General Number", Named::GeneralNumber}, {"Currency", Named::Currency}, {"Fixed", Named::Fixed},
        {"Standard", Named::Standard}, {"Percent", Named::Percent}, {"Scientific", Named::Scientific},
        {"Yes/No", Named::YesNo}, {"True/False", Named::TrueFalse}, {"On/Off", Named::OnOff},
        {"General Date", Named::GeneralDate}, {"Long Date", Named::LongDate}, {"Medium Date", Named::MediumDate},
        {"Short Date", Named::ShortDate}, {"Long Time", Named::LongTime}, {"Medium Time", Named::MediumTime},
        {"Short Time", Named::ShortTime},
    };
    // The shortest name has 5 characters ("Fixed") and the longest 14 ("General Number"), so other
    // lengths skip the table. A new name outside these bounds is not found until they are widened.
    if (p.size() < 5 || p.size() > 14)
        return Named::None;
    for (const auto& e : table)
        if (p.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return e.kind;
    return Named::None;
}

} // namespace

// ---------------------------------------------------------------- the pattern

struct FormatPattern::Impl {
    enum class Kind { Default, Number, Date, Boolean, Currency, Text };
    QString pattern;
    Kind kind = Kind::Default;
    // In pattern order: positive, negative, zero, Null. A number pattern has at least one, which
    // formatValue() relies on when it takes the first unchecked.
    std::vector<NumSection> sections;
    DateSection date;
    std::vector<TextSection> text; // a text pattern: for text; for Null and empty text
    QString trueText, falseText;

    QString formatText(const QString& value) const;
    QString formatValue(double v) const;
    QString formatCurrency(double v) const;
};

// Only the size of the value is turned into digits; the sign comes from the locale's own text for
// plus or minus one, so a locale that shows negative amounts in another way keeps its layout.
QString FormatPattern::Impl::formatCurrency(double v) const
{
    const LocaleSymbols& loc = localeSymbols();
    const QString digits = formatNumber(std::fabs(v), 2);
    // An amount that rounds to zero loses its sign: -0.004 has the same digits as 0.00 and takes
    // the positive layout.
    const bool negative = v < 0 && digits != formatNumber(0.0, 2);
    // The locale places the symbol and the sign: its text of +-1.00 with the digits swapped in.
    QString text = loc.locale.toCurrencyString(negative ? -1.0 : 1.0, QString(), 2);
    // The plain text of 1.00 marks where the digits go: in "$1.00" it is replaced by "12.50" to
    // give "$12.50".
    const QString one = loc.locale.toString(1.0, 'f', 2);
    const int at = text.indexOf(one);
    if (at >= 0)
        text.replace(at, one.size(), digits);
    return text;
}

QString FormatPattern::Impl::formatText(const QString& value) const
{
    const TextSection& sec = value.isEmpty() && text.size() >= 2 ? text[1] : text[0];
    TextOut out;
    renderText(out, sec, value);
    return out.take();
}

// Kinds other than Number return from within the switch. What follows it picks the number section
// by the sign of the value.
QString FormatPattern::Impl::formatValue(double v) const
{
    switch (kind) {
    case Kind::Default:
        return doubleToText(v);
    case Kind::Text:
        return formatText(doubleToText(v));
    case Kind::Boolean:
        return v != 0 ? trueText : falseText;
    case Kind::Currency:
        // Infinity and NaN have no decimal digits to place in a layout, so they get their plain
        // text, here and for number patterns below.
        if (!std::isfinite(v))
            return doubleToText(v);
        return formatCurrency(v);
    case Kind::Date: {
        TextOut out;
        renderDate(out, date, v);
        return out.take();
    }
    case Kind::Number:
        break;
    }
    if (!std::isfinite(v))
        return doubleToText(v);
    const int n = int(sections.size());
    const NumSection* sec = &sections[0];
    // The renderer receives the absolute value, so a minus must be asked for. With "0.00;(0.00)"
    // the value -3 goes to the second section as 3, and that section's own characters show the
    // sign; with "0.00" alone, or an empty second section, it goes to the first with autoMinus
    // set.
    bool autoMinus = false;
    double a = std::fabs(v);
    if (v < 0) {
        if (n >= 2 && !sections[1].empty)
            sec = &sections[1];
        else
            autoMinus = true;
    } else if (v == 0) {
        // Zero, negative zero included, uses the third section if that is filled and otherwise the
        // first, never the negative one.
        if (n >= 3 && !sections[2].empty)
            sec = &sections[2];
    }
    // Only the first section can still be empty here, as the others are chosen only when filled.
    // The plain text is made from v, not from a, so that a negative value keeps its sign.
    if (sec->empty)
        return doubleToText(v);
    TextOut out;
    renderNumber(out, *sec, a, autoMinus);
    return out.take();
}

FormatPattern::FormatPattern() : FormatPattern(QString()) {}

// The kind chosen here decides which other members are filled: sections for Number, date for Date,
// text for Text, the two words for Boolean. Default and Currency need none of them.
FormatPattern::FormatPattern(const QString& pattern)
{
    auto impl = std::make_shared<Impl>();
    impl->pattern = pattern;
    using Kind = Impl::Kind;
    auto numeric = [&](const QString& p) {
        impl->kind = Kind::Number;
        for (const QString& s : splitSections(p))
            impl->sections.push_back(parseNumberSection(s));
    };
    auto dated = [&](const QString& p) {
        impl->kind = Kind::Date;
        impl->date = parseDateSection(p);
    };
    auto textual = [&](const QString& p) {
        impl->kind = Kind::Text;
        const std::vector<QString> sections = splitSections(p);
        // Only two sections have a meaning for text; further ones are ignored.
        for (std::size_t i = 0; i < sections.size() && i < 2; ++i)
            impl->text.push_back(parseTextSection(sections[i]));
    };
    auto boolean = [&](const char* t, const char* f) {
        impl->kind = Kind::Boolean;
        impl->trueText = QLatin1String(t);
        impl->falseText = QLatin1String(f);
    };
    if (pattern.isEmpty()) {
        impl->kind = Kind::Default;
    } else {
        // Named formats that a pattern can express are parsed as that pattern and behave just like
        // it. General Number, Currency and the word pairs have kinds of their own.
        switch (namedFormat(pattern)) {
        case Named::GeneralNumber: impl->kind = Kind::Default; break;
        case Named::Currency: impl->kind = Kind::Currency; break;
        case Named::Fixed: numeric(QStringLiteral("0.00")); break;
        case Named::Standard: numeric(QStringLiteral("#,##0.00")); break;
        case Named::Percent: numeric(QStringLiteral("0.00%")); break;
        case Named::Scientific: numeric(QStringLiteral("0.00E+00")); break;
        case Named::YesNo: boolean("Yes", "No"); break;
        case Named::TrueFalse: boolean("True", "False"); break;
        case Named::OnOff: boolean("On", "Off"); break;
        case Named::GeneralDate: dated(QStringLiteral("c")); break;
        case Named::LongDate: dated(QStringLiteral("dddddd")); break;
        case Named::MediumDate: dated(QStringLiteral("dd-mmm-yy")); break;
        case Named::ShortDate: dated(QStringLiteral("ddddd")); break;
        case Named::LongTime: dated(QStringLiteral("ttttt")); break;
        case Named::MediumTime: dated(QStringLiteral("hh:mm AMPM")); break;
        case Named::ShortTime: dated(QStringLiteral("hh:mm")); break;
        case Named::None:
            // The order of the tests decides mixed patterns. The first section alone makes a
            // pattern a text pattern; a date field counts only where no digit placeholder is
            // found; everything left, a pattern of mere literals included, is numeric.
            if (isTextPattern(splitSections(pattern).front()))
                textual(pattern);
            else if (!hasDigitPlaceholder(pattern) && hasDateField(pattern))
                dated(pattern);
            else
                numeric(pattern);
            break;
        }
    }
    m_impl = std::move(impl);
}

QString FormatPattern::apply(double value) const
{
    return m_impl->formatValue(value);
}

// Patterns of the other kinds hand the text back unchanged; reading a number out of a string is
// left to format().
QString FormatPattern::applyText(const QString& text) const
{
    return m_impl->kind == Impl::Kind::Text ? m_impl->formatText(text) : text;
}

// Null shows only what a section set aside for it provides: the second of a text pattern or the
// fourth of a number pattern. Without that section the result is empty.
QString FormatPattern::applyNull() const
{
    if (m_impl->kind == Impl::Kind::Text)
        return m_impl->text.size() >= 2 ? m_impl->formatText(QString()) : QString();
    if (m_impl->kind == Impl::Kind::Number && m_impl->sections.size() >= 4) {
        TextOut out;
        // There is no number to place, so only the literal tokens of the section are written and
        // its placeholders leave nothing.
        for (const NumToken& t : m_impl->sections[3].tokens)
            if (t.kind == NumToken::Literal)
                out.add(t.text);
        return out.take();
    }
    return QString();
}

bool FormatPattern::isText() const
{
    return m_impl->kind == Impl::Kind::Text;
}

bool FormatPattern::isDateTime() const
{
    return m_impl->kind == Impl::Kind::Date;
}

namespace {

// The finest and the coarsest field a date token shows: a date of the locale shows
// days to years, the locale's long time hours to seconds, the general date and time
// seconds to years.
struct TokenFields {
    // None in both means that the token shows no field, as with literals and separators.
    DateField finest = DateField::None, coarsest = DateField::None;
};

// The year field of a locale's date format: the year of its century where it writes
// the year with two digits only.
DateField yearOf(const QString& localeFormat)
{
    // A four-digit "yyyy" contains "yy" as well, hence the second test: "dd.MM.yy" gives
    // YearOfCentury, "dd.MM.yyyy" gives Year.
    return localeFormat.contains(QLatin1String("yy")) && !localeFormat.contains(QLatin1String("yyy"))
               ? DateField::YearOfCentury
               : DateField::Year;
}

// For the locale's own date forms the coarsest field is read from localeSymbols() at the time of
// the call, not when the pattern was parsed.
TokenFields fieldsOf(DateToken::Kind kind)
{
    switch (kind) {
    case DateToken::Literal: case DateToken::DateSep: case DateToken::TimeSep: return {};
    case DateToken::Year2: return {DateField::Year, DateField::YearOfCentury};
    case DateToken::Year4: return {DateField::Year, DateField::Year};
    case DateToken::Quarter: return {DateField::Quarter, DateField::Quarter};
    case DateToken::Month: case DateToken::Month2: case DateToken::MonthAbbr: case DateToken::MonthName:
        return {DateField::Month, DateField::Month};
    case DateToken::ShortDate: return {DateField::Day, yearOf(localeSymbols().shortDateFormat)};
    case DateToken::LongDate: return {DateField::Day, yearOf(localeSymbols().longDateFormat)};
    case DateToken::DayAbbr: case DateToken::DayName: case DateToken::Weekday:
        return {DateField::Weekday, DateField::Weekday};
    case DateToken::Week: return {DateField::Week, DateField::Week};
    case DateToken::Day: case DateToken::Day2: case DateToken::DayOfYear: return {DateField::Day, DateField::Day};
    case DateToken::AmPm: return {DateField::HalfDay, DateField::HalfDay};
    case DateToken::Hour: case DateToken::Hour2: return {DateField::Hour, DateField::Hour};
    case DateToken::Minute: case DateToken::Minute2: return {DateField::Minute, DateField::Minute};
    case DateToken::Second: case DateToken::Second2: return {DateField::Second, DateField::Second};
    case DateToken::LongTime: return {DateField::Second, DateField::Hour};
    case DateToken::General: return {DateField::Second, yearOf(localeSymbols().shortDateFormat)};
    }
    return {};
}

// The finest and the coarsest field of a date section's tokens.
TokenFields dateFields(const std::vector<DateToken>& tokens)
{
    TokenFields all;
    for (const DateToken& t : tokens) {
        const TokenFields f = fieldsOf(t.kind);
        if (f.finest == DateField::None)
            continue;
        all.finest = std::max(all.finest, f.finest);
        // The comparisons rely on DateField growing from coarse to fine with None lowest. std::max
        // can therefore start from None, but std::min would never leave it, so the first field
        // found is taken as it is. Hour, TimeSep and Minute tokens give Minute as finest and Hour
        // as coarsest.
        all.coarsest = all.coarsest == DateField::None ? f.coarsest : std::min(all.coarsest, f.coarsest);
    }
    return all;
}

} // namespace

DateField FormatPattern::finestDateField() const
{
    return m_impl->kind == Impl::Kind::Date ? dateFields(m_impl->date.tokens).finest : DateField::None;
}

DateField FormatPattern::coarsestDateField() const
{
    return m_impl->kind == Impl::Kind::Date ? dateFields(m_impl->date.tokens).coarsest : DateField::None;
}

bool FormatPattern::isEmpty() const
{
    return m_impl->pattern.isEmpty();
}

const QString& FormatPattern::pattern() const
{
    return m_impl->pattern;
}

// ---------------------------------------------------------------- free functions

namespace {
// Keeps the last 16 patterns parsed on this thread. The reference returned points into the cache,
// and the sixteenth later miss on the thread puts another pattern in its place, so use it at once
// and do not store it.
const FormatPattern& cachedPattern(const QString& pattern)
{
    // One thread-local block, so that a lookup costs a single thread-local access.
    constexpr int kSize = 16;
    struct Cache {
        std::array<QString, kSize> keys;
        std::array<FormatPattern, kSize> values;
        int used = 0, next = 0, last = 0;
    };
    thread_local Cache c;
    // Runs of values with the same pattern end here after a single string comparison.
    if (c.used > 0 && c.keys[c.last] == pattern)
        return c.values[c.last];
    for (int i = 0; i < c.used; ++i) {
        if (c.keys[i] == pattern) {
            c.last = i;
            return c.values[i];
        }
    }
    const int slot = c.next;
    c.keys[slot] = pattern;
    c.values[slot] = FormatPattern(pattern);
    c.last = slot;
    // Slots are reused in a ring, the oldest parsed first, however often it was found since: after
    // slot 15 comes slot 0, while used stays at 16.
    c.next = (slot + 1) % kSize;
    c.used = std::min(c.used + 1, kSize);
    return c.values[slot];
}
} // namespace

QString format(double value, const QString& pattern)
{
    if (pattern.isEmpty())
        return doubleToText(value);
    return cachedPattern(pattern).apply(value);
}

DateField finestDateField(const QString& pattern)
{
    // No pattern means the default date text, whose fields run from the year down to the second.
    return pattern.isEmpty() ? DateField::Second : cachedPattern(pattern).finestDateField();
}

DateField coarsestDateField(const QString& pattern)
{
    return pattern.isEmpty() ? DateField::Year : cachedPattern(pattern).coarsestDateField();
}

QString format(const Variant& value, const QString& pattern)
{
    // Null and Empty are left to the switch: Null may have a section of its own, and Empty gives
    // empty text whatever the pattern.
    if (!pattern.isEmpty() && value.type() != VarType::Null && value.type() != VarType::Empty) {
        // A text pattern takes any value as its text (a date in the General Date form).
        const FormatPattern& p = cachedPattern(pattern);
        if (p.isText())
            return p.applyText(value.toString());
    }
    switch (value.type()) {
    case VarType::Empty:
        return QString();
    case VarType::Null:
        return pattern.isEmpty() ? QString() : cachedPattern(pattern).applyNull();
    case VarType::Date:
        if (pattern.isEmpty())
            return dateTimeText(value.rawDouble());
        return cachedPattern(pattern).apply(value.rawDouble());
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
        if (pattern.isEmpty())
            return value.toString();
        return cachedPattern(pattern).apply(value.toDouble());
    case VarType::String: {
        if (pattern.isEmpty())
            return value.toString();
        // Under a number or date pattern, a string that reads as a number is formatted as one; any
        // other string comes back unchanged.
        const auto number = parseNumber(value.toString());
        return number ? cachedPattern(pattern).apply(*number) : value.toString();
    }
    default:
        return value.toString(); // raises what the Variant's own conversion raises
    }
}

// Rounds in decimal, on the value's 15 significant digits, not on its binary value: 2.675 with two
// decimals gives 2.68, although the nearest double lies slightly below 2.675.
QString formatNumber(double value, int decimals, bool groupDigits)
{
    if (decimals < 0 || decimals > 1000)
        throw RuntimeError(err::InvalidProcedureCall);
    if (!std::isfinite(value))
        return doubleToText(value);
    const LocaleSymbols& loc = localeSymbols();
    detail::DecimalDigits d = detail::toDigits15(value);
    detail::roundToDecimals(d, decimals);
    TextOut out;
    // Tested after the rounding, so -0.004 with two decimals is written without a minus.
    if (d.negative && !d.isZero())
        out.add('-');
    // A value below one has no integer digits (0.05 has point -1), and a single 0 is written in
    // their place.
    const int intLen = d.isZero() ? 0 : std::max(d.point, 0);
    if (intLen == 0)
        out.add('0');
    // q counts the integer digits still to come. For 1234567 it starts at 6, and separators follow
    // the digits at q = 6 and q = 3, which gives 1,234,567 where the separator is a comma.
    for (int q = intLen - 1; q >= 0; --q) {
        out.add(d.at(-q - 1));
        if (groupDigits && q > 0 && q % 3 == 0)
            out.add(loc.group);
    }
    if (decimals > 0) {
        out.add(loc.decimal);
        // Positions past the stored digits read as '0', which pads 0.5 to 0.500 for three
        // decimals.
        for (int j = 0; j < decimals; ++j)
            out.add(d.at(j));
    }
    return out.take();
}

} // namespace platform
