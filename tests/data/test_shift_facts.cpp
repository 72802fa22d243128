// A strip chart's window moving on by k rows: the facts made from what moved are
// those a separate pass over the shifted samples finds, whatever leaves and enters the
// window (a block's extreme, ties, zeros of either sign, unusable samples, a step
// down in X) and wherever the window and its blocks end.

#include "FactsChecks.h"

#include "state/SampleFacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace shift_facts {

using Orvane4_4::ArrayFacts;
using facts_checks::expectSameFacts;
using facts_checks::sameBits;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kNull = 1.79E+308;

struct Stream {
    const char* name;
    bool isX;                  // X: blocks of 2^kXShift and its order looked for
    std::size_t window;        // samples in the window
    double (*at)(long r);      // row r's sample
    bool madeFromWhatMoved;    // every shift leaves the facts fresh (none found again)
};

// Rows past the first window reach the samples that matter below (rows 1000 to 1200).
constexpr long kRowsAppended = 260;

const Stream kStreams[] = {
    {"RisingX", true, 1000, [](long r) { return double(r); }, true},
    // Zeros of both signs in a row: the largest sample of a block ending on 0 is -0.
    {"RisingXThroughSignedZeros", true, 130, [](long r) { return r < 148 ? double(r - 150) : r < 150 ? -0.0 : double(r - 150); }, true},
    {"XInEqualRuns", true, 1000, [](long r) { return double(r / 10); }, true},
    {"XStepsDown", true, 1000, [](long r) { return r == 1030 ? double(r) - 5.5 : double(r); }, false},
    {"XTakesANaN", true, 130, [](long r) { return r == 140 ? kNaN : double(r); }, false},
    {"SmoothY", false, 1000, [](long r) { return std::sin(0.1 * double(r)); }, true},
    // Each block's largest sample at its front: most shifts drop an extreme.
    {"YFallingTeeth", false, 1000, [](long r) { return double(63 - r % 64); }, true},
    {"YTiesAndSignedZeros", false, 130, [](long r) { return r % 5 == 0 ? -0.0 : r % 5 == 1 ? 0.0 : double(r % 3) - 1; }, true},
    // Zeros of both signs as a block's smallest sample, leaving and entering.
    {"YSignedZerosAtTheBottom", false, 1000, [](long r) { return r % 7 == 0 ? -0.0 : r % 7 == 3 ? 0.0 : double(1 + r % 4); }, true},
    {"YUnusableComeAndGo", false, 1000,
     [](long r) { return r == 1003 ? kNaN : r == 1050 ? kNull : r == 1100 ? -kInf : r == 1200 ? kInf : double(r % 11); }, true},
    {"ShortWindow", false, 5, [](long r) { return double((r * 7) % 5); }, true},
};

TEST(ShiftSamples, FactsMadeFromWhatMovedAreThoseOfAPassOverTheWindow)
{
    for (const Stream& st : kStreams) {
        for (const std::size_t k : {1, 2, 63, 64, 100}) {
            if (k > st.window)
                continue;
            SCOPED_TRACE(std::string(st.name) + ", blocks of " + std::to_string(k));
            const int shift = st.isX ? ArrayFacts::kXShift : ArrayFacts::kYShift;
            const std::size_t n = st.window;
            std::vector<double> values(n);
            for (std::size_t i = 0; i < n; ++i)
                values[i] = st.at(long(i));
            std::uint64_t gen = 1;
            ArrayFacts facts;
            Orvane4_4::ComputeFacts(facts, values.data(), n, shift, gen);
            std::vector<double> fresh(k);
            for (long next = long(n); next < long(n) + kRowsAppended; next += long(k)) {
                for (std::size_t i = 0; i < k; ++i)
                    fresh[i] = st.at(next + long(i));
                const std::uint64_t stampBefore = facts.stamp;
                Orvane4_4::ShiftSamples(values, n, k, fresh.data(), facts, gen, gen + 1, st.isX);
                ++gen;
                const long first = next + long(k) - long(n);
                for (std::size_t i = 0; i < n; ++i)
                    ASSERT_TRUE(sameBits(values[i], st.at(first + long(i)))) << "sample " << i << " after row " << next;
                ArrayFacts want;
                Orvane4_4::ComputeFacts(want, values.data(), n, shift, gen);
                if (facts.generation == gen) {
                    EXPECT_NE(facts.stamp, stampBefore);
                    expectSameFacts(facts, want, "after a shift", st.isX);
                } else {
                    // Left for the next reader to find again.
                    EXPECT_FALSE(st.madeFromWhatMoved) << "facts not made after row " << next;
                    EXPECT_EQ(facts.stamp, stampBefore);
                    facts = want;
                }
                if (::testing::Test::HasFailure())
                    return;
            }
        }
    }
}

// Facts found for other samples (another count, or an older generation) are not
// taken for those of the window: they stay as they were, out of date.
TEST(ShiftSamples, LeavesFactsOfOtherSamplesAlone)
{
    std::vector<double> values{5, 4, 3, 2, 1, 0.5};
    const double fresh[] = {9};
    for (const auto& [count, generation] : {std::pair<std::size_t, std::uint64_t>{5, 7}, {6, 6}}) {
        ArrayFacts facts;
        Orvane4_4::ComputeFacts(facts, values.data(), count, ArrayFacts::kYShift, generation);
        const ArrayFacts before = facts;
        Orvane4_4::ShiftSamples(values, 6, 1, fresh, facts, 7, 8, false);
        EXPECT_EQ(facts.generation, before.generation);
        EXPECT_EQ(facts.stamp, before.stamp);
        EXPECT_EQ(facts.hi, before.hi);
        EXPECT_FALSE(facts.fresh(8, values.data(), 6));
    }
}

} // namespace shift_facts
