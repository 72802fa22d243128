// The property bag on its own: defaults left out, conversions on reading, and the
// text form with its refusals.
#include "platform/PropertyBag.h"
#include "support/ParamName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <bit>
#include <cstdint>
#include <limits>

using platform::PropertyBag;
using platform::Variant;
using platform::VarType;

namespace {
using testsupport::PrintTo;

QByteArray header()
{
    return QByteArrayLiteral("OrvanePropertyBag\t1\n");
}

TEST(PropertyBag, ValueEqualToDefaultIsNotStoredWhateverItsWidth)
{
    PropertyBag bag;
    bag.WriteProperty("Color", Variant(std::int32_t(255)), Variant(std::int32_t(255)));
    // The value and its default differ in type here, a Single against a Long, and in the next line
    // a plain True against a 16-bit -1. They still count as equal, so the comparison goes by value
    // and neither key is stored.
    bag.WriteProperty("Size", Variant(100.0f), Variant(std::int32_t(100)));
    bag.WriteProperty("Flag", Variant(true), Variant::boolean16(-1));
    bag.WriteProperty("Name", Variant("Arial"), Variant("Arial"));
    EXPECT_EQ(bag.count(), 0);

    bag.WriteProperty("B", Variant(std::int16_t(2)), Variant(std::int16_t(1)));
    bag.WriteProperty("A", Variant("x"), Variant(""));
    // Keys come back in the order they were first written, so B stays ahead of A.
    EXPECT_EQ(bag.keys(), (QStringList{"B", "A"}));
    // Writing the default again takes the key out; order of the rest is kept.
    bag.WriteProperty("B", Variant(std::int16_t(1)), Variant(std::int16_t(1)));
    EXPECT_EQ(bag.keys(), QStringList{"A"});
    EXPECT_EQ(bag.ReadProperty("A", Variant("")).toString(), "x");
    // A key that isn't in the bag yields the default handed to the read, without an error.
    EXPECT_EQ(bag.ReadProperty("Missing", Variant(std::int16_t(7))).toInt16(), 7);
}

TEST(PropertyBag, UnstorableTypeIsRefused)
{
    PropertyBag bag;
    try {
        // The date differs from the default 0.0, so the write can't be skipped as a default and
        // has to reach the type check, which raises error 13.
        bag.WriteProperty("D", Variant::date(1.0), Variant(0.0));
        FAIL();
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

// One conversion on reading. The default passed to the read also fixes the type wanted, so asked
// plays both parts.
struct ReadCase {
    const char* name;
    Variant stored;
    Variant asked;
    int error;        // 0 when the read succeeds
    double expected;  // the value read, as a number
};

class ReadConversion : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadConversion, ConvertsToTheAskedType)
{
    const ReadCase& c = GetParam();
    PropertyBag bag;
    // The default is a text that equals none of the stored values, which makes sure the key is
    // kept. The write stands outside the try block: infinity and NaN must be accepted here and
    // refused later, on reading.
    bag.WriteProperty("K", c.stored, Variant("never"));
    try {
        const Variant v = bag.ReadProperty("K", c.asked);
        // A read that should have failed ends the test here. A read that fails when it should
        // succeed lands in the handler, where its number is compared with 0 and doesn't match.
        ASSERT_EQ(c.error, 0) << "read should fail";
        EXPECT_EQ(v.type(), c.asked.type());
        EXPECT_EQ(v.toDouble(), c.expected);
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), c.error);
    }
}

