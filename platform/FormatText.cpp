/*
 * Recognises text patterns, parses a section into literal and placeholder tokens, and lays a
 * value's characters into them. parseTextSection counts the placeholders as it goes, and
 * renderText relies on that count to know how many stay empty. A parsed section is only read when
 * rendered, so it can serve many values.
 */
#include "platform/FormatSections.h"

#include <algorithm>

// Text patterns: character placeholders, letter case, fill from the left (Format.h).

namespace platform {
namespace formatting {
namespace {

bool isTextPlaceholder(QChar c)
{
    return c == QLatin1Char('@') || c == QLatin1Char('&');
}

} // namespace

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
        if (const PatternLiteral literal = literalAt(s, i); literal.length > 0) {
            lit += literal.text;
            // The loop's own increment steps over the literal's last character.
            i += literal.length - 1;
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

void renderText(TextOut& out, const TextSection& sec, const QString& value)
{
    // The case changes before the characters are counted, as upper case can lengthen text: "ß"
    // becomes "SS" and fills two placeholders.
    const QString v = sec.letterCase < 0 ? value.toLower() : sec.letterCase > 0 ? value.toUpper() : value;
    const int length = int(v.size());
    // For "@@@@" and the value "ab" this is 2: two blanks, then a and b. With "!" it is 0, so a
    // and b come first and the last two run out of characters.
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
    // "@@-" with "abc" gives "ab-c".
    if (next < length)
        out.add(v.mid(next));
}

} // namespace formatting
} // namespace platform
