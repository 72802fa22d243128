#pragma once
// The pattern language of Format.h in parts: a pattern splits into sections, and a
// section is parsed into tokens by its kind and rendered from them. The kinds live in
// FormatNumber.cpp, FormatDate.cpp and FormatText.cpp; Format.cpp picks the kind of a
// pattern and keeps it parsed.

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <cstdint>
#include <vector>

namespace platform {
namespace formatting {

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

// Splits a pattern at ";" outside quotes and escapes.
std::vector<QString> splitSections(const QString& p);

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

// Quoted text ("...") or an escaped character (\x) at position i of a pattern: how
// many characters of the pattern it takes (0 when there is none at i) and the literal
// text it stands for. A quote left open runs to the end of the pattern; a backslash
// at the end stands for nothing. The one reading of literals that the splitting into
// sections, the tests for fields and the three kinds of section share.
struct PatternLiteral {
    int length = 0;
    QStringView text;
};

inline PatternLiteral literalAt(const QString& s, int i)
{
    const int n = int(s.size());
    if (s[i] == QLatin1Char('"')) {
        const int end = int(s.indexOf(QLatin1Char('"'), i + 1));
        const int stop = end < 0 ? n : end;
        return {(end < 0 ? n : end + 1) - i, QStringView(s).mid(i + 1, stop - i - 1)};
    }
    if (s[i] == QLatin1Char('\\')) {
        const bool escapes = i + 1 < n;
        return {escapes ? 2 : 1, QStringView(s).mid(i + 1, escapes ? 1 : 0)};
    }
    return {};
}

// Whether any position of the pattern outside quoted text and escaped characters
// satisfies the test.
template <class Test>
bool anyOutsideLiterals(const QString& s, Test&& test)
{
    for (int i = 0; i < s.size(); ++i) {
        if (const PatternLiteral literal = literalAt(s, i); literal.length > 0)
            i += literal.length - 1;
        else if (test(i))
            return true;
    }
    return false;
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

NumSection parseNumberSection(const QString& s);
void renderNumber(TextOut& out, const NumSection& sec, double a, bool autoMinus);
bool hasDigitPlaceholder(const QString& s);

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

DateSection parseDateSection(const QString& s);
void renderDate(TextOut& out, const DateSection& sec, double v);
// Whether a pattern without digit placeholders holds a date or time field.
bool hasDateField(const QString& s);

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

// A text pattern has a character placeholder, or forces a letter case without any
// number or date field (so "<" and ">" stay literal text in number and date patterns).
bool isTextPattern(const QString& s);
TextSection parseTextSection(const QString& s);
// The value's characters go into the placeholders in order. With fewer characters
// than placeholders, the placeholders left without one are the first ones (filled
// from the right) or, with !, the last ones; an empty @ shows a blank and an empty &
// nothing. Characters beyond the placeholders follow at the end.
void renderText(TextOut& out, const TextSection& sec, const QString& value);

} // namespace formatting
} // namespace platform
