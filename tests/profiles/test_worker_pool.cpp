// The worker pool behind the passes over many samples: every part runs once, a
// pool called from one of its own parts runs the inner parts in turn, and a
// failing part is reported to the caller once every part has run.

#include "state/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

using Orvane4_4::WorkerPool;

TEST(WorkerPool, EveryPartRunsOnceJobAfterJob)
{
    WorkerPool& pool = WorkerPool::instance();
    EXPECT_GE(pool.width(), 1);
    for (int job = 0; job < 50; ++job) {
        std::vector<std::atomic<int>> runs(97);
        pool.run(97, [&](int i) { runs[std::size_t(i)].fetch_add(1); });
        for (std::size_t i = 0; i < runs.size(); ++i)
            ASSERT_EQ(runs[i].load(), 1) << "job " << job << ", part " << i;
    }
}

TEST(WorkerPool, PartsMayUseThePoolThemselves)
{
    std::vector<std::atomic<int>> runs(8 * 8);
    WorkerPool::instance().run(8, [&](int outer) {
        WorkerPool::instance().run(8, [&](int inner) { runs[std::size_t(outer * 8 + inner)].fetch_add(1); });
    });
    for (const auto& r : runs)
        EXPECT_EQ(r.load(), 1);
}

TEST(WorkerPool, AFailingPartIsRaisedAfterTheOthersRan)
{
    std::vector<std::atomic<int>> runs(40);
    EXPECT_THROW(WorkerPool::instance().run(40,
                                            [&](int i) {
                                                runs[std::size_t(i)].fetch_add(1);
                                                if (i == 3)
                                                    throw std::runtime_error("part 3");
                                            }),
                 std::runtime_error);
    for (const auto& r : runs)
        EXPECT_EQ(r.load(), 1);
    // The pool is usable again.
    std::atomic<int> total{0};
    WorkerPool::instance().run(10, [&](int) { total.fetch_add(1); });
    EXPECT_EQ(total.load(), 10);
}
