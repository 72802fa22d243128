/*
 * Parses one number section into a list of tokens plus counts that hold for the whole section,
 * then writes values through them. Parsing settles what each comma and percent sign does.
 * Rendering first scales the value, takes its digits and rounds them, and then walks the tokens
 * from left to right, filling the placeholders from that one digit string. The counts of integer
 * and fraction places must match the tokens, because each digit's position is worked out from
 * them. Literals keep their place among the digits: 5551234 with "000-0000" gives "555-1234".
 */
#include "platform/FormatSections.h"

#include "platform/DecimalDigits.h"
#include "platform/LocaleSymbols.h"

#include <cmath>
#include <cstdlib>

// Number patterns: digit placeholders, point, grouping and scaling commas, percent,
// exponents (Format.h).

namespace platform {
namespace formatting {
namespace {

bool isDigitPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

} // namespace

// What a comma means depends on what follows it, so commas wait in commasPending: another integer
// placeholder turns them into grouping, while the point, the exponent or the end turns them into
// scaling. "#,##0,," gets grouping and thousands = 2, so 1234567890 becomes 1234.56789 and prints
// as 1235 with one group separator.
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
        // The first other character ends the exponent's digits for good; any 0 or # after it is
        // literal text.
        if (inExpDigits && !isDigitPlaceholder(c))
            inExpDigits = false;
        if (const PatternLiteral literal = literalAt(s, i); literal.length > 0) {
            lit += literal.text;
            i += literal.length - 1;
        } else if (isDigitPlaceholder(c)) {
            if (inExpDigits) {
                // Only 0 adds to the minimum width; # is consumed without effect, since the
                // exponent is printed in full anyway.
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
                // The last 0 forces every place up to it: "0.#0#" gives forcedFrac 2, so 1.5 shows
                // two decimals.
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
            // Printed where it stands as well as counted for scaling; a quoted or escaped % was
            // taken as a literal above and does not scale.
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
    // Without digit placeholders only the text is printed, with no minus sign even when autoMinus
    // is set.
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

    // Digits are taken after scaling, so that rounding applies to the number as shown: 0.256 with
    // "0%" becomes 25.6, then 26.
    detail::DecimalDigits d = detail::toDigits15(x);
    int exponent = 0;
    if (sec.scientific) {
        if (!d.isZero()) {
            // d.point counts the digits before the decimal point; moving it to intPlaces fills the
            // integer placeholders. 1234.5 with "0.00E+00" has point 4, hence exponent 3 and the
            // digits 1.23. Zero keeps exponent 0.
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

    // Zero counts as having no integer digits, so # prints nothing for it.
    const int intLen = d.isZero() ? 0 : std::max(d.point, 0);
    const int needed = std::max(sec.forcedFrac, d.decimalsUsed());
    auto emitDigit = [&](int q) { // q: position left of the point, 0 = units
        out.add(d.at(-q - 1));
        // Padding zeros are grouped too: 5 with "0,000" has a separator after its first zero.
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
            // Printed even when no decimals follow: 5 with "0.#" ends in the separator.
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

// A 0 or # inside quoted or escaped text does not count.
bool hasDigitPlaceholder(const QString& s)
{
    return anyOutsideLiterals(s, [&](int i) { return isDigitPlaceholder(s[i]); });
}

} // namespace formatting
} // namespace platform
