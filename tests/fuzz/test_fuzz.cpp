// Fuzzing of the readers that take outside text: the number and date pattern engine,
// the default number text reader and the property bag's text form. A short fixed campaign runs with the tests;
// scripts/fuzz.sh runs a longer one with any seed.

#include "fuzz/FuzzDriver.h"

#include "platform/Format.h"
#include "platform/PropertyBag.h"
#include "platform/RuntimeError.h"
#include "platform/Str.h"
#include "platform/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr long kDefaultCount = 50000;
constexpr std::uint64_t kDefaultSeed = 20261214;

void expectNoFindings(const fuzz::Target& target)
{
    const fuzz::Campaign campaign = fuzz::campaignFromEnvironment(kDefaultCount, kDefaultSeed);
    const std::vector<fuzz::Finding> findings = fuzz::run(target, campaign);
    for (const fuzz::Finding& f : findings)
        ADD_FAILURE() << target.name << " (seed " << campaign.seed << "): " << fuzz::describe(f);
}

// Values that reach a pattern: ordinary numbers, dates in and out of the calendar,
// values that round to zero, the edges of a double.
double someValue(std::mt19937_64& rng)
{
    static const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, -0.04, 1234.5678, -98765.4321, 1e-300, 1e300, 1.79e308,
                                    -1.79e308, 38045.6463, -657434.0, 2958465.99999999, 3e6, 1e15, 123456789012345678.0,
                                    std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    if (rng() % 3 == 0)
        return std::ldexp(double(std::int64_t(rng())) / 9.2e18, int(rng() % 200) - 100);
    return values[rng() % std::size(values)];
}

fuzz::Target patternEngine()
{
    fuzz::Target t;
    t.name = "pattern engine";
    t.corpus = {"0", "0.0", "#,##0.00", "0.00E+00", "#.0#E-", "0%", "$#,##0;($#,##0);\"zero\";\"null\"", "0,,", "\\#0\" h\"",
                "hh:nn:ss", "dd/mm/yyyy", "mmmm d, yyyy", "ddddd ttttt", "h:mm AM/PM", "hh:mm:ss.fff", "ww q y", "c",
                "General Number", "Currency", "Fixed", "Standard", "Percent", "Scientific", "Yes/No", "True/False", "On/Off",
                "Long Date", "Medium Time", "(@@@) @@@-@@@@", "!&&&&;\"none\"", ">@<@", "(Auto)", ""};
    t.alphabet = QStringLiteral("0#.,%Ee+-;\"\\@&<>!dwmqyhnsctAMPamp/: ");
    t.check = [](const QString& pattern, std::mt19937_64& rng) -> std::string {
        const platform::FormatPattern parsed(pattern);
        for (int i = 0; i < 4; ++i) {
            const double v = someValue(rng);
            QString viaCache, viaPattern;
            bool cacheRefused = false, patternRefused = false;
            try {
                viaCache = platform::format(v, pattern);
            } catch (const platform::RuntimeError&) {
                cacheRefused = true;
            }
            try {
                viaPattern = parsed.apply(v);
            } catch (const platform::RuntimeError&) {
                patternRefused = true;
            }
            // The cached and the parsed pattern agree, refusals included.
            if (cacheRefused != patternRefused || viaCache != viaPattern)
                return "cached and parsed pattern differ for " + std::to_string(v);
            // The text grows with the pattern, never without bound.
            if (viaCache.size() > 64 * (pattern.size() + 16))
                return "text of " + std::to_string(viaCache.size()) + " characters for " + std::to_string(v);
        }
        // Variants and Null take the same road without escaping anything but refusals.
        try {
            (void)platform::format(platform::Variant(QStringLiteral("12.5")), pattern);
            (void)platform::format(platform::Variant(QStringLiteral("abc")), pattern);
            (void)platform::format(platform::Variant::null(), pattern);
            (void)parsed.applyNull();
        } catch (const platform::RuntimeError&) {
        }
        return {};
    };
    return t;
}

