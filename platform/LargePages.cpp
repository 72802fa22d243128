/*
 * Aligns big allocations to large pages and advises the kernel to back them so; the advice's
 * result is ignored, as the memory works either way.
 */
#include "platform/LargePages.h"

#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

void adviseLargePages(void* data, std::size_t bytes)
{
#ifdef __linux__
    // Only whole large pages can be so backed: the advice covers those inside.
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end down: 3 MiB from address 1 MiB leaves 2 to 4 MiB, one page.
    // Without a whole page inside, end does not pass first.
    const std::uintptr_t first = (from + kLargePage - 1) & ~std::uintptr_t(kLargePage - 1);
    const std::uintptr_t end = (from + bytes) & ~std::uintptr_t(kLargePage - 1);
    if (data && end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void* allocateLargePaged(std::size_t bytes, std::size_t alignment)
{
    if (bytes >= kLargePage && alignment < kLargePage)
        alignment = kLargePage;
    void* data = nullptr;
    if (posix_memalign(&data, alignment, bytes) != 0)
        return nullptr;
    if (bytes >= kLargePage)
        adviseLargePages(data, bytes);
    return data;
}

} // namespace platform
