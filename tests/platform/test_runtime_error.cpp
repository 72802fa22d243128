/*
 * Checks how failures are described and contained. RuntimeError looks up a description by number
 * unless the caller supplies one, and tryStep runs a callable, hands whatever it throws to the
 * handler as a RuntimeError and returns false, so a sequence of steps can continue. The handler
 * here fills two lists in step, so one index means the same failure in both.
 */
#include "platform/RuntimeError.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

using namespace platform;

TEST(RuntimeError, NumbersCarryTheRuntimeDescriptions)
{
    const struct {
        int number;
        const char* text;
    } rows[] = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {53, "File not found"},
        {57, "Device I/O error"},
        {70, "Permission denied"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {94, "Invalid use of Null"},
        {380, "Invalid property value"},
        {12345, "Application-defined or object-defined error"},
    };
    // A number with no description of its own, such as 12345, falls back to the general
    // application-defined text.
    for (const auto& r : rows) {
        const RuntimeError e(r.number);
        EXPECT_EQ(e.number(), r.number);
        EXPECT_EQ(e.description(), QString::fromUtf8(r.text)) << r.number;
    }
    const RuntimeError custom(-2147217900, QStringLiteral("Provider failure"));
    EXPECT_EQ(custom.description(), "Provider failure");
    EXPECT_STREQ(custom.what(), "-2147217900 Provider failure");
}

TEST(RuntimeError, TryStepReportsAFailureAndLetsTheCallerGoOn)
{
    QList<int> reported;
    QStringList descriptions;
    const auto onFailure = [&](const RuntimeError& e) {
        reported << e.number();
        descriptions << e.description();
    };

    int ran = 0;
    EXPECT_TRUE(tryStep([&] { ++ran; }, onFailure));
    EXPECT_FALSE(tryStep([] { throw RuntimeError(err::DivisionByZero); }, onFailure));
    // Foreign exceptions get a number too: bad_alloc becomes 7, runtime_error becomes 5 but keeps
    // its own message, and a thrown int becomes 5 with the standard description.
    EXPECT_FALSE(tryStep([] { throw std::bad_alloc(); }, onFailure));
    EXPECT_FALSE(tryStep([] { throw std::runtime_error("disk on fire"); }, onFailure));
    EXPECT_FALSE(tryStep([] { throw 42; }, onFailure));
    EXPECT_TRUE(tryStep([&] { ++ran; }, onFailure)); // the next step still runs

    EXPECT_EQ(ran, 2);
    // Four entries for six steps: the two that succeed never reach the handler.
    EXPECT_EQ(reported, (QList<int>{11, 7, 5, 5}));
    EXPECT_EQ(descriptions[0], "Division by zero");
    EXPECT_EQ(descriptions[1], "Out of memory");
    EXPECT_EQ(descriptions[2], "disk on fire");
    EXPECT_EQ(descriptions[3], "Invalid procedure call or argument");
}
