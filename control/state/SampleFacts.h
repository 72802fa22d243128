#pragma once
// What is known about one array of stored samples (a profile's X or its Y),
// found in one pass and kept until a writer changes the samples (a trend's
// window moving on makes them anew from the rows that left and came): whether the
// values run in order, and the extremes of every block of samples. The range
// pass and the line drawing read these instead of the samples.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvane4_4 {

struct ProfileSamples;

struct ArrayFacts {
    // Samples per block: 2^shift. Y keeps small blocks, so that the line drawing
    // can take a pixel column's extremes from whole blocks; X keeps large ones,
    // only for its range.
    static constexpr int kXShift = 10;
    static constexpr int kYShift = 6;

    // What the facts were found for: the array, its length and its generation.
    std::uint64_t generation = ~std::uint64_t(0);
    const double* data = nullptr;
    std::size_t count = 0;
    int shift = 0;
    // A number no other finding of facts had: equal stamps mean the same samples
    // (what is drawn from them may be kept on that condition).
    std::uint64_t stamp = 0;

    // Every sample is usable (finite and not NULL) and none is smaller than the one
    // before. Only X's is read; the copy (CopyRowsWithFacts) leaves Y's false.
    bool sorted = false;
    // Per block: the smallest and largest usable sample (+inf and -inf when it has
    // none), a zero extreme being the first zero of the block with its sign; and
    // whether every sample of the block is usable.
    std::vector<double> lo, hi;
    std::vector<std::uint8_t> clean;

    std::size_t blockSize() const { return std::size_t(1) << shift; }
    std::size_t blocks() const { return lo.size(); }
    bool fresh(std::uint64_t gen, const double* values, std::size_t n) const
    {
        return generation == gen && data == values && count == n;
    }
    // Bytes held beyond the samples themselves.
    std::size_t bytes() const { return (lo.capacity() + hi.capacity()) * sizeof(double) + clean.capacity(); }
};

// Finds the facts of values[0..n) in blocks of 2^shift samples.
void ComputeFacts(ArrayFacts& f, const double* values, std::size_t n, int shift, std::uint64_t generation);

// The smallest and largest usable sample of the first n samples, as comparing them
// strictly one by one in order would give (a zero extreme keeps the sign of the
// first zero); `any` is false when none is usable.
struct UsableRange {
    double lo = 0, hi = 0;
    bool any = false;
};
UsableRange RangeOfFacts(const ArrayFacts& f);

// The facts of a profile's X (or Y) over its first n samples, found again only when
// the samples changed since (another generation, array or length).
const ArrayFacts& XFacts(ProfileSamples& d, std::size_t n);
const ArrayFacts& YFacts(ProfileSamples& d, std::size_t n);

// Drops the k oldest of values[0..n) and puts fresh[0..k) after the rest (the window
// of a strip chart moving on by k rows). Facts that were fresh for the samples before
// (generation `was`, over the same n) become those of the samples after (`now`), as
// ComputeFacts finds them, without reading every sample again: a block is read again
// only where a sample it dropped may have been its extreme, where it holds or takes an
// unusable sample; samples in order keep their ends as their extremes. With `order` false
// the samples' order is not looked for and `sorted` is false, as the copy leaves Y's.
// Other facts are left as they are: their generation is no longer the samples'.
void ShiftSamples(std::vector<double>& values, std::size_t n, std::size_t k, const double* fresh, ArrayFacts& f,
                  std::uint64_t was, std::uint64_t now, bool order);

// Finds the facts that are out of date for the given arrays, spread over the worker
// pool when there are many samples to read. Each entry: samples, X count, Y count.
struct FactsRequest {
    ProfileSamples* samples;
    std::size_t nx, ny;
};
void RefreshFacts(const std::vector<FactsRequest>& requests);

// Told while CopyRowsWithFacts runs in one thread, after each stretch of rows: rows
// 0..rows-1 are copied and the facts of their whole blocks found; `xInOrder` says
// whether all their X are usable and none is smaller than the one before. A watcher
// reads the host's rows, which are in the cache, rather than the copy. It returns
// whether it watches on: once it stops it is told no more, and the rest of the copy
// goes through the cache.
class CopyWatcher {
public:
    virtual bool rowsCopied(std::size_t rows, bool xInOrder) = 0;

protected:
    ~CopyWatcher() = default;
};

// Copies n rows of a host's block into x[0..n) and y[0..n): row r's X at sx[r * stride],
// its Y at sy[r * stride]. The facts of both arrays are found on the way, from what was
// just copied while it is still in the cache, so the host's bytes are read once: they
// equal what ComputeFacts finds for x (in blocks of 2^kXShift) and y (2^kYShift) under
// `generation`, but that Y's order is not looked for (y's `sorted` is false). Spread
// over the worker pool when there are many rows and it has more than one thread; else
// in one thread, telling `watcher` (when given) of the rows copied as they are, in
// stretches that are still in the cache, and with `bypassCache` storing the copy past
// the cache (for a copy too large to stay there that nothing reads soon: its lines are
// then not read from memory before they are written).
void CopyRowsWithFacts(const double* sx, const double* sy, std::size_t stride, std::size_t n, double* x, double* y,
                       ArrayFacts& xf, ArrayFacts& yf, std::uint64_t generation, CopyWatcher* watcher = nullptr,
                       bool bypassCache = false);

// Smallest and largest of values[0..n), none of which is NaN (SSE2 where there is).
void MinMax(const double* values, std::size_t n, double& lo, double& hi);

} // namespace Orvane4_4
