/*
 * Pins down how doubles become 16- and 32-bit integers: the CInt functions round to the nearest
 * whole number, the Trunc functions drop the fraction, and a result outside the target type raises
 * a RuntimeError.
 */
#include "platform/Convert.h"
#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

TEST(WholeNumbers, RoundHalvesToEvenAndRefuseOverflow)
{
    struct Row { double in; int expected16; };
    const Row rows[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {32767.4, 32767}, {-32768.4, -32768}, {-32768.5, -32768}};
    for (const auto& r : rows)
        EXPECT_EQ(CInt16(r.in), r.expected16) << r.in;

    // The range is checked on the rounded value: 32767.4 gives 32767, but 32767.5 ties to the even
    // 32768 and overflows, while -32768.5 ties to -32768 and fits.
    for (double bad : {32767.5, -32768.6, 1e300, std::nan("")}) {
        try {
            CInt16(bad);
            FAIL() << "no overflow for " << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 6);
            EXPECT_EQ(e.description(), "Overflow");
        }
    }
    EXPECT_EQ(CInt32(2147483647.4), 2147483647);
    EXPECT_THROW(CInt32(2147483647.5), RuntimeError);
    EXPECT_EQ(CInt32(-4.5), -4);
}

TEST(WholeNumbers, TruncationGoesTowardZero)
{
    EXPECT_EQ(TruncInt16(2.9), 2);
    EXPECT_EQ(TruncInt16(-2.9), -2);
    EXPECT_EQ(TruncInt32(-0.999), 0);
    EXPECT_THROW(TruncInt16(32768.0), RuntimeError);
    EXPECT_EQ(CheckedInt16(32767), 32767);
    EXPECT_THROW(CheckedInt16(32768), RuntimeError);
}
