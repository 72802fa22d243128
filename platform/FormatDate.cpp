// The date and time kind of the pattern language (Format.h): a section is parsed once
// into tokens (parseDateSection), and each value is rendered from them (renderDate).
//
// A field is a run of one letter, in either case: "d" to "dddddd" for the day, its
// names and the locale's short and long dates, "w" and "ww" for the weekday and the
// week, "m" to "mmmm" for the month, "q" for the quarter, "y", "yy" and "yyyy" for the
// day of the year and the year, "h", "n" and "s" (one or two) for hours, minutes and
// seconds, "ttttt" for the locale's long time and "c" for the general date and time.
// A run longer than its longest field starts the next field with what is left
// ("yyy" is "yy" then "y"). "/" and ":" stand for the locale's date and time
// separators. "AM/PM", "A/P" and "AMPM" print the half of the day and make the hours
// count to twelve. Every other character, and whatever the literal scanner
// (literalAt) quotes or escapes, is printed as it stands.
#include "platform/FormatSections.h"

#include "platform/Clock.h"
#include "platform/LocaleSymbols.h"
#include "platform/OleDate.h"
#include "platform/RuntimeError.h"

#include <QDate>
#include <QTime>

#include <algorithm>

namespace platform {
namespace formatting {
namespace {

// How many characters from i repeat the letter at i, in either case: a field's
// letters may be mixed in case ("Dd" is "dd").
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

// Length of an AM/PM token at i (0 when there is none). The longest form is tried
// first, so that "AM/PM" is not read as "A/P" followed by literal text.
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

// The letters that start a field on their own (hasDateField); "t" needs a run of five
// and "a" an AM/PM token, so the caller looks at those itself.
bool isDateLetter(QChar c)
{
    switch (c.toLower().unicode()) {
    case 'd': case 'w': case 'm': case 'q': case 'y': case 'h': case 'n': case 's': case 'c':
        return true;
    default:
        return false;
    }
}

} // namespace

// Reads a section from left to right into tokens: literal text gathers in `lit`
// until a field or a separator ends it, so that adjacent literal characters make one
// token. Minutes are sorted out afterwards, since "m" can be told from a month only
// by the fields around it.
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
        // The field letter in lower case; 0 for a character outside ASCII, which can
        // only be literal.
        const char lc = char(c.toLower().unicode() < 128 ? c.toLower().unicode() : 0);
        // Quoted text and escaped characters are literal whatever they hold.
        if (const PatternLiteral literal = literalAt(s, i); literal.length > 0) {
            lit += literal.text;
            i += literal.length - 1;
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
                // "AM/PM" and "A/P" print the pattern's own letters, in the case the
                // pattern writes them: text for the morning, text2 for the afternoon.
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
            lit += c; // an "a" that starts no AM/PM token
            continue;
        }
        // A field takes as many letters of its run as its longest form has (`take`);
        // the loop goes on after them, so the rest of the run starts another field.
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
            // There is no three-letter year: "yyy" is a two-digit year and a day of the year.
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
            // Only "ttttt" is a field; shorter runs of "t" are text.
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

    // "m" and "mm" are minutes where the nearest field before them is an hour or the
    // nearest field after them a second ("h:mm", "mm:ss"); separators and literal
    // text between do not count. "mmm" and "mmmm" are always months.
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

// Whether a pattern holds any date or time field outside its literal text: Format.cpp
// asks it to choose the date kind for a pattern.
bool hasDateField(const QString& s)
{
    return anyOutsideLiterals(s, [&](int i) {
        const QChar c = s[i];
        return isDateLetter(c) || ampmLength(s, i) > 0 || (c.toLower() == QLatin1Char('t') && runLength(s, i) >= 5);
    });
}

// Prints the date and time of v (a day number with the time as its fraction, as
// OleDate.h counts them) by the section's tokens. A value outside the dates that
// can be represented is an overflow (error 6), as for any conversion to a date.
// Names, separators and the locale's own formats come from the default locale.
void renderDate(TextOut& out, const DateSection& sec, double v)
{
    if (!oleInRange(v))
        throw RuntimeError(err::Overflow);
    const LocaleSymbols& loc = localeSymbols();
    // The time rounded to the second, as the fields print it.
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

} // namespace formatting
} // namespace platform
