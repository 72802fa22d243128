#include "state/SampleFacts.h"

#include "state/ChartState.h"
#include "state/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVANE_SSE2 1
#endif
#if defined(ORVANE_SSE2) && defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define ORVANE_AVX2 1
#endif

namespace Orvane4_4 {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();

inline bool usable(double v)
{
    return std::fabs(v) <= kLargest && v != kNullValue;
}

// The first zero of values[0..n), with its sign.
double firstZero(const double* v, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (v[i] == 0)
            return v[i];
    return 0;
}

// One block: extremes of the usable samples, whether all are usable, and whether
// none is smaller than the one before (`prev`, the sample before the block, or
// -inf for the first).
struct BlockScan {
    double lo, hi;
    bool clean, inOrder;
};

BlockScan scanBlock(const double* v, std::size_t m, double prev)
{
    BlockScan r{kInf, -kInf, true, true};
    std::size_t i = 0;
#ifdef ORVANE_SSE2
    // Plain extremes, and flags for unusable samples and for a step down; the
    // flags send the block to the exact scan below.
    __m128d mn = _mm_set1_pd(kInf), mx = _mm_set1_pd(-kInf);
    __m128d bad = _mm_setzero_pd(), down = _mm_setzero_pd();
    const __m128d sign = _mm_set1_pd(-0.0), largest = _mm_set1_pd(kLargest), null = _mm_set1_pd(kNullValue);
    __m128d before = _mm_set_pd(v[0], prev); // the sample before each of v[0], v[1]
    for (; i + 2 <= m; i += 2) {
        const __m128d x = _mm_loadu_pd(v + i);
        bad = _mm_or_pd(bad, _mm_or_pd(_mm_cmpnle_pd(_mm_andnot_pd(sign, x), largest), _mm_cmpeq_pd(x, null)));
        down = _mm_or_pd(down, _mm_cmpnge_pd(x, before));
        mn = _mm_min_pd(x, mn);
        mx = _mm_max_pd(x, mx);
        if (i + 3 <= m)
            before = _mm_loadu_pd(v + i + 1);
    }
    const bool anyBad = _mm_movemask_pd(bad) != 0;
    r.inOrder = _mm_movemask_pd(down) == 0;
    if (!anyBad) {
        double a[2], b[2];
        _mm_storeu_pd(a, mn);
        _mm_storeu_pd(b, mx);
        r.lo = std::min(a[0], a[1]);
        r.hi = std::max(b[0], b[1]);
        if (i > 0)
            prev = v[i - 1];
    } else {
        i = 0; // the exact scan takes the whole block
    }
#endif
    for (; i < m; ++i) {
        const double x = v[i];
        if (!(x >= prev))
            r.inOrder = false;
        prev = x;
        if (usable(x)) {
            r.lo = x < r.lo ? x : r.lo;
            r.hi = x > r.hi ? x : r.hi;
        } else {
            r.clean = false;
        }
    }
    // A zero extreme is the block's first zero, as a strict scan in order keeps it.
    if (r.lo == 0)
        r.lo = firstZero(v, m);
    if (r.hi == 0)
        r.hi = firstZero(v, m);
    return r;
}

std::atomic<std::uint64_t> g_nextStamp{1};



// Rows r < n: x[r] = sx[r * stride], y[r] = sy[r * stride]. A row's X and Y side by
// side (the usual block) are taken two rows at a time.
void copyRows(const double* sx, const double* sy, std::size_t stride, std::size_t n, double* x, double* y)
{
    std::size_t r = 0;
#ifdef ORVANE_SSE2
    if (sy == sx + 1) {
        const double* p = sx;
        for (; r + 2 <= n; r += 2, p += 2 * stride) {
            const __m128d a = _mm_loadu_pd(p), b = _mm_loadu_pd(p + stride);
            _mm_storeu_pd(x + r, _mm_unpacklo_pd(a, b));
            _mm_storeu_pd(y + r, _mm_unpackhi_pd(a, b));
        }
    }
#endif
    for (; r < n; ++r) {
        x[r] = sx[r * stride];
        y[r] = sy[r * stride];
    }
}

void prepare(ArrayFacts& f, const double* values, std::size_t n, int shift, std::uint64_t generation)
{
    f.stamp = g_nextStamp.fetch_add(1, std::memory_order_relaxed);
    f.generation = generation;
    f.data = values;
    f.count = n;
    f.shift = shift;
    const std::size_t blocks = (n + f.blockSize() - 1) >> shift;
    f.lo.resize(blocks);
    f.hi.resize(blocks);
    f.clean.resize(blocks);
    f.sorted = false;
}

// Blocks b0..b1 of f; true when all their samples are usable and in order (the
// first one not below `before`, the sample before block b0).
bool scanBlocks(ArrayFacts& f, std::size_t b0, std::size_t b1, double before)
{
    bool ordered = true;
    const std::size_t size = f.blockSize();
    for (std::size_t b = b0; b < b1; ++b) {
        const std::size_t first = b * size;
        const std::size_t m = std::min(size, f.count - first);
        const BlockScan r = scanBlock(f.data + first, m, b == b0 ? before : f.data[first - 1]);
        f.lo[b] = r.lo;
        f.hi[b] = r.hi;
        f.clean[b] = r.clean;
        ordered = ordered && r.clean && r.inOrder;
    }
    return ordered;
}

bool scanBlocks(ArrayFacts& f, std::size_t b0, std::size_t b1)
{
    const std::size_t first = b0 * f.blockSize();
    return scanBlocks(f, b0, b1, first > 0 && first <= f.count ? f.data[first - 1] : -kInf);
}

} // namespace

