#include "platform/Format.h"

#include "platform/Clock.h"
#include "platform/DecimalDigits.h"
#include "platform/LocaleSymbols.h"
#include "platform/OleDate.h"
#include "platform/RuntimeError.h"
#include "platform/Str.h"

#include <QVarLengthArray>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

// Output text, on the stack for the usual short results.
class TextOut {
public:
    void add(QChar c) { m_buf.append(c); }
    void add(char c) { m_buf.append(QChar(QLatin1Char(c))); }
    void add(const QString& s) { m_buf.append(s.constData(), s.size()); }
    void addInt(int v)
    {
        char tmp[16];
        int n = 0;
        unsigned u = v < 0 ? 0u - unsigned(v) : unsigned(v);
        do {
            tmp[n++] = char('0' + u % 10);
            u /= 10;
        } while (u);
        if (v < 0)
            add('-');
        while (n)
            add(tmp[--n]);
    }
    void add2(int v) // two digits with a leading zero
    {
        add(char('0' + (v / 10) % 10));
        add(char('0' + v % 10));
    }
    QString take() const { return QString(m_buf.constData(), m_buf.size()); }

private:
    QVarLengthArray<QChar, 96> m_buf;
};

bool isDigitPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// Splits a pattern at ";" outside quotes and escapes.
std::vector<QString> splitSections(const QString& p)
{
    std::vector<QString> out;
    QString cur;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('"')) {
            const int end = p.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? p.size() : end + 1;
            cur += p.mid(i, stop - i);
            i = stop - 1;
        } else if (c == QLatin1Char('\\') && i + 1 < p.size()) {
            cur += c;
            cur += p[++i];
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

// Ends a run of literal text in a pattern section: the text gathered so far
// becomes one literal token.
template <class Token>
void flushLiteral(QString& lit, std::vector<Token>& tokens)
{
    if (lit.isEmpty())
        return;
    Token t;
    t.text = std::move(lit);
    tokens.push_back(std::move(t));
    lit.clear();
}

// ---------------------------------------------------------------- numbers

struct NumToken {
    enum Kind : std::uint8_t { Literal, IntDigit, FracDigit, Point, Exponent };
    Kind kind = Literal;
    char placeholder = 0;   // '0' or '#' for digits; the letter for an exponent
    bool expPlus = false;   // exponent: E+ writes a plus sign for positive exponents
    QString text;           // literal text
};

struct NumSection {
    std::vector<NumToken> tokens;
    bool empty = true;
    bool hasDigits = false;
    bool scientific = false;
    bool grouping = false;
    int intPlaces = 0;
    int fracPlaces = 0;
    int forcedFrac = 0;     // decimals up to the last 0 placeholder
    int thousands = 0;      // divide by 1000 this many times
    int percent = 0;        // multiply by 100 this many times
    int expMinDigits = 0;
};

NumSection parseNumberSection(const QString& s)
{
    NumSection sec;
    sec.empty = s.isEmpty();
    QString lit;
    auto flush = [&] { flushLiteral(lit, sec.tokens); };
    int commasPending = 0; // commas after the last integer placeholder so far
    bool seenPoint = false, seenExp = false, inExpDigits = false;
    const int n = s.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (inExpDigits && !isDigitPlaceholder(c))
            inExpDigits = false;
        if (c == QLatin1Char('"')) {
            const int end = s.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? n : end;
            lit += s.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < n)
                lit += s[++i];
        } else if (isDigitPlaceholder(c)) {
            if (inExpDigits) {
                if (c == QLatin1Char('0'))
                    ++sec.expMinDigits;
                continue;
            }
            if (seenExp) {
                lit += c;
                continue;
            }
            flush();
            NumToken t;
            t.placeholder = char(c.unicode());
            if (!seenPoint) {
                if (commasPending > 0 && sec.intPlaces > 0)
                    sec.grouping = true;
                commasPending = 0;
                t.kind = NumToken::IntDigit;
                ++sec.intPlaces;
            } else {
                t.kind = NumToken::FracDigit;
                ++sec.fracPlaces;
                if (c == QLatin1Char('0'))
                    sec.forcedFrac = sec.fracPlaces;
            }
            sec.hasDigits = true;
            sec.tokens.push_back(std::move(t));
        } else if (c == QLatin1Char('.') && !seenPoint && !seenExp) {
            flush();
            sec.thousands += commasPending;
            commasPending = 0;
            seenPoint = true;
            NumToken t;
            t.kind = NumToken::Point;
            sec.tokens.push_back(std::move(t));
        } else if (c == QLatin1Char(',') && !seenExp) {
            // Grouping or scaling in the integer part; elsewhere it has no effect.
            if (!seenPoint && sec.intPlaces > 0)
                ++commasPending;
        } else if (c == QLatin1Char('%')) {
            lit += c;
            ++sec.percent;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !seenExp && sec.hasDigits && i + 1 < n
                   && (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'))) {
            flush();
            if (!seenPoint)
                sec.thousands += commasPending;
            commasPending = 0;
            NumToken t;
            t.kind = NumToken::Exponent;
            t.placeholder = char(c.unicode());
            t.expPlus = s[i + 1] == QLatin1Char('+');
            sec.tokens.push_back(std::move(t));
            seenExp = true;
            inExpDigits = true;
            sec.scientific = true;
            ++i;
        } else {
            lit += c;
        }
    }
    flush();
    if (!seenPoint && !seenExp)
        sec.thousands += commasPending;
    if (sec.scientific)
        sec.grouping = false;
    return sec;
}

