#pragma once
// Large memory pages for the arrays that drawing and the copy of a host's samples walk
// through: sample arrays of megabytes, layers whose rows lie thousands of bytes
// apart. With the small pages, each page of such an array costs a page lookup of its
// own, and a walk down a layer's column needs one per row.

#include <cstddef>
#include <vector>

namespace platform {

// The size of a large page: arrays smaller than that gain nothing.
constexpr std::size_t kLargePage = std::size_t(2) << 20;

// Asks that the whole large pages within bytes from data be backed by large pages
// when first touched. Where the system has none to give, nothing changes.
void adviseLargePages(void* data, std::size_t bytes);

// Memory for bytes, aligned to `alignment` (a power of two, a multiple of
// sizeof(void*)), and to a large page when it is one or larger, with the advice
// given; null when there is none. Freed with std::free.
void* allocateLargePaged(std::size_t bytes, std::size_t alignment);

// Gives v room for n values before it grows to them, the room advised to large
// pages; a vector with room enough is left alone.
template <class T>
void reserveLargePaged(std::vector<T>& v, std::size_t n)
{
    if (v.capacity() >= n)
        return;
    v.reserve(n);
    if (n * sizeof(T) >= kLargePage)
        adviseLargePages(v.data(), v.capacity() * sizeof(T));
}

} // namespace platform
