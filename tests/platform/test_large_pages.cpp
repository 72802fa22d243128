// Memory for large arrays: aligned as asked, on a large page's boundary from a large
// page up, and vectors given room without losing what they hold.

#include "platform/LargePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace large_pages {

using platform::kLargePage;

struct Allocation {
    std::size_t bytes, alignment, wantAligned;
};

TEST(LargePages, AllocationsAreAlignedAsAskedAndToALargePageFromOneUp)
{
    const Allocation cases[] = {
        {64, 64, 64},
        {7232 * 100, 64, 64},
        {kLargePage - 64, 64, 64},
        {kLargePage, 64, kLargePage},
        {7232 * 1000, 64, kLargePage}, // a layer of 1800 x 1000 pixels
        {3 * kLargePage + 1, 4096, kLargePage},
    };
    for (const Allocation& c : cases) {
        void* p = platform::allocateLargePaged(c.bytes, c.alignment);
        ASSERT_NE(p, nullptr) << c.bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.wantAligned, 0u) << c.bytes;
        // All of it is there to write.
        std::memset(p, 0x5a, c.bytes);
        EXPECT_EQ(static_cast<unsigned char*>(p)[c.bytes - 1], 0x5a);
        std::free(p);
    }
}

TEST(LargePages, ReservingKeepsTheValuesAndLeavesRoomyVectorsAlone)
{
    const std::size_t large = 3 * kLargePage / sizeof(double);
    for (const std::size_t n : {std::size_t(10), large}) {
        std::vector<double> v = {1.5, -2.0, 3.25};
        platform::reserveLargePaged(v, n);
        EXPECT_GE(v.capacity(), n);
        EXPECT_EQ(v, (std::vector<double>{1.5, -2.0, 3.25}));
        v.resize(n, 7.0);
        EXPECT_EQ(v[n - 1], 7.0);
        // Room enough already: the same buffer.
        const double* at = v.data();
        platform::reserveLargePaged(v, n / 2);
        EXPECT_EQ(v.data(), at);
    }
}

} // namespace large_pages