void renderNumber(TextOut& out, const NumSection& sec, double a, bool autoMinus)
{
    const LocaleSymbols& loc = localeSymbols();
    if (!sec.hasDigits) {
        for (const NumToken& t : sec.tokens)
            if (t.kind == NumToken::Literal)
                out.add(t.text);
        return;
    }
    double x = a;
    for (int i = 0; i < sec.percent; ++i)
        x *= 100.0;
    for (int i = 0; i < sec.thousands; ++i)
        x /= 1000.0;

    detail::DecimalDigits d = detail::toDigits15(x);
    int exponent = 0;
    if (sec.scientific) {
        if (!d.isZero()) {
            exponent = d.point - sec.intPlaces;
            d.point = sec.intPlaces;
            detail::roundToDecimals(d, sec.fracPlaces);
            if (d.point > sec.intPlaces) { // 9.99 became 10.0
                exponent += d.point - sec.intPlaces;
                d.point = sec.intPlaces;
            }
        }
    } else {
        detail::roundToDecimals(d, sec.fracPlaces);
    }
    // A negative value keeps its sign even when it rounds to zero ("-0.0").
    if (autoMinus)
        out.add('-');

    const int intLen = d.isZero() ? 0 : std::max(d.point, 0);
    const int needed = std::max(sec.forcedFrac, d.decimalsUsed());
    auto emitDigit = [&](int q) { // q: position left of the point, 0 = units
        out.add(d.at(-q - 1));
        if (sec.grouping && q > 0 && q % 3 == 0)
            out.add(loc.group);
    };
    int intIdx = 0, fracIdx = 0;
    for (const NumToken& t : sec.tokens) {
        switch (t.kind) {
        case NumToken::Literal:
            out.add(t.text);
            break;
        case NumToken::IntDigit: {
            const int p = sec.intPlaces - 1 - intIdx;
            if (intIdx == 0) {
                // Digits beyond the placeholders all go to the leftmost one.
                for (int q = intLen - 1; q > p; --q)
                    emitDigit(q);
            }
            if (p < intLen || t.placeholder == '0')
                emitDigit(p);
            ++intIdx;
            break;
        }
        case NumToken::Point:
            out.add(loc.decimal);
            break;
        case NumToken::FracDigit:
            if (fracIdx < needed)
                out.add(d.at(fracIdx));
            ++fracIdx;
            break;
        case NumToken::Exponent: {
            out.add(t.placeholder);
            if (exponent < 0)
                out.add('-');
            else if (t.expPlus)
                out.add('+');
            const int e = std::abs(exponent);
            int width = 1;
            for (int v = e; v >= 10; v /= 10)
                ++width;
            for (int i = width; i < sec.expMinDigits; ++i)
                out.add('0');
            out.addInt(e);
            break;
        }
        }
    }
}

