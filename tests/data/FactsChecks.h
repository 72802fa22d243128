#pragma once
// Facts found another way (while copying, while shifting a window) compared with those
// a separate pass over the same samples finds, bit for bit.

#include "state/SampleFacts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace facts_checks {

inline bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// With `order` false the samples' order was not looked for: `sorted` must be false.
inline void expectSameFacts(const Orvane4_4::ArrayFacts& got, const Orvane4_4::ArrayFacts& want, const char* which,
                            bool order = true)
{
    SCOPED_TRACE(which);
    EXPECT_EQ(got.generation, want.generation);
    EXPECT_EQ(got.data, want.data);
    EXPECT_EQ(got.count, want.count);
    EXPECT_EQ(got.shift, want.shift);
    EXPECT_EQ(got.sorted, order && want.sorted);
    ASSERT_EQ(got.blocks(), want.blocks());
    for (std::size_t b = 0; b < got.blocks(); ++b) {
        EXPECT_TRUE(sameBits(got.lo[b], want.lo[b])) << "block " << b << " lo " << got.lo[b] << " vs " << want.lo[b];
        EXPECT_TRUE(sameBits(got.hi[b], want.hi[b])) << "block " << b << " hi " << got.hi[b] << " vs " << want.hi[b];
        EXPECT_EQ(got.clean[b], want.clean[b]) << "block " << b;
    }
}

} // namespace facts_checks