void ComputeFacts(ArrayFacts& f, const double* values, std::size_t n, int shift, std::uint64_t generation)
{
    prepare(f, values, n, shift, generation);
    f.sorted = scanBlocks(f, 0, f.blocks());
}

UsableRange RangeOfFacts(const ArrayFacts& f)
{
    UsableRange r{kInf, -kInf, false};
    // Strict comparisons keep the first block's extreme among equal ones, so a
    // zero extreme is the first zero of all the samples.
    for (std::size_t b = 0; b < f.blocks(); ++b) {
        if (f.lo[b] < r.lo)
            r.lo = f.lo[b];
        if (f.hi[b] > r.hi)
            r.hi = f.hi[b];
    }
    r.any = r.lo != kInf;
    return r;
}

const ArrayFacts& XFacts(ProfileSamples& d, std::size_t n)
{
    n = std::min(n, d.X.size());
    if (!d.XFacts.fresh(d.Generation, d.X.data(), n))
        ComputeFacts(d.XFacts, d.X.data(), n, ArrayFacts::kXShift, d.Generation);
    return d.XFacts;
}

const ArrayFacts& YFacts(ProfileSamples& d, std::size_t n)
{
    n = std::min(n, d.Y.size());
    if (!d.YFacts.fresh(d.Generation, d.Y.data(), n))
        ComputeFacts(d.YFacts, d.Y.data(), n, ArrayFacts::kYShift, d.Generation);
    return d.YFacts;
}