fuzz::Target numberReader()
{
    fuzz::Target t;
    t.name = "number text reader";
    t.corpus = {"0", "-1", "+2.5", "1,234.5", "1.5E+10", "1e-300", "2D3", "&HFF", "&O17", "&H7FFFFFFFFFFFFFFF", " 42 ", "- 7", ".5",
                "5.", "1.79769313486232E+308", "4.94065645841247E-324", "123456789012345678901234567890", "1E+400", "abc", ""};
    t.alphabet = QStringLiteral("0123456789.,+-eEdD&HhOo ");
    t.check = [](const QString& text, std::mt19937_64&) -> std::string {
        const std::optional<double> v = platform::parseNumber(text);
        if (!v)
            return {};
        if (!std::isfinite(*v))
            return "a number that is not finite";
        // Blanks around the text change nothing.
        const std::optional<double> padded = platform::parseNumber(QStringLiteral("  ") + text + QStringLiteral(" "));
        if (!padded || (*padded != *v && !(std::isnan(*padded) && std::isnan(*v))))
            return "blanks around the text change its value";
        // The default text of the value reads back as the same text.
        const QString shown = platform::doubleToText(*v);
        const std::optional<double> again = platform::parseNumber(shown);
        if (!again || platform::doubleToText(*again) != shown)
            return "the default text " + shown.toStdString() + " does not read back";
        // The Variant's numeric test agrees with the reader.
        const platform::Variant cell(text);
        if (!cell.isNumeric() || cell.toDouble() != *v)
            return "the Variant disagrees with the reader";
        return {};
    };
    return t;
}

// The bag's text form: whatever a file holds, reading it keeps what it can, and what
// was kept writes a text that reads back to the same bag without a problem.
fuzz::Target bagTextReader()
{
    fuzz::Target t;
    t.name = "property bag text reader";
    const QString header = QStringLiteral("OrvanePropertyBag\t1\n");
    t.corpus = {header + QStringLiteral("Profile0Label\tBSTR\tVolts\\t \\n\n"),
                header + QStringLiteral("NumProfiles\tI2\t3\nX0Min\tR8\t0.1\nX0Max\tR8\t1e308\n"),
                header + QStringLiteral("Y1TicksFontSize\tR4\t8.25\nLegendVisible\tBOOL\t-1\nColor\tI4\t-2147483648\n"),
                header + QStringLiteral("A\tI2\t1\nA\tI2\t2\nB\tR8\tnan\nC\tXX\t1\nD\tBSTR\n"),
                header + QStringLiteral("Key\tBSTR\t\\q\r\nE\tR8\t-0\n"), header, QString()};
    t.alphabet = QStringLiteral("\t\n\r\\IRBOLSTE0123456789.-+e ");
    t.check = [](const QString& input, std::mt19937_64&) -> std::string {
        const platform::PropertyBag bag = platform::PropertyBag::fromText(input.toUtf8());
        const QByteArray text = bag.toText();
        const platform::PropertyBag again = platform::PropertyBag::fromText(text);
        if (!again.problems().empty())
            return "the written text of what was read has problems";
        if (again.toText() != text || again.keys() != bag.keys())
            return "what was read does not read back the same";
        return {};
    };
    return t;
}

} // namespace

TEST(Fuzz, PatternEngine)
{
    expectNoFindings(patternEngine());
}

TEST(Fuzz, NumberTextReader)
{
    expectNoFindings(numberReader());
}

TEST(Fuzz, PropertyBagTextReader)
{
    expectNoFindings(bagTextReader());
}

// The driver itself: the same seed gives the same inputs, and a finding is reported
// with its input.
TEST(Fuzz, DriverIsDeterministicAndReportsFindings)
{
    fuzz::Target t;
    t.name = "probe";
    t.corpus = {"abc", "12"};
    t.alphabet = QStringLiteral("xyz");
    QStringList seen[2];
    for (QStringList& list : seen) {
        t.check = [&](const QString& s, std::mt19937_64&) -> std::string {
            list << s;
            return s.contains(QLatin1Char('x')) ? "x found" : std::string();
        };
        const std::vector<fuzz::Finding> found = fuzz::run(t, {200, 7}, 3);
        ASSERT_EQ(found.size(), 3u);
        EXPECT_TRUE(found[0].input.contains(QLatin1Char('x')));
        EXPECT_NE(fuzz::describe(found[0]).find("x found"), std::string::npos);
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0].mid(0, 2), (QStringList{"abc", "12"}));
}