// ---------------------------------------------------------------- dates

struct DateToken {
    enum Kind : std::uint8_t {
        Literal, DateSep, TimeSep,
        Day, Day2, DayAbbr, DayName, ShortDate, LongDate, Weekday, Week,
        Month, Month2, MonthAbbr, MonthName, Quarter, DayOfYear, Year2, Year4,
        Hour, Hour2, Minute, Minute2, Second, Second2, LongTime, General, AmPm
    };
    Kind kind = Literal;
    QString text;  // literal text; AM designator (empty: the locale's)
    QString text2; // PM designator
};

struct DateSection {
    std::vector<DateToken> tokens;
    bool twelveHour = false;
};

int runLength(const QString& s, int i)
{
    const QChar c = s[i].toLower();
    int j = i;
    while (j < s.size() && s[j].toLower() == c)
        ++j;
    return j - i;
}

bool startsWithCI(const QString& s, int i, QLatin1String what)
{
    return QStringView(s).mid(i).startsWith(what, Qt::CaseInsensitive);
}

// Length of an AM/PM token at i (0 when there is none).
int ampmLength(const QString& s, int i)
{
    if (startsWithCI(s, i, QLatin1String("am/pm")))
        return 5;
    if (startsWithCI(s, i, QLatin1String("ampm")))
        return 4;
    if (startsWithCI(s, i, QLatin1String("a/p")))
        return 3;
    return 0;
}

bool isDateLetter(QChar c)
{
    switch (c.toLower().unicode()) {
    case 'd': case 'w': case 'm': case 'q': case 'y': case 'h': case 'n': case 's': case 'c':
        return true;
    default:
        return false;
    }
}