void RefreshFacts(const std::vector<FactsRequest>& requests)
{
    // One task per stretch of blocks of an out-of-date array.
    struct Task {
        ArrayFacts* f;
        std::size_t b0, b1;
    };
    std::vector<Task> tasks;
    std::vector<ArrayFacts*> stale;
    long long samples = 0;
    constexpr std::size_t kTaskSamples = std::size_t(1) << 18;
    auto want = [&](ArrayFacts& f, const std::vector<double>& v, std::size_t n, int shift, std::uint64_t gen) {
        n = std::min(n, v.size());
        if (f.fresh(gen, v.data(), n))
            return;
        prepare(f, v.data(), n, shift, gen);
        stale.push_back(&f);
        samples += (long long)n;
        const std::size_t per = std::max<std::size_t>(1, kTaskSamples >> shift);
        for (std::size_t b = 0; b < f.blocks(); b += per)
            tasks.push_back({&f, b, std::min(f.blocks(), b + per)});
    };
    for (const FactsRequest& r : requests) {
        want(r.samples->XFacts, r.samples->X, r.nx, ArrayFacts::kXShift, r.samples->Generation);
        want(r.samples->YFacts, r.samples->Y, r.ny, ArrayFacts::kYShift, r.samples->Generation);
    }
    if (tasks.empty())
        return;
    std::vector<std::uint8_t> ordered(tasks.size(), 0);
    auto part = [&](int i) {
        const Task& t = tasks[std::size_t(i)];
        ordered[std::size_t(i)] = scanBlocks(*t.f, t.b0, t.b1);
    };
    if (samples >= kParallelSamples)
        WorkerPool::instance().run(int(tasks.size()), part);
    else
        for (std::size_t i = 0; i < tasks.size(); ++i)
            part(int(i));
    for (ArrayFacts* f : stale)
        f->sorted = true;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (!ordered[i])
            tasks[i].f->sorted = false;
}

namespace {

// Block b of facts fresh for the samples before a shift by k, made that of the samples
// after it from what moved: `dropped`, the k samples it lost at its front, and the k it
// took at its end (now the block's last k). False where that cannot tell its facts
// (the caller reads the block again): a dropped sample equal to an extreme, or an
// unusable sample. A zero extreme that stays is still the block's first zero, and one
// taken is the first zero of those taken, as the strict comparisons in order keep it.
bool shiftBlock(ArrayFacts& f, std::size_t b, std::size_t k, const double* dropped)
{
    const std::size_t first = b * f.blockSize();
    const std::size_t m = std::min(f.blockSize(), f.count - first);
    if (k >= m || !dropped || !f.clean[b])
        return false;
    double lo = f.lo[b], hi = f.hi[b];
    for (std::size_t i = 0; i < k; ++i)
        if (dropped[i] == lo || dropped[i] == hi)
            return false;
    const double* taken = f.data + first + m - k;
    for (std::size_t i = 0; i < k; ++i) {
        const double x = taken[i];
        if (!usable(x))
            return false;
        lo = x < lo ? x : lo;
        hi = x > hi ? x : hi;
    }
    f.lo[b] = lo;
    f.hi[b] = hi;
    return true;
}

// Whether values[from..to) are usable and none is smaller than the one before, the
// first not smaller than `before`.
bool inOrder(const double* v, std::size_t from, std::size_t to, double before)
{
    for (std::size_t i = from; i < to; before = v[i], ++i)
        if (!usable(v[i]) || !(v[i] >= before))
            return false;
    return true;
}

} // namespace

void ShiftSamples(std::vector<double>& values, std::size_t n, std::size_t k, const double* fresh, ArrayFacts& f,
                  std::uint64_t was, std::uint64_t now, bool order)
{
    n = std::min(n, values.size());
    k = std::min(k, n);
    const bool kept = f.fresh(was, values.data(), n) && k < n && (f.sorted || !order);
    // The first block's dropped samples are written over by the shift: kept aside
    // where its facts may be made from them.
    std::vector<double> front;
    if (kept && k < f.blockSize())
        front.assign(values.begin(), values.begin() + std::ptrdiff_t(k));
    const auto begin = values.begin();
    std::copy(begin + std::ptrdiff_t(k), begin + std::ptrdiff_t(n), begin); // overlapping move towards the front
    std::copy(fresh, fresh + k, begin + std::ptrdiff_t(n - k));
    if (!kept)
        return;
    f.generation = now;
    f.stamp = g_nextStamp.fetch_add(1, std::memory_order_relaxed);
    const double* v = f.data;
    const std::size_t size = f.blockSize();
    if (order && inOrder(v, n - k, n, v[n - k - 1])) {
        // Still in order: each block's extremes are its ends, but for a largest
        // zero, whose sign is that of the block's first zero.
        for (std::size_t b = 0; b < f.blocks(); ++b) {
            const std::size_t first = b * size, last = std::min(n, first + size) - 1;
            f.lo[b] = v[first];
            f.hi[b] = v[last];
            f.clean[b] = 1;
            if (v[last] == 0)
                scanBlocks(f, b, b + 1);
        }
        return;
    }
    f.sorted = false;
    for (std::size_t b = 0; b < f.blocks(); ++b) {
        const double* dropped = k >= size ? nullptr : b == 0 ? front.data() : v + b * size - k;
        if (!shiftBlock(f, b, k, dropped))
            scanBlocks(f, b, b + 1);
    }
}