// 70000 is past 32767 and overflows with error 6, while -300 fits. A nonzero value asked for as a
// Boolean reads as -1, whether it was stored as 5 or 2. The Single 0.1f widens to double(0.1f),
// which isn't the same number as 0.1. Text isn't parsed into a number: "12" gives error 13.
INSTANTIATE_TEST_SUITE_P(
    PropertyBag, ReadConversion,
    ::testing::Values(ReadCase{"TextForNumber", Variant("12"), Variant(std::int32_t(0)), 13, 0},
                      ReadCase{"LongBeyond16Bits", Variant(std::int32_t(70000)), Variant(std::int16_t(0)), 6, 0},
                      ReadCase{"LongWithin16Bits", Variant(std::int32_t(-300)), Variant(std::int16_t(0)), 0, -300},
                      ReadCase{"NonZeroBooleanIsTrue", Variant::boolean16(5), Variant(false), 0, -1},
                      ReadCase{"NumberAsBoolean", Variant(std::int32_t(2)), Variant(false), 0, -1},
                      ReadCase{"SingleWidened", Variant(0.1f), Variant(0.0), 0, double(0.1f)},
                      ReadCase{"DoubleBeyondSingle", Variant(1e300), Variant(0.0f), 6, 0},
                      ReadCase{"Infinity", Variant(std::numeric_limits<double>::infinity()), Variant(0.0), 380, 0},
                      ReadCase{"NaN", Variant(std::nan("")), Variant(std::int32_t(0)), 380, 0}),
    testsupport::ParamName());

TEST(PropertyBagText, EveryTypeRoundTripsExactly)
{
    PropertyBag bag;
    const Variant dflt("never");
    // The values sit at awkward places: the lowest 16-bit integer, a sum that needs 17 digits, the
    // smallest positive Double, and a text and a key containing the characters the format itself
    // uses as separators or escapes.
    bag.WriteProperty("I2", Variant(std::int16_t(-32768)), dflt);
    bag.WriteProperty("I4", Variant(std::int32_t(16777215)), dflt);
    bag.WriteProperty("R4", Variant(0.1f), dflt);
    bag.WriteProperty("R8", Variant(0.1 + 0.2), dflt);
    bag.WriteProperty("Tiny", Variant(4.9e-324), dflt);
    bag.WriteProperty("B", Variant(true), dflt);
    bag.WriteProperty("S", Variant(QString::fromUtf8("tab\there\\ \r\nline, é ∑")), dflt);
    bag.WriteProperty("key\twith tab", Variant(""), dflt);

    const QByteArray text = bag.toText();
    EXPECT_TRUE(text.startsWith(header()));
    // The line breaks on both sides pin the whole line. A Single is written with the digits a
    // Single needs, 0.1, and not with those of its widened value.
    EXPECT_TRUE(text.contains("\nR8\tR8\t0.30000000000000004\n"));
    EXPECT_TRUE(text.contains("\nB\tBOOL\t-1\n"));
    EXPECT_TRUE(text.contains("\nR4\tR4\t0.1\n"));

    const PropertyBag back = PropertyBag::fromText(text);
    EXPECT_TRUE(back.problems().empty());
    ASSERT_EQ(back.keys(), bag.keys());
    for (const QString& k : bag.keys()) {
        const Variant a = bag.value(k), b = back.value(k);
        EXPECT_EQ(a.type(), b.type()) << k.toStdString();
        // Numbers are compared by their bits, so a change in the last digit or in the sign of a
        // zero fails, which a plain comparison of Doubles could let through.
        if (a.type() == VarType::String)
            EXPECT_EQ(a.toString(), b.toString());
        else
            EXPECT_TRUE(std::bit_cast<std::uint64_t>(a.rawDouble()) == std::bit_cast<std::uint64_t>(b.rawDouble())
                        && a.rawInt() == b.rawInt())
                << k.toStdString();
    }
}

TEST(PropertyBagText, NumbersIgnoreTheLocale)
{
    // The default locale belongs to the whole process. It is put back before the check so that a
    // failure can't leave German settings to later tests. Under them 1.5 would be written 1,5,
    // which the reader refuses as a number.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    PropertyBag bag;
    bag.WriteProperty("R8", Variant(1.5), Variant(0.0));
    const QByteArray text = bag.toText();
    QLocale::setDefault(before);
    EXPECT_TRUE(text.contains("R8\tR8\t1.5\n"));
}