DateSection parseDateSection(const QString& s)
{
    DateSection sec;
    QString lit;
    auto flush = [&] { flushLiteral(lit, sec.tokens); };
    auto push = [&](DateToken::Kind k) {
        flush();
        DateToken t;
        t.kind = k;
        sec.tokens.push_back(std::move(t));
    };
    const int n = s.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        const char lc = char(c.toLower().unicode() < 128 ? c.toLower().unicode() : 0);
        if (c == QLatin1Char('"')) {
            const int end = s.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? n : end;
            lit += s.mid(i + 1, stop - i - 1);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 < n)
                lit += s[++i];
            continue;
        }
        if (c == QLatin1Char('/')) {
            push(DateToken::DateSep);
            continue;
        }
        if (c == QLatin1Char(':')) {
            push(DateToken::TimeSep);
            continue;
        }
        if (lc == 'a') {
            const int len = ampmLength(s, i);
            if (len) {
                flush();
                DateToken t;
                t.kind = DateToken::AmPm;
                if (len == 5) {
                    t.text = s.mid(i, 2);
                    t.text2 = s.mid(i + 3, 2);
                } else if (len == 3) {
                    t.text = s.mid(i, 1);
                    t.text2 = s.mid(i + 2, 1);
                } // AMPM: the locale's designators
                sec.tokens.push_back(std::move(t));
                sec.twelveHour = true;
                i += len - 1;
                continue;
            }
            lit += c;
            continue;
        }
        const int run = (lc != 0) ? runLength(s, i) : 1;
        int take = 1;
        switch (lc) {
        case 'd':
            take = std::min(run, 6);
            push(take == 1 ? DateToken::Day : take == 2 ? DateToken::Day2 : take == 3 ? DateToken::DayAbbr
                 : take == 4 ? DateToken::DayName : take == 5 ? DateToken::ShortDate : DateToken::LongDate);
            break;
        case 'w':
            take = std::min(run, 2);
            push(take == 1 ? DateToken::Weekday : DateToken::Week);
            break;
        case 'm':
            take = std::min(run, 4);
            push(take == 1 ? DateToken::Month : take == 2 ? DateToken::Month2 : take == 3 ? DateToken::MonthAbbr
                 : DateToken::MonthName);
            break;
        case 'q':
            push(DateToken::Quarter);
            break;
        case 'y':
            take = run >= 4 ? 4 : run >= 2 ? 2 : 1;
            push(take == 1 ? DateToken::DayOfYear : take == 2 ? DateToken::Year2 : DateToken::Year4);
            break;
        case 'h':
            take = std::min(run, 2);
            push(take == 1 ? DateToken::Hour : DateToken::Hour2);
            break;
        case 'n':
            take = std::min(run, 2);
            push(take == 1 ? DateToken::Minute : DateToken::Minute2);
            break;
        case 's':
            take = std::min(run, 2);
            push(take == 1 ? DateToken::Second : DateToken::Second2);
            break;
        case 'c':
            push(DateToken::General);
            break;
        case 't':
            if (run >= 5) {
                take = 5;
                push(DateToken::LongTime);
            } else {
                take = run;
                lit += s.mid(i, run);
            }
            break;
        default:
            lit += c;
            break;
        }
        i += take - 1;
    }
    flush();

    // m and mm next to hours or seconds are minutes.
    auto isField = [](const DateToken& t) {
        return t.kind != DateToken::Literal && t.kind != DateToken::DateSep && t.kind != DateToken::TimeSep;
    };
    const int count = int(sec.tokens.size());
    for (int i = 0; i < count; ++i) {
        DateToken& t = sec.tokens[i];
        if (t.kind != DateToken::Month && t.kind != DateToken::Month2)
            continue;
        bool minutes = false;
        for (int j = i - 1; j >= 0; --j) {
            if (isField(sec.tokens[j])) {
                minutes = sec.tokens[j].kind == DateToken::Hour || sec.tokens[j].kind == DateToken::Hour2;
                break;
            }
        }
        if (!minutes) {
            for (int j = i + 1; j < count; ++j) {
                if (isField(sec.tokens[j])) {
                    minutes = sec.tokens[j].kind == DateToken::Second || sec.tokens[j].kind == DateToken::Second2;
                    break;
                }
            }
        }
        if (minutes)
            t.kind = t.kind == DateToken::Month ? DateToken::Minute : DateToken::Minute2;
    }
    return sec;
}

// Whether any position of the pattern outside quoted text and escaped characters
// satisfies the test.
template <class Test>
bool anyOutsideLiterals(const QString& s, Test&& test)
{
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('"')) {
            const int end = s.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                return false;
            i = end;
        } else if (c == QLatin1Char('\\')) {
            ++i;
        } else if (test(i)) {
            return true;
        }
    }
    return false;
}

// Whether a pattern without digit placeholders holds a date or time field.
bool hasDateField(const QString& s)
{
    return anyOutsideLiterals(s, [&](int i) {
        const QChar c = s[i];
        return isDateLetter(c) || ampmLength(s, i) > 0 || (c.toLower() == QLatin1Char('t') && runLength(s, i) >= 5);
    });
}

bool hasDigitPlaceholder(const QString& s)
{
    return anyOutsideLiterals(s, [&](int i) { return isDigitPlaceholder(s[i]); });
}

// ---------------------------------------------------------------- text

struct TextToken {
    bool placeholder = false; // @ or &; otherwise literal text
    bool blankWhenEmpty = false; // @ shows a blank where no character falls, & nothing
    QString text;
};

struct TextSection {
    std::vector<TextToken> tokens;
    int placeholders = 0;
    int letterCase = 0;          // -1 lower (<), +1 upper (>), 0 as it stands; the last one counts
    bool leftToRight = false;    // !: characters fill the placeholders from the first one
};

bool isTextPlaceholder(QChar c)
{
    return c == QLatin1Char('@') || c == QLatin1Char('&');
}