#ifdef ORVANE_SSE2
namespace {

// The first zero of the m samples v[0], v[stride], ..., with its sign.
double firstZeroOfRows(const double* v, std::size_t m, std::size_t stride)
{
    for (std::size_t i = 0; i < m; ++i)
        if (v[i * stride] == 0)
            return v[i * stride];
    return 0;
}

// Stores block b's facts from extremes found lane by lane: scanBlock's when `rescan`
// or the extremes show an unusable sample, else the extremes, a zero among them read
// from the host's rows (src[0], src[stride], ...) for its sign, as scanBlock reads it.
BlockScan storeBlock(ArrayFacts& f, std::size_t b, BlockScan r, bool rescan, const double* v, std::size_t m,
                     double prev, const double* src, std::size_t stride)
{
    if (rescan || !(r.lo > -kInf) || !(r.hi < kNullValue)) {
        r = scanBlock(v, m, prev);
    } else {
        if (r.lo == 0)
            r.lo = firstZeroOfRows(src, m, stride);
        if (r.hi == 0)
            r.hi = firstZeroOfRows(src, m, stride);
    }
    f.lo[b] = r.lo;
    f.hi[b] = r.hi;
    f.clean[b] = r.clean;
    return r;
}

// The running extremes and NaN flag of one array's samples, two lanes at a time:
// the extremes and usability scanBlock's vector loop finds, with fewer operations
// (the order is not looked for: nothing reads Y's). An unusable sample is told by
// the extremes (an infinity, or a largest sample at or above NULL) or by a NaN flag;
// a block with any of these is taken by scanBlock.
struct LaneScan {
    __m128d mn, mx, nan;
    LaneScan() { reset(); }
    void reset()
    {
        mn = _mm_set1_pd(kInf);
        mx = _mm_set1_pd(-kInf);
        nan = _mm_setzero_pd();
    }
    void add(__m128d v)
    {
        nan = _mm_or_pd(nan, _mm_cmpunord_pd(v, v));
        mn = _mm_min_pd(v, mn);
        mx = _mm_max_pd(v, mx);
    }
    // Block b's extremes and usability, the block being v[0..m), copied from the
    // host's rows src[0], src[stride], ...: what scanBlock finds.
    void finish(ArrayFacts& f, std::size_t b, const double* v, std::size_t m, const double* src, std::size_t stride)
    {
        double a[2], c[2];
        _mm_storeu_pd(a, mn);
        _mm_storeu_pd(c, mx);
        storeBlock(f, b, BlockScan{std::min(a[0], a[1]), std::max(c[0], c[1]), true, true}, _mm_movemask_pd(nan) != 0,
                   v, m, -kInf, src, stride);
        reset();
    }
};

// Whether samples run in order, two lanes at a time. A block in order has its
// extremes at its ends, so none are kept: what scanBlock finds follows from the
// ends when they are usable and below NULL (every sample between is then usable);
// any other block is taken by scanBlock. A NaN is out of order with its neighbours.
struct OrderScan {
    __m128d down = _mm_setzero_pd();
    void add(__m128d v, __m128d before) { down = _mm_or_pd(down, _mm_cmpnge_pd(v, before)); }
    // As LaneScan::finish; first and last: the block's first and last samples.
    bool finish(ArrayFacts& f, std::size_t b, const double* v, std::size_t m, double prev, const double* src,
                std::size_t stride, double first, double last)
    {
        const BlockScan r =
            storeBlock(f, b, BlockScan{first, last, true, true}, _mm_movemask_pd(down) != 0, v, m, prev, src, stride);
        down = _mm_setzero_pd();
        return r.clean && r.inOrder;
    }
};

// One whole chunk (one block of X, the blocks of Y in its rows) of rows whose X and Y
// lie side by side from `src` on, `stride` doubles apart: copied to x and y from row
// r0 on, its facts found from the values on their way (read back from the host's
// rows, not from the copy, but where a block needs scanBlock). With Stream, the copy's
// stores bypass the cache. True when X is usable and in order.
template <bool Stream>
bool copyScannedChunk(const double* src, std::size_t stride, double* x, double* y, std::size_t r0, ArrayFacts& xf,
                      ArrayFacts& yf, double xBefore)
{
    constexpr std::size_t kRows = std::size_t(1) << ArrayFacts::kXShift;
    constexpr std::size_t kYRows = std::size_t(1) << ArrayFacts::kYShift;
    OrderScan xs;
    LaneScan ys;
    // The two samples before the pair in hand (only the second is read).
    __m128d xPrev = _mm_set1_pd(xBefore);
    const double* p = src;
    for (std::size_t r = 0; r < kRows; r += kYRows) {
        const double* blockRows = p;
        for (std::size_t k = r; k < r + kYRows; k += 2, p += 2 * stride) {
            // The host's rows are read once and seldom in the cache: asked for ahead.
            _mm_prefetch(reinterpret_cast<const char*>(p + 64 * stride), _MM_HINT_T0);
            const __m128d a = _mm_loadu_pd(p), b = _mm_loadu_pd(p + stride);
            const __m128d xv = _mm_unpacklo_pd(a, b), yv = _mm_unpackhi_pd(a, b);
            if constexpr (Stream) {
                _mm_stream_pd(x + r0 + k, xv);
                _mm_stream_pd(y + r0 + k, yv);
            } else {
                _mm_storeu_pd(x + r0 + k, xv);
                _mm_storeu_pd(y + r0 + k, yv);
            }
            xs.add(xv, _mm_shuffle_pd(xPrev, xv, 1));
            ys.add(yv);
            xPrev = xv;
        }
        const std::size_t first = r0 + r;
        ys.finish(yf, first >> ArrayFacts::kYShift, y + first, kYRows, blockRows + 1, stride);
    }
    return xs.finish(xf, r0 >> ArrayFacts::kXShift, x + r0, kRows, xBefore, src, stride, src[0],
                     _mm_cvtsd_f64(_mm_unpackhi_pd(xPrev, xPrev)));
}

#ifdef ORVANE_AVX2
// As copyScannedChunk, four rows at a time in 32-byte lanes, for processors with AVX2
// (the build does not assume it): the same copy and the same facts. X's order is
// compared with each sample's neighbour as there; Y's extremes are those of the same
// samples, a zero extreme and a block with an unusable sample found as there.
enum class Store {
    Cached,  // through the cache
    Past,    // past the cache, x and y aligned to 32 bytes
    PastHalf // past the cache, x and y 16 bytes past a multiple of 32: each 32-byte
             // store takes the last two rows of four and the first two of the next
};
template <Store How>
__attribute__((target("avx2"))) bool copyScannedChunkAvx2(const double* src, std::size_t stride, double* x,
                                                          double* y, std::size_t r0, ArrayFacts& xf, ArrayFacts& yf,
                                                          double xBefore)
{
    constexpr std::size_t kRows = std::size_t(1) << ArrayFacts::kXShift;
    constexpr std::size_t kYRows = std::size_t(1) << ArrayFacts::kYShift;
    __m256d down = _mm256_setzero_pd();
    // The last X before the four rows in hand, in lane 0.
    __m256d xLast = _mm256_set1_pd(xBefore);
    // With PastHalf: the four rows before those in hand, whose last two are not stored yet.
    [[maybe_unused]] __m256d xHeld = _mm256_setzero_pd(), yHeld = _mm256_setzero_pd();
    const double* p = src;
    for (std::size_t r = 0; r < kRows; r += kYRows) {
        const double* blockRows = p;
        __m256d mn = _mm256_set1_pd(kInf), mx = _mm256_set1_pd(-kInf), nan = _mm256_setzero_pd();
        for (std::size_t k = r; k < r + kYRows; k += 4, p += 4 * stride) {
            _mm_prefetch(reinterpret_cast<const char*>(p + 64 * stride), _MM_HINT_T0);
            // Rows 0 and 2 in a, 1 and 3 in b: the unpacks give the X and the Y of
            // rows 0..3 in order.
            const __m256d a = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p)), _mm_loadu_pd(p + 2 * stride), 1);
            const __m256d b = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p + stride)),
                                                   _mm_loadu_pd(p + 3 * stride), 1);
            const __m256d xv = _mm256_unpacklo_pd(a, b), yv = _mm256_unpackhi_pd(a, b);
            if constexpr (How == Store::Past) {
                _mm256_stream_pd(x + r0 + k, xv);
                _mm256_stream_pd(y + r0 + k, yv);
            } else if constexpr (How == Store::PastHalf) {
                if (k == 0) {
                    _mm_stream_pd(x + r0, _mm256_castpd256_pd128(xv));
                    _mm_stream_pd(y + r0, _mm256_castpd256_pd128(yv));
                } else {
                    _mm256_stream_pd(x + r0 + k - 2, _mm256_permute2f128_pd(xHeld, xv, 0x21));
                    _mm256_stream_pd(y + r0 + k - 2, _mm256_permute2f128_pd(yHeld, yv, 0x21));
                }
                xHeld = xv;
                yHeld = yv;
            } else {
                _mm256_storeu_pd(x + r0 + k, xv);
                _mm256_storeu_pd(y + r0 + k, yv);
            }
            // {x3, x0, x1, x2}, then the sample before each: {last, x0, x1, x2}.
            const __m256d turned = _mm256_permute4x64_pd(xv, _MM_SHUFFLE(2, 1, 0, 3));
            down = _mm256_or_pd(down, _mm256_cmp_pd(xv, _mm256_blend_pd(turned, xLast, 1), _CMP_NGE_UQ));
            xLast = turned;
            nan = _mm256_or_pd(nan, _mm256_cmp_pd(yv, yv, _CMP_UNORD_Q));
            mn = _mm256_min_pd(yv, mn);
            mx = _mm256_max_pd(yv, mx);
        }
        const __m128d mn2 = _mm_min_pd(_mm256_castpd256_pd128(mn), _mm256_extractf128_pd(mn, 1));
        const __m128d mx2 = _mm_max_pd(_mm256_castpd256_pd128(mx), _mm256_extractf128_pd(mx, 1));
        double lo[2], hi[2];
        _mm_storeu_pd(lo, mn2);
        _mm_storeu_pd(hi, mx2);
        BlockScan s{std::min(lo[0], lo[1]), std::max(hi[0], hi[1]), true, true};
        const std::size_t first = r0 + r;
        if (_mm256_movemask_pd(nan) != 0 || !(s.lo > -kInf) || !(s.hi < kNullValue)) {
            // The block's last two Y, held back, are put in place for the scan (the
            // store past the cache writes them again).
            if constexpr (How == Store::PastHalf)
                _mm_storeu_pd(y + first + kYRows - 2, _mm256_extractf128_pd(yHeld, 1));
            s = scanBlock(y + first, kYRows, -kInf);
        } else {
            if (s.lo == 0)
                s.lo = firstZeroOfRows(blockRows + 1, kYRows, stride);
            if (s.hi == 0)
                s.hi = firstZeroOfRows(blockRows + 1, kYRows, stride);
        }
        const std::size_t b = first >> ArrayFacts::kYShift;
        yf.lo[b] = s.lo;
        yf.hi[b] = s.hi;
        yf.clean[b] = s.clean;
    }
    if constexpr (How == Store::PastHalf) {
        _mm_stream_pd(x + r0 + kRows - 2, _mm256_extractf128_pd(xHeld, 1));
        _mm_stream_pd(y + r0 + kRows - 2, _mm256_extractf128_pd(yHeld, 1));
    }
    // As OrderScan::finish.
    BlockScan s{src[0], _mm256_cvtsd_f64(xLast), true, true};
    if (_mm256_movemask_pd(down) != 0 || !(s.lo > -kInf) || !(s.hi < kNullValue)) {
        s = scanBlock(x + r0, kRows, xBefore);
    } else {
        if (s.lo == 0)
            s.lo = firstZeroOfRows(src, kRows, stride);
        if (s.hi == 0)
            s.hi = firstZeroOfRows(src, kRows, stride);
    }
    const std::size_t b = r0 >> ArrayFacts::kXShift;
    xf.lo[b] = s.lo;
    xf.hi[b] = s.hi;
    xf.clean[b] = s.clean;
    return s.clean && s.inOrder;
}