struct BadLine {
    const char* name;
    QByteArray line;
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, AreReportedWithTheirLineAndTheRestIsRead)
{
    const QByteArray text = header() + "A\tI2\t1\n" + GetParam().line + "\nZ\tBSTR\tlast\n";
    const PropertyBag bag = PropertyBag::fromText(text);
    ASSERT_EQ(bag.problems().size(), 1u);
    EXPECT_EQ(bag.problems()[0].line, 3);
    EXPECT_EQ(bag.ReadProperty("A", Variant(std::int16_t(0))).toInt16(), 1);
    EXPECT_EQ(bag.ReadProperty("Z", Variant("")).toString(), "last");
}

// The duplicate repeats the key A of the surrounding text, whose value must stay 1. 40000 is past
// the 16-bit limit of 32767. In the last case the byte C3 opens a two-byte UTF-8 sequence that 28
// can't continue.
INSTANTIATE_TEST_SUITE_P(
    PropertyBagText, BadLines,
    ::testing::Values(BadLine{"Duplicate", "A\tI2\t2"}, BadLine{"ShortLine", "B\tI2"}, BadLine{"UnknownType", "B\tI8\t1"},
                      BadLine{"BadEscape", "B\tBSTR\ta\\qb"}, BadLine{"TrailingBackslash", "B\tBSTR\tab\\"},
                      BadLine{"I2Beyond16Bits", "B\tI2\t40000"}, BadLine{"TextAsNumber", "B\tR8\t1,5"},
                      BadLine{"NotUtf8", QByteArray("B\tBSTR\t\xC3\x28", 10)}),
    testsupport::ParamName());

TEST(PropertyBagText, DuplicateKeepsTheFirstValueAndUnknownKeysAreKept)
{
    // These lines end in CR LF. The CR has to be dropped along with the line break, or the value
    // of A would not be a number.
    const PropertyBag bag = PropertyBag::fromText(header() + "A\tI2\t1\r\nA\tI2\t2\r\nWhatever\tBOOL\t0\r\n");
    EXPECT_EQ(bag.ReadProperty("A", Variant(std::int16_t(0))).toInt16(), 1);
    EXPECT_TRUE(bag.contains("Whatever"));
    ASSERT_EQ(bag.problems().size(), 1u);
    EXPECT_EQ(bag.problems()[0].line, 3);
}

TEST(PropertyBagText, MissingHeaderAndOversizedTextAreProblems)
{
    EXPECT_EQ(PropertyBag::fromText("A\tI2\t1\n").problems().size(), 1u);
    // An empty text lacks the heading too and is a problem, unlike a bag built without any text,
    // which has none.
    EXPECT_EQ(PropertyBag::fromText("").problems().size(), 1u);
    QByteArray big = header();
    big.resize(PropertyBag::kMaxTextBytes + 1, '\n');
    const PropertyBag bag = PropertyBag::fromText(big);
    ASSERT_EQ(bag.problems().size(), 1u);
    EXPECT_EQ(bag.problems()[0].line, 0);
}

TEST(PropertyBagFile, SavesLoadsAndReportsAMissingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("form.bag");
    PropertyBag bag;
    bag.WriteProperty("Label", Variant("Pressure"), Variant(""));
    bag.saveFile(path);
    const PropertyBag back = PropertyBag::loadFile(path);
    EXPECT_TRUE(back.problems().empty());
    EXPECT_EQ(back.ReadProperty("Label", Variant("")).toString(), "Pressure");

    // Loading doesn't raise: a missing file gives an empty bag whose one problem holds error 53.
    // Saving into a folder that doesn't exist raises error 76 instead, so callers have to handle
    // the two differently.
    const PropertyBag missing = PropertyBag::loadFile(dir.filePath("none.bag"));
    EXPECT_EQ(missing.count(), 0);
    ASSERT_EQ(missing.problems().size(), 1u);
    EXPECT_EQ(missing.problems()[0].error.number(), 53);

    try {
        bag.saveFile(dir.filePath("no/such/folder.bag"));
        FAIL();
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

} // namespace