// A text pattern has a character placeholder, or forces a letter case without any
// number or date field (so "<" and ">" stay literal text in number and date patterns).
bool isTextPattern(const QString& s)
{
    if (anyOutsideLiterals(s, [&](int i) { return isTextPlaceholder(s[i]); }))
        return true;
    return anyOutsideLiterals(s, [&](int i) { return s[i] == QLatin1Char('<') || s[i] == QLatin1Char('>'); })
        && !hasDigitPlaceholder(s) && !hasDateField(s);
}

TextSection parseTextSection(const QString& s)
{
    TextSection sec;
    QString lit;
    auto flush = [&] { flushLiteral(lit, sec.tokens); };
    const int n = s.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('"')) {
            const int end = s.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? n : end;
            lit += s.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < n)
                lit += s[++i];
        } else if (isTextPlaceholder(c)) {
            flush();
            TextToken t;
            t.placeholder = true;
            t.blankWhenEmpty = c == QLatin1Char('@');
            sec.tokens.push_back(std::move(t));
            ++sec.placeholders;
        } else if (c == QLatin1Char('<')) {
            sec.letterCase = -1;
        } else if (c == QLatin1Char('>')) {
            sec.letterCase = 1;
        } else if (c == QLatin1Char('!')) {
            sec.leftToRight = true;
        } else {
            lit += c;
        }
    }
    flush();
    return sec;
}

// The value's characters go into the placeholders in order. With fewer characters
// than placeholders, the placeholders left without one are the first ones (filled
// from the right) or, with !, the last ones; an empty @ shows a blank and an empty &
// nothing. Characters beyond the placeholders follow at the end.
void renderText(TextOut& out, const TextSection& sec, const QString& value)
{
    const QString v = sec.letterCase < 0 ? value.toLower() : sec.letterCase > 0 ? value.toUpper() : value;
    const int length = int(v.size());
    int empty = sec.leftToRight ? 0 : std::max(sec.placeholders - length, 0);
    int next = 0;
    for (const TextToken& t : sec.tokens) {
        if (!t.placeholder) {
            out.add(t.text);
        } else if (empty > 0 || next >= length) {
            if (empty > 0)
                --empty;
            if (t.blankWhenEmpty)
                out.add(' ');
        } else {
            out.add(v[next++]);
        }
    }
    if (next < length)
        out.add(v.mid(next));
}

void renderDate(TextOut& out, const DateSection& sec, double v)
{
    if (!oleInRange(v))
        throw RuntimeError(err::Overflow);
    const LocaleSymbols& loc = localeSymbols();
    const OleParts p = oleToParts(v, true);
    int year = 0, month = 0, day = 0;
    p.date.getDate(&year, &month, &day);
    auto weekday = [&] { return p.date.dayOfWeek() % 7 + 1; }; // 1 = Sunday
    for (const DateToken& t : sec.tokens) {
        switch (t.kind) {
        case DateToken::Literal: out.add(t.text); break;
        case DateToken::DateSep: out.add(loc.dateSeparator); break;
        case DateToken::TimeSep: out.add(loc.timeSeparator); break;
        case DateToken::Day: out.addInt(day); break;
        case DateToken::Day2: out.add2(day); break;
        case DateToken::DayAbbr: out.add(loc.dayShort[weekday()]); break;
        case DateToken::DayName: out.add(loc.dayLong[weekday()]); break;
        case DateToken::ShortDate: out.add(loc.locale.toString(p.date, loc.shortDateFormat)); break;
        case DateToken::LongDate: out.add(loc.locale.toString(p.date, loc.longDateFormat)); break;
        case DateToken::Weekday: out.addInt(weekday()); break;
        case DateToken::Week: {
            // Weeks start on Sunday; the week of 1 January is week 1.
            const int jan1 = QDate(year, 1, 1).dayOfWeek() % 7; // 0 = Sunday
            out.addInt((p.date.dayOfYear() - 1 + jan1) / 7 + 1);
            break;
        }
        case DateToken::Month: out.addInt(month); break;
        case DateToken::Month2: out.add2(month); break;
        case DateToken::MonthAbbr: out.add(loc.monthShort[month]); break;
        case DateToken::MonthName: out.add(loc.monthLong[month]); break;
        case DateToken::Quarter: out.addInt((month - 1) / 3 + 1); break;
        case DateToken::DayOfYear: out.addInt(p.date.dayOfYear()); break;
        case DateToken::Year2: out.add2(year % 100); break;
        case DateToken::Year4: out.addInt(year); break;
        case DateToken::Hour:
        case DateToken::Hour2: {
            int h = p.hour;
            if (sec.twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            if (t.kind == DateToken::Hour)
                out.addInt(h);
            else
                out.add2(h);
            break;
        }
        case DateToken::Minute: out.addInt(p.minute); break;
        case DateToken::Minute2: out.add2(p.minute); break;
        case DateToken::Second: out.addInt(p.second); break;
        case DateToken::Second2: out.add2(p.second); break;
        case DateToken::LongTime:
            out.add(loc.locale.toString(QTime(p.hour, p.minute, p.second), loc.longTimeFormat));
            break;
        case DateToken::General: out.add(dateTimeText(v)); break;
        case DateToken::AmPm:
            if (t.text.isEmpty())
                out.add(p.hour < 12 ? loc.am : loc.pm);
            else
                out.add(p.hour < 12 ? t.text : t.text2);
            break;
        }
    }
}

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
    std::vector<NumSection> sections;
    DateSection date;
    std::vector<TextSection> text; // a text pattern: for text; for Null and empty text
    QString trueText, falseText;

    QString formatText(const QString& value) const;
    QString formatValue(double v) const;
    QString formatCurrency(double v) const;
};

