// Samples handed over as rows of doubles: the facts found while they are copied are
// those a separate pass over the stored samples finds, whatever the samples hold and
// wherever their blocks, chunks and the worker pool's parts begin and end.

#include "DataFixture.h"
#include "FactsChecks.h"

#include "state/SampleFacts.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace data_test;

namespace copy_facts {

using Orvane4_4::ArrayFacts;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNull = 1.79E+308;

using facts_checks::expectSameFacts;
using facts_checks::sameBits;

struct Shape {
    const char* name;
    std::size_t rows;
    std::size_t columns; // the profile's X and Y are the first two
    // Row r's X and Y.
    double (*x)(std::size_t r);
    double (*y)(std::size_t r);
};

// Past 1,000,000 rows (2,000,000 samples) the copy is spread over the worker pool in
// parts of 2^18 rows; a chunk is 1,024 rows.
constexpr std::size_t kPart = std::size_t(1) << 18;

const Shape kShapes[] = {
    {"Empty", 0, 2, [](std::size_t r) { return double(r); }, [](std::size_t) { return 0.0; }},
    {"OneRow", 1, 2, [](std::size_t) { return 5.0; }, [](std::size_t) { return -0.0; }},
    {"PartialBlocks", 1025 + 63, 2, [](std::size_t r) { return double(r); }, [](std::size_t r) { return std::sin(0.1 * double(r)); }},
    {"StepDownAtAChunk", 3000, 2, [](std::size_t r) { return r == 2048 ? 2046.5 : double(r); },
     [](std::size_t r) { return double(r % 7); }},
    {"EqualX", 2100, 2, [](std::size_t r) { return double(r / 10); }, [](std::size_t r) { return double(r % 3) - 1; }},
    {"Unusable", 5000, 6,
     [](std::size_t r) { return r == 1500 ? std::numeric_limits<double>::quiet_NaN() : double(r); },
     [](std::size_t r) { return r == 70 ? kNull : r == 130 ? -kInf : r == 4099 ? kInf : double(r % 11); }},
    {"Zeros", 1100, 4, [](std::size_t r) { return r < 600 ? -0.0 : 0.0; },
     [](std::size_t r) { return r % 64 == 5 ? -0.0 : r % 64 == 9 ? 0.0 : 1.0 + double(r % 5); }},
    // In order, with an unusable or an above-NULL sample at a block's ends.
    {"InOrderFromMinusInfToNull", 2048 + 5, 2, [](std::size_t r) { return r == 0 ? -kInf : r == 2047 ? kNull : double(r); },
     [](std::size_t r) { return r % 64 == 63 ? 1.795e308 : r == 200 ? std::numeric_limits<double>::quiet_NaN() : -double(r); }},
    {"InOrderAboveNull", 2048 + 5, 2, [](std::size_t r) { return r < 1023 ? double(r) : 1.795e308; },
     [](std::size_t r) { return r == 128 ? -kInf : r == 1000 ? kInf : double(r % 64); }},
    {"PooledInOrder", 4 * kPart + 77, 2, [](std::size_t r) { return double(r); },
     [](std::size_t r) { return std::sin(double(r) * 1e-4); }},
    {"PooledStepDownAtAPart", 4 * kPart + 77, 2, [](std::size_t r) { return r == 2 * kPart ? double(r) - 1.5 : double(r); },
     [](std::size_t r) { return r == 3 * kPart ? kNull : double(r % 101); }},
};

TEST(CopyRowsWithFacts, FindsWhatAPassOverTheCopyFinds)
{
    for (const Shape& sh : kShapes) {
        SCOPED_TRACE(sh.name);
        std::vector<double> rows(sh.rows * sh.columns, 7.0);
        for (std::size_t r = 0; r < sh.rows; ++r) {
            rows[r * sh.columns] = sh.x(r);
            rows[r * sh.columns + 1] = sh.y(r);
        }
        std::vector<double> x(sh.rows), y(sh.rows);
        ArrayFacts xf, yf;
        Orvane4_4::CopyRowsWithFacts(rows.data(), rows.data() + 1, sh.columns, sh.rows, x.data(), y.data(), xf, yf, 42);
        for (std::size_t r = 0; r < sh.rows; ++r) {
            ASSERT_TRUE(sameBits(x[r], sh.x(r))) << "X row " << r;
            ASSERT_TRUE(sameBits(y[r], sh.y(r))) << "Y row " << r;
        }
        ArrayFacts wantX, wantY;
        Orvane4_4::ComputeFacts(wantX, x.data(), sh.rows, ArrayFacts::kXShift, 42);
        Orvane4_4::ComputeFacts(wantY, y.data(), sh.rows, ArrayFacts::kYShift, 42);
        expectSameFacts(xf, wantX, "X");
        expectSameFacts(yf, wantY, "Y", false);
        EXPECT_NE(xf.stamp, yf.stamp);

        // Watched, and stored past the cache: the same copy and facts, the rows told
        // rising to the last (none when the copy is spread over the pool).
        struct Watcher : CopyWatcher {
            std::vector<std::pair<std::size_t, bool>> told;
            bool rowsCopied(std::size_t rows, bool xInOrder) override
            {
                told.emplace_back(rows, xInOrder);
                return true;
            }
        } watcher;
        std::vector<double> x2(sh.rows), y2(sh.rows);
        ArrayFacts xf2, yf2;
        Orvane4_4::CopyRowsWithFacts(rows.data(), rows.data() + 1, sh.columns, sh.rows, x2.data(), y2.data(), xf2, yf2, 42,
                                     &watcher, true);
        for (std::size_t r = 0; r < sh.rows; ++r) {
            ASSERT_TRUE(sameBits(x2[r], sh.x(r))) << "X row " << r << ", watched";
            ASSERT_TRUE(sameBits(y2[r], sh.y(r))) << "Y row " << r << ", watched";
        }
        wantX.data = x2.data();
        wantY.data = y2.data();
        expectSameFacts(xf2, wantX, "X, watched");
        expectSameFacts(yf2, wantY, "Y, watched", false);
        for (std::size_t i = 1; i < watcher.told.size(); ++i)
            EXPECT_GT(watcher.told[i].first, watcher.told[i - 1].first);
        if (!watcher.told.empty()) {
            EXPECT_EQ(watcher.told.back().first, sh.rows);
            EXPECT_EQ(watcher.told.back().second, xf2.sorted);
        }
    }
}

// Stored past the cache, the copy goes in pieces that depend on where x and y lie
// (32 bytes apart, or 16 past that, or each differently): the same copy and facts at
// every placing, and nothing written beside the copies.
TEST(CopyRowsWithFacts, CopiesPastTheCacheWhereverTheCopiesLie)
{
    const std::size_t n = 3 * 1024 + 100;
    auto xOf = [](std::size_t r) { return r == 1500 ? 1490.0 : double(r); };
    auto yOf = [](std::size_t r) { return r == 2100 ? std::numeric_limits<double>::quiet_NaN() : std::cos(0.01 * double(r)); };
    std::vector<double> rows(2 * n);
    for (std::size_t r = 0; r < n; ++r) {
        rows[2 * r] = xOf(r);
        rows[2 * r + 1] = yOf(r);
    }
    const struct {
        std::size_t xAt, yAt; // bytes past a multiple of 32
    } kPlacings[] = {{0, 0}, {16, 16}, {0, 16}, {16, 0}};
    // Room for the copy and 4 doubles either side of it, at any placing.
    auto placed = [&](std::vector<double>& room, std::size_t at) {
        room.assign(n + 16, -5.0);
        double* p = room.data() + 4;
        while ((reinterpret_cast<std::uintptr_t>(p) & 31) != at)
            ++p;
        return p;
    };
    for (const auto& pl : kPlacings) {
        SCOPED_TRACE(testing::Message() << "x at " << pl.xAt << ", y at " << pl.yAt);
        std::vector<double> xRoom, yRoom;
        double* x = placed(xRoom, pl.xAt);
        double* y = placed(yRoom, pl.yAt);
        ArrayFacts xf, yf;
        Orvane4_4::CopyRowsWithFacts(rows.data(), rows.data() + 1, 2, n, x, y, xf, yf, 9, nullptr, true);
        for (std::size_t r = 0; r < n; ++r) {
            ASSERT_TRUE(sameBits(x[r], xOf(r))) << "X row " << r;
            ASSERT_TRUE(sameBits(y[r], yOf(r))) << "Y row " << r;
        }
        for (const auto& room : {std::make_pair(&xRoom, x), std::make_pair(&yRoom, y)})
            for (std::size_t i = 0; i < room.first->size(); ++i) {
                const double* at = room.first->data() + i;
                if (at < room.second || at >= room.second + n) {
                    ASSERT_EQ(*at, -5.0) << "beside the copy, at " << (at - room.second);
                }
            }
        ArrayFacts wantX, wantY;
        Orvane4_4::ComputeFacts(wantX, x, n, ArrayFacts::kXShift, 9);
        Orvane4_4::ComputeFacts(wantY, y, n, ArrayFacts::kYShift, 9);
        expectSameFacts(xf, wantX, "X");
        expectSameFacts(yf, wantY, "Y", false);
    }
}

// The store's facts are those of the samples just handed over: the range pass and the
// drawing take them as they stand.
TEST_F(DataTest, HandedOverSamplesComeWithTheirFacts)
{
    ctl->setNumProfiles(2);
    ctl->Profile(2)->setNumSamples(300);
    std::vector<double> rows;
    for (int r = 0; r < 300; ++r) {
        rows.push_back(300 - r);
        rows.push_back(r * 0.5);
    }
    ctl->setProfileData(2, rows.data(), 300);
    Orvane4_4::ProfileSamples& d = s().m_ChartData[1];
    ASSERT_EQ(d.X.size(), 300u);
    const std::uint64_t xStamp = d.XFacts.stamp, yStamp = d.YFacts.stamp;
    EXPECT_TRUE(d.XFacts.fresh(d.Generation, d.X.data(), 300));
    EXPECT_FALSE(d.XFacts.sorted) << "X runs down";
    EXPECT_FALSE(d.YFacts.sorted) << "Y's order is not looked for";
    EXPECT_EQ(&Orvane4_4::XFacts(d, 300), &d.XFacts);
    EXPECT_EQ(Orvane4_4::YFacts(d, 300).stamp, yStamp) << "not found again";
    EXPECT_EQ(d.XFacts.stamp, xStamp);
    EXPECT_EQ(Orvane4_4::RangeOfFacts(d.XFacts).lo, 1.0);
    EXPECT_EQ(Orvane4_4::RangeOfFacts(d.YFacts).hi, 149.5);
}

} // namespace copy_facts
