/*
 * Produces test inputs from a seeded generator, feeds them to a target's check and collects what
 * fails. The run loop plays the corpus unchanged first, then asks for mutated strings until the
 * count or the limit on findings is reached. One generator, created from the campaign's seed,
 * serves both the mutations and the check, so each draw shifts the ones after it. Replaying a
 * finding therefore takes the same seed, corpus, alphabet and check, run from the start.
 */
#include "fuzz/FuzzDriver.h"

#include "platform/RuntimeError.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace fuzz {
namespace {

std::size_t pick(std::mt19937_64& rng, std::size_t n)
{
    return n ? std::size_t(rng() % n) : 0;
}

QChar randomChar(const Target& t, std::mt19937_64& rng)
{
    // Mostly the reader's own syntax; now and then any character at all (control
    // characters, NUL, surrogate halves, characters of other scripts).
    if (!t.alphabet.isEmpty() && rng() % 8 != 0)
        return t.alphabet[qsizetype(pick(rng, std::size_t(t.alphabet.size())))];
    // With an alphabet, one character in eight gets here: about one in 16 comes from this table
    // and one in 16 is an arbitrary UTF-16 unit.
    static const char16_t odd[] = {0, 1, 9, 10, 13, 0x7F, 0xA0, 0xB5, 0x2028, 0xD800, 0xDFFF, 0xFEFF, 0x0661, 0xFF10};
    if (rng() % 2)
        return QChar(odd[pick(rng, std::size(odd))]);
    return QChar(char16_t(rng() % 0x10000));
}

} // namespace

Campaign campaignFromEnvironment(long defaultCount, std::uint64_t defaultSeed)
{
    Campaign c{defaultCount, defaultSeed};
    // Negative or non-numeric text gives a count of 0, and the campaign then runs no input at all.
    if (const char* v = std::getenv("FUZZ_COUNT"))
        c.count = std::max(0L, std::atol(v));
    if (const char* v = std::getenv("FUZZ_SEED"))
        c.seed = std::strtoull(v, nullptr, 10);
    return c;
}

QString mutate(const Target& t, std::mt19937_64& rng)
{
    QString s = t.corpus.isEmpty() ? QString() : t.corpus[qsizetype(pick(rng, std::size_t(t.corpus.size())))];
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        // Drawn anew for each edit because the length changes. The range includes the end, so an
        // insert can append, while delete and replace clamp to the last character.
        const std::size_t at = pick(rng, std::size_t(s.size()) + 1);
        switch (rng() % 6) {
        case 0: // insert
            s.insert(qsizetype(at), randomChar(t, rng));
            break;
        case 1: // delete
            if (!s.isEmpty())
                s.remove(qsizetype(std::min(at, std::size_t(s.size()) - 1)), 1);
            break;
        case 2: // replace
            if (!s.isEmpty())
                s[qsizetype(std::min(at, std::size_t(s.size()) - 1))] = randomChar(t, rng);
            break;
        case 3: { // splice with another input
            const QString& other = t.corpus[qsizetype(pick(rng, std::size_t(t.corpus.size())))];
            s = s.left(qsizetype(at)) + other.mid(qsizetype(pick(rng, std::size_t(other.size()) + 1)));
            break;
        }
        case 4: { // repeat a run (long runs of placeholders, separators, digits)
            if (s.isEmpty())
                break;
            const qsizetype from = qsizetype(std::min(at, std::size_t(s.size()) - 1));
            const QString run = s.mid(from, 1 + qsizetype(rng() % 3));
            // The original run stays behind the copies: "abcd" with from 1, run "bc" and 2 repeats
            // becomes "abcbcbcd". One edit adds at most 3 * 40 = 120 characters.
            s.insert(from, run.repeated(1 + int(rng() % 40)));
            break;
        }
        default: // truncate
            s.truncate(qsizetype(at));
            break;
        }
    }
    return s;
}

std::vector<Finding> run(const Target& t, const Campaign& c, std::size_t maxFindings)
{
    std::mt19937_64 rng(c.seed);
    std::vector<Finding> findings;
    for (long i = 0; i < c.count && findings.size() < maxFindings; ++i) {
        const QString input = i < t.corpus.size() ? t.corpus[qsizetype(i)] : mutate(t, rng);
        std::string what;
        try {
            what = t.check(input, rng);
        } catch (const platform::RuntimeError&) {
            // A refusal the platform's callers handle: no finding.
        } catch (const std::exception& e) {
            what = std::string("escaped exception: ") + e.what();
        } catch (...) {
            what = "escaped exception of an unknown type";
        }
        // A platform refusal leaves the text empty, just as a passing check does.
        if (!what.empty())
            findings.push_back({input, what});
    }
    return findings;
}

std::string describe(const Finding& f)
{
    std::string text;
    for (const QChar ch : f.input) {
        const char16_t u = ch.unicode();
        if (u >= 0x20 && u < 0x7F && u != '\\') {
            text += char(u);
        } else {
            // An escape takes six characters and the terminating NUL, which fits in 8.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(u));
            text += buf;
        }
    }
    return "[" + text + "] " + f.what;
}

} // namespace fuzz