QString FormatPattern::Impl::formatCurrency(double v) const
{
    const LocaleSymbols& loc = localeSymbols();
    const QString digits = formatNumber(std::fabs(v), 2);
    const bool negative = v < 0 && digits != formatNumber(0.0, 2);
    // The locale places the symbol and the sign: its text of +-1.00 with the digits swapped in.
    QString text = loc.locale.toCurrencyString(negative ? -1.0 : 1.0, QString(), 2);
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
    bool autoMinus = false;
    double a = std::fabs(v);
    if (v < 0) {
        if (n >= 2 && !sections[1].empty)
            sec = &sections[1];
        else
            autoMinus = true;
    } else if (v == 0) {
        if (n >= 3 && !sections[2].empty)
            sec = &sections[2];
    }
    if (sec->empty)
        return doubleToText(v);
    TextOut out;
    renderNumber(out, *sec, a, autoMinus);
    return out.take();
}

FormatPattern::FormatPattern() : FormatPattern(QString()) {}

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

QString FormatPattern::applyText(const QString& text) const
{
    return m_impl->kind == Impl::Kind::Text ? m_impl->formatText(text) : text;
}

QString FormatPattern::applyNull() const
{
    if (m_impl->kind == Impl::Kind::Text)
        return m_impl->text.size() >= 2 ? m_impl->formatText(QString()) : QString();
    if (m_impl->kind == Impl::Kind::Number && m_impl->sections.size() >= 4) {
        TextOut out;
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

QString format(const Variant& value, const QString& pattern)
{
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
        const auto number = parseNumber(value.toString());
        return number ? cachedPattern(pattern).apply(*number) : value.toString();
    }
    default:
        return value.toString(); // raises what the Variant's own conversion raises
    }
}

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
    if (d.negative && !d.isZero())
        out.add('-');
    const int intLen = d.isZero() ? 0 : std::max(d.point, 0);
    if (intLen == 0)
        out.add('0');
    for (int q = intLen - 1; q >= 0; --q) {
        out.add(d.at(-q - 1));
        if (groupDigits && q > 0 && q % 3 == 0)
            out.add(loc.group);
    }
    if (decimals > 0) {
        out.add(loc.decimal);
        for (int j = 0; j < decimals; ++j)
            out.add(d.at(j));
    }
    return out.take();
}

} // namespace platform
