#include "state/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace Orvane4_4 {

namespace {
thread_local bool insidePart = false;
}

struct WorkerPool::Impl {
    std::mutex mutex;
    std::condition_variable wake, done;
    std::vector<std::thread> threads;
    // The job in progress.
    const std::function<void(int)>* part = nullptr;
    int parts = 0;
    std::atomic<int> next{0};
    int unfinished = 0;     // parts not yet done
    int active = 0;         // workers inside the job
    std::uint64_t jobId = 0; // tells the workers a new job came
    bool busy = false;
    // The first failure of a part, raised again on the caller.
    std::mutex failureMutex;
    std::exception_ptr failure;
    bool stopping = false;

    // Takes parts until none is left; returns how many this thread did.
    int work(const std::function<void(int)>& f, int count)
    {
        int did = 0;
        insidePart = true;
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            try {
                f(i);
            } catch (...) {
                std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
            }
            ++did;
        }
        insidePart = false;
        return did;
    }

    void loop()
    {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || jobId != seen; });
            if (stopping)
                return;
            seen = jobId;
            if (!part)
                continue; // woken too late: that job is over
            const std::function<void(int)>* f = part;
            const int count = parts;
            ++active;
            lock.unlock();
            const int did = work(*f, count);
            lock.lock();
            unfinished -= did;
            --active;
            if (unfinished == 0 && active == 0)
                done.notify_all();
        }
    }
};

namespace {

// The processors this process may run on: a process pinned to fewer than the machine
// has (taskset, a container's share) gains nothing from threads that can only take
// turns with the caller, and each hand-over then waits for the scheduler.
unsigned usableProcessors()
{
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1u, unsigned(CPU_COUNT(&set)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

WorkerPool::WorkerPool() : d(new Impl)
{
    const int helpers = int(std::min(usableProcessors(), 8u)) - 1;
    for (int i = 0; i < helpers; ++i)
        d->threads.emplace_back([this] { d->loop(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->wake.notify_all();
    for (std::thread& t : d->threads)
        t.join();
    delete d;
}

WorkerPool& WorkerPool::instance()
{
    static WorkerPool pool;
    return pool;
}

int WorkerPool::width() const
{
    return int(d->threads.size()) + 1;
}

void WorkerPool::run(int parts, const std::function<void(int)>& part)
{
    if (parts <= 0)
        return;
    std::unique_lock lock(d->mutex);
    if (parts == 1 || insidePart || d->busy || d->threads.empty()) {
        lock.unlock();
        // In turn on this thread, with the same promise as the pool's road: every
        // part runs, and the first failure is raised once all are done.
        std::exception_ptr failure;
        for (int i = 0; i < parts; ++i) {
            try {
                part(i);
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
        return;
    }
    d->busy = true;
    d->part = &part;
    d->parts = parts;
    d->next = 0;
    d->unfinished = parts;
    ++d->jobId;
    lock.unlock();
    d->wake.notify_all();
    const int did = d->work(part, parts);
    lock.lock();
    d->unfinished -= did;
    // Every worker that joined must have left before the job's state is reused.
    d->done.wait(lock, [&] { return d->unfinished == 0 && d->active == 0; });
    d->part = nullptr;
    d->busy = false;
    if (std::exception_ptr failure = std::exchange(d->failure, nullptr))
        std::rethrow_exception(failure);
}

} // namespace Orvane4_4
