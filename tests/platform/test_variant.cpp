#include "platform/RuntimeError.h"
#include "platform/Variant.h"

#include "support/ScopedPlatform.h"

#include <gtest/gtest.h>

#include <climits>

using namespace platform;
using testsupport::errorNumber;

namespace {

// One value of every kind, as a host may hand them over.
struct Sample {
    const char* name;
    Variant value;
};

std::vector<Sample> samples()
{
    return {
        {"Empty", Variant()},
        {"Null", Variant::null()},
        {"True", Variant(true)},
        {"False", Variant(false)},
        {"Integer -5", Variant(std::int16_t(-5))},
        {"Long 100000", Variant(std::int32_t(100000))},
        {"Single 0.1", Variant(0.1f)},
        {"Double 0.1+0.2", Variant(0.1 + 0.2)},
        {"Date", Variant::date(45356.5)},
        {"String number", Variant(" -1,234.5E+1 ")},
        {"String hex", Variant("&HFF")},
        {"String text", Variant("12abc")},
        {"String empty", Variant("")},
        {"Error", Variant::error(2015)},
        {"Object", Variant(std::make_shared<QObject>())},
        {"Array", Variant(VariantArray(1, 2))},
    };
}

} // namespace

TEST(Variant, NumericTestAndConversionToDoubleCoverEveryKind)
{
    struct Expect {
        bool numeric;
        double value;  // when the conversion succeeds
        int error;     // the failure of toDouble, 0 for none
    };
    const Expect expected[] = {
        {true, 0.0, 0},          // Empty
        {false, 0, 94},          // Null
        {true, -1.0, 0},         // True
        {true, 0.0, 0},          // False
        {true, -5.0, 0},         // Integer
        {true, 100000.0, 0},     // Long
        {true, double(0.1f), 0}, // Single
        {true, 0.1 + 0.2, 0},    // Double
        {false, 45356.5, 0},     // a Date converts, but is not numeric
        {true, -12345.0, 0},     // numeric text with grouping and exponent
        {true, 255.0, 0},        // &H form
        {false, 0, 13},          // text that is not a number
        {false, 0, 13},          // empty text
        {false, 0, 13},          // Error
        {false, 0, 13},          // Object
        {false, 0, 13},          // Array
    };
    const auto all = samples();
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& s = all[i];
        const auto& e = expected[i];
        EXPECT_EQ(s.value.isNumeric(), e.numeric) << s.name;
        double got = 0;
        EXPECT_EQ(errorNumber([&] { got = s.value.toDouble(); }), e.error) << s.name;
        if (e.error == 0) {
            EXPECT_EQ(got, e.value) << s.name;
        }
    }
}

TEST(Variant, TextOfEveryKind)
{
    struct Expect {
        const char* text;
        int error;
    };
    const Expect expected[] = {
        {"", 0},          // Empty
        {nullptr, 94},    // Null
        {"True", 0},
        {"False", 0},
        {"-5", 0},
        {"100000", 0},
        {"0.1", 0},       // a Single is written with 7 digits, not as the double 0.100000001
        {"0.3", 0},       // 15 digits hide the binary error of 0.1 + 0.2
        {"3/5/24 12:00:00 PM", 0}, // Date: the default date-time text
        {" -1,234.5E+1 ", 0}, // text stays as it is
        {"&HFF", 0},
        {"12abc", 0},
        {"", 0},
        {"Error 2015", 0},
        {nullptr, 13},    // Object
        {nullptr, 13},    // Array
    };
    const auto all = samples();
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        QString got;
        EXPECT_EQ(errorNumber([&] { got = all[i].value.toString(); }), expected[i].error) << all[i].name;
        if (expected[i].text) {
            EXPECT_EQ(got, QString::fromUtf8(expected[i].text)) << all[i].name;
        }
    }
}

TEST(Variant, SingleTextUsesSevenDigits)
{
    const struct {
        float in;
        const char* text;
    } rows[] = {
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.3333333f, "0.3333333"},
        {-2.5e-5f, "-2.5E-05"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Variant(r.in).toString(), r.text) << r.in;
}

