#pragma once
// A few threads kept for the life of the process, for passes that read many
// samples: a job of n parts runs on the calling thread and the pool together and
// returns when every part is done. Parts must not touch shared state; the caller
// combines their results in part order, so results never depend on timing.

#include <functional>

namespace Orvane4_4 {

class WorkerPool {
public:
    // The process's pool; its threads start on first use.
    static WorkerPool& instance();

    // Threads that take part in a job, the caller's included.
    int width() const;

    // Runs part(0) .. part(parts - 1), each once, and waits for all of them; the
    // first failure of a part is raised again here once all are done. A call made
    // from inside a part, or while the pool is busy, runs its parts in turn on the
    // calling thread.
    void run(int parts, const std::function<void(int)>& part);

    ~WorkerPool();

private:
    WorkerPool();
    struct Impl;
    Impl* d;
};

// Samples read by one pass from which it is worth spreading the pass over the pool
// (measured: below this, waking the threads costs more than they save).
constexpr long long kParallelSamples = 2'000'000;

} // namespace Orvane4_4