// Whether the processor runs AVX2 (asked once).
bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace
#endif

void CopyRowsWithFacts(const double* sx, const double* sy, std::size_t stride, std::size_t n, double* x, double* y,
                       ArrayFacts& xf, ArrayFacts& yf, std::uint64_t generation, CopyWatcher* watcher, bool bypassCache)
{
    static_assert(ArrayFacts::kXShift >= ArrayFacts::kYShift);
    prepare(xf, x, n, ArrayFacts::kXShift, generation);
    prepare(yf, y, n, ArrayFacts::kYShift, generation);
    // A chunk is one block of X and the blocks of Y in the same rows: copied, then
    // scanned while in the cache.
    constexpr std::size_t kChunkRows = std::size_t(1) << ArrayFacts::kXShift;
    const std::size_t total = xf.blocks();
    constexpr std::size_t kPartChunks = (std::size_t(1) << 18) / kChunkRows;
    const std::size_t parts = (total + kPartChunks - 1) / kPartChunks;
    const bool pooled = parts > 1 && 2 * (long long)n >= kParallelSamples && WorkerPool::instance().width() > 1;
    bool stream = bypassCache && !pooled && (reinterpret_cast<std::uintptr_t>(x) & 15) == 0
                                         && (reinterpret_cast<std::uintptr_t>(y) & 15) == 0;
    constexpr std::size_t kYBlocksPerChunk = std::size_t(1) << (ArrayFacts::kXShift - ArrayFacts::kYShift);
#ifdef ORVANE_AVX2
    const bool avx2 = hasAvx2();
    // How the copy is stored past the cache in 32-byte pieces (Cached: it cannot be,
    // x and y lying differently; the SSE2 road stores it in 16-byte ones).
    const std::uintptr_t xAt = reinterpret_cast<std::uintptr_t>(x) & 31, yAt = reinterpret_cast<std::uintptr_t>(y) & 31;
    const Store avx2Store = xAt == 0 && yAt == 0 ? Store::Past : xAt == 16 && yAt == 16 ? Store::PastHalf : Store::Cached;
#endif
    auto chunks = [&](std::size_t c0, std::size_t c1) {
        bool xOrdered = true;
        for (std::size_t c = c0; c < c1; ++c) {
            const std::size_t r0 = c * kChunkRows, r1 = std::min(n, r0 + kChunkRows);
            // The sample before the chunk is read from the host: another part may
            // be copying it.
            const double xBefore = r0 > 0 ? sx[(r0 - 1) * stride] : -kInf;
#ifdef ORVANE_SSE2
            if (sy == sx + 1 && r1 - r0 == kChunkRows) {
#ifdef ORVANE_AVX2
                if (avx2 && (!stream || avx2Store != Store::Cached)) {
                    const double* rows = sx + r0 * stride;
                    const bool o = !stream ? copyScannedChunkAvx2<Store::Cached>(rows, stride, x, y, r0, xf, yf, xBefore)
                                   : avx2Store == Store::Past
                                       ? copyScannedChunkAvx2<Store::Past>(rows, stride, x, y, r0, xf, yf, xBefore)
                                       : copyScannedChunkAvx2<Store::PastHalf>(rows, stride, x, y, r0, xf, yf, xBefore);
                    xOrdered = o && xOrdered;
                    continue;
                }
#endif
                const bool o = stream ? copyScannedChunk<true>(sx + r0 * stride, stride, x, y, r0, xf, yf, xBefore)
                                      : copyScannedChunk<false>(sx + r0 * stride, stride, x, y, r0, xf, yf, xBefore);
                xOrdered = o && xOrdered;
                continue;
            }
#endif
            copyRows(sx + r0 * stride, sy + r0 * stride, stride, r1 - r0, x + r0, y + r0);
            xOrdered = scanBlocks(xf, c, c + 1, xBefore) && xOrdered;
            const std::size_t b0 = c * kYBlocksPerChunk;
            scanBlocks(yf, b0, std::min(yf.blocks(), b0 + kYBlocksPerChunk), -kInf);
        }
        return xOrdered;
    };
    [[maybe_unused]] const bool streamed = stream;
    bool ordered = true;
    if (pooled) {
        std::vector<std::uint8_t> each(parts, 0);
        WorkerPool::instance().run(int(parts), [&](int i) {
            const std::size_t c0 = std::size_t(i) * kPartChunks;
            each[std::size_t(i)] = chunks(c0, std::min(total, c0 + kPartChunks));
        });
        for (std::uint8_t o : each)
            ordered = ordered && o;
    } else if (watcher) {
        // The watcher reads the rows of each stretch while they are in the cache.
        constexpr std::size_t kWatchChunks = 4;
        for (std::size_t c = 0; c < total; c += kWatchChunks) {
            const std::size_t c1 = std::min(total, c + kWatchChunks);
            ordered = chunks(c, c1) && ordered;
            // A watcher that stops is told no more; the rest of the copy goes through
            // the cache, as the drawing reads the copy then.
            if (watcher && !watcher->rowsCopied(std::min(n, c1 * kChunkRows), ordered)) {
                watcher = nullptr;
                stream = false;
            }
        }
    } else {
        ordered = chunks(0, total);
    }
#ifdef ORVANE_SSE2
    if (streamed)
        _mm_sfence(); // the streamed stores are seen by other threads from here on
#endif
    xf.sorted = ordered;
    // Y's order is not looked for: nothing reads it.
    yf.sorted = false;
}

void MinMax(const double* v, std::size_t n, double& lo, double& hi)
{
    std::size_t i = 0;
    double l = kInf, h = -kInf;
#ifdef ORVANE_SSE2
    __m128d mn0 = _mm_set1_pd(kInf), mx0 = _mm_set1_pd(-kInf), mn1 = mn0, mx1 = mx0;
    for (; i + 4 <= n; i += 4) {
        const __m128d a = _mm_loadu_pd(v + i), b = _mm_loadu_pd(v + i + 2);
        mn0 = _mm_min_pd(mn0, a);
        mx0 = _mm_max_pd(mx0, a);
        mn1 = _mm_min_pd(mn1, b);
        mx1 = _mm_max_pd(mx1, b);
    }
    double a[2], b[2];
    _mm_storeu_pd(a, _mm_min_pd(mn0, mn1));
    _mm_storeu_pd(b, _mm_max_pd(mx0, mx1));
    l = std::min(a[0], a[1]);
    h = std::max(b[0], b[1]);
#endif
    for (; i < n; ++i) {
        l = std::min(l, v[i]);
        h = std::max(h, v[i]);
    }
    lo = l;
    hi = h;
}

} // namespace Orvane4_4