TEST(Variant, WholeNumberAndBooleanConversions)
{
    // Rounding halves to even, overflow is error 6.
    EXPECT_EQ(Variant(2.5).toInt16(), 2);
    EXPECT_EQ(Variant("3.5").toInt16(), 4);
    EXPECT_EQ(errorNumber([] { Variant(std::int32_t(40000)).toInt16(); }), err::Overflow);
    EXPECT_EQ(errorNumber([] { Variant(3e9).toInt32(); }), err::Overflow);
    EXPECT_EQ(errorNumber([] { Variant("x").toInt32(); }), err::TypeMismatch);

    // The 16-bit Boolean: a Boolean keeps the value it was stored with; anything
    // else is -1 when non-zero, however large.
    const struct {
        const char* name;
        Variant in;
        std::int16_t out;
    } rows[] = {
        {"Boolean stored as 1", Variant::boolean16(1), 1},
        {"True", Variant(true), -1},
        {"Integer 1", Variant(std::int16_t(1)), -1},
        {"Long 100000", Variant(std::int32_t(100000)), -1},
        {"Long 65536", Variant(std::int32_t(65536)), -1},
        {"Double 0.0", Variant(0.0), 0},
        {"Double 1e300", Variant(1e300), -1},
        {"Empty", Variant(), 0},
        {"text True", Variant(" true "), -1},
        {"text False", Variant("FALSE"), 0},
        {"numeric text", Variant("2"), -1},
    };
    for (const auto& r : rows) {
        std::int16_t got = 0;
        EXPECT_EQ(errorNumber([&] { got = r.in.toBool16(); }), 0) << r.name;
        EXPECT_EQ(got, r.out) << r.name;
    }
    EXPECT_EQ(errorNumber([] { Variant::null().toBool16(); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorNumber([] { Variant("maybe").toBool(); }), err::TypeMismatch);
}

TEST(Variant, ObjectsAndArraysAreOnlyTakenFromTheirOwnKind)
{
    auto obj = std::make_shared<QObject>();
    EXPECT_EQ(Variant(obj).toObject(), obj);
    EXPECT_EQ(Variant(std::shared_ptr<QObject>()).toObject(), nullptr); // Nothing
    EXPECT_EQ(errorNumber([] { Variant(1.0).toObject(); }), err::ObjectRequired);
    EXPECT_EQ(errorNumber([] { Variant(1.0).toArray(); }), err::TypeMismatch);
}

TEST(VariantArray, OneDimensionIsReadByAbsoluteIndexWithinItsBounds)
{
    VariantArray a(-2, 2);
    EXPECT_EQ(a.dims(), 1);
    EXPECT_EQ(a.lbound(), -2);
    EXPECT_EQ(a.ubound(), 2);
    EXPECT_EQ(a.count(), 5);
    for (int i = -2; i <= 2; ++i)
        a.at(i) = Variant(double(i * 10));
    for (int i = -2; i <= 2; ++i)
        EXPECT_EQ(a.at(i).toDouble(), i * 10.0);
    EXPECT_TRUE(VariantArray(3, 3).at(3).isEmpty()); // new cells are Empty

    for (int bad : {-3, 3, INT_MIN, INT_MAX}) {
        try {
            a.at(bad);
            FAIL() << "index " << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 9);
            EXPECT_EQ(e.description(), "Subscript out of range");
        }
    }
    EXPECT_EQ(errorNumber([&] { a.at(0, 0); }), 9); // two indexes on one dimension
    EXPECT_EQ(errorNumber([&] { a.lbound(2); }), 9);
    EXPECT_EQ(errorNumber([&] { a.ubound(0); }), 9);
}

TEST(VariantArray, TwoDimensionsKeepEveryCellApart)
{
    // Rows 1..3 and columns 0..3: a wrong stride would make cells share storage.
    VariantArray a(1, 3, 0, 3);
    EXPECT_EQ(a.dims(), 2);
    EXPECT_EQ(a.lbound(1), 1);
    EXPECT_EQ(a.ubound(1), 3);
    EXPECT_EQ(a.lbound(2), 0);
    EXPECT_EQ(a.ubound(2), 3);
    EXPECT_EQ(a.count(1), 3);
    EXPECT_EQ(a.count(2), 4);
    for (int i = 1; i <= 3; ++i)
        for (int j = 0; j <= 3; ++j)
            a.at(i, j) = Variant(std::int32_t(i * 100 + j));
    for (int i = 1; i <= 3; ++i)
        for (int j = 0; j <= 3; ++j)
            EXPECT_EQ(a.at(i, j).toInt32(), i * 100 + j) << i << "," << j;

    const struct {
        int i, j;
    } outside[] = {{0, 0}, {4, 0}, {1, -1}, {1, 4}, {3, 4}};
    for (const auto& o : outside)
        EXPECT_EQ(errorNumber([&] { a.at(o.i, o.j); }), 9) << o.i << "," << o.j;
    EXPECT_EQ(errorNumber([&] { a.at(1); }), 9); // one index on two dimensions
}

TEST(VariantArray, EmptyAndDegenerateBounds)
{
    VariantArray none;
    EXPECT_EQ(none.dims(), 0);
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(errorNumber([&] { none.lbound(); }), 9);
    EXPECT_EQ(errorNumber([&] { none.at(0); }), 9);

    VariantArray inverted(5, 4); // upper below lower: no elements
    EXPECT_EQ(inverted.count(), 0);
    EXPECT_EQ(errorNumber([&] { inverted.at(5); }), 9);

    // A span no int can count is refused instead of wrapping to a bogus size.
    EXPECT_EQ(errorNumber([] { VariantArray(INT_MIN, INT_MAX); }), err::OutOfMemory);
}

TEST(VariantArray, ResizeKeepsTheValuesWhoseIndexesRemain)
{
    VariantArray a(1, 4);
    for (int i = 1; i <= 4; ++i)
        a.at(i) = Variant(std::int32_t(i));
    a.resize1(3, 6);
    EXPECT_EQ(a.lbound(), 3);
    EXPECT_EQ(a.ubound(), 6);
    EXPECT_EQ(a.at(3).toInt32(), 3);
    EXPECT_EQ(a.at(4).toInt32(), 4);
    EXPECT_TRUE(a.at(5).isEmpty());
    EXPECT_EQ(errorNumber([&] { a.at(1); }), 9);
}
