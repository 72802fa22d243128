#include "scales/Ticks.h"

#include "state/ChartState.h"
#include "state/ErrorLog.h"
#include "platform/Convert.h"
#include "platform/DecimalDigits.h"
#include "platform/RuntimeError.h"
#include "platform/Str.h"
#include "platform/KeptCache.h"
#include "scales/DateTicks.h"
#include "scales/ScaleFormat.h"
#include "state/ScaleMemo.h"
#include "scales/ScalePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace Orvane4_4 {

namespace {

using platform::RuntimeError;
namespace err = platform::err;

// Days of the drawable date-time range on either side of the date origin.
constexpr double kDateTimeBound = 999999.99999;

// A table of candidate multipliers t[0..8] and its base.
struct StepTable {
    double base;
    double t[9];
};

constexpr StepTable kDecimalTable{10, {0.2, 0.5, 1, 2, 2.5, 5, 10, 10, 10}};
constexpr StepTable kSecondsToMinutesTable{
    60, {2.5 / 60, 2.5 / 30, 2.5 / 12, 2.5 / 6, 2.5 / 4, 2.5 / 2, 2.5, 5, 12.5}};
constexpr StepTable kMinutesToHourTable{24, {0.2, 0.4, 0.8, 1.6, 2, 4, 8, 12, 24}};
constexpr StepTable kHoursToWeekTable{24, {1.0 / 24, 2.0 / 24, 4.0 / 24, 6.0 / 24, 12.0 / 24, 1, 2, 4, 7}};
constexpr StepTable kDaysTable{24, {1.0 / 24, 2.0 / 24, 4.0 / 24, 6.0 / 24, 12.0 / 24, 1, 2, 5, 10}};
constexpr StepTable kLogFallbackTable{10, {0.2, 0.5, 1, 2, 5, 10, 10, 10, 10}};

// Fails as the runtime does where a value has left the range of a double.
double finite(double v)
{
    if (!std::isfinite(v))
        throw RuntimeError(err::Overflow);
    return v;
}

// Natural logarithm; the logarithm of a value <= 0 is an invalid argument.
double ln(double x)
{
    if (!(x > 0))
        throw RuntimeError(err::InvalidProcedureCall);
    return finite(std::log(finite(x)));
}

double log10Of(double x)
{
    return ln(x) / std::log(10.0);
}

double divide(double a, double b)
{
    if (b == 0)
        throw RuntimeError(err::DivisionByZero);
    return finite(a / b);
}

// The whole number nearest to x as number formatting with no decimals gives it:
// x taken to 15 significant digits, halves away from zero.
double whole(double x)
{
    platform::detail::DecimalDigits d = platform::detail::toDigits15(finite(x));
    platform::detail::roundToDecimals(d, 0);
    if (d.isZero())
        return 0;
    std::string text = d.negative ? "-" : "";
    text.append(d.digits, std::size_t(d.count));
    text += 'e';
    text += std::to_string(d.point - d.count);
    return finite(std::strtod(text.c_str(), nullptr));
}

// x rounded to the nearest whole number, halves to even.
double nearest(double x)
{
    return std::nearbyint(finite(x));
}

// How far above a whole number a count of steps may lie by the rounding of its
// products alone.
constexpr double kCountRounding = 1E-9;

// The first candidate step of the table whose ticks, from the multiple of the step
// nearest to lo to the one nearest to hi, make at most labelCount intervals.
double chooseStep(const StepTable& table, double lo, double hi, short labelCount)
{
    const double B = table.base;
    const double L = ln(finite(hi - lo)) / std::log(B);
    const double m = std::pow(B, L - nearest(L));
    const int k0 = m <= 2.5 ? 0 : m <= 5 ? 1 : m <= 7.5 ? 2 : 3;
    const double scale = finite(std::pow(B, std::floor(L)));
    double largestStep = scale;
    for (int k = k0; k <= 7; ++k) {
        const double s = scale * table.t[k];
        if (!std::isfinite(s))
            return largestStep; // no step beyond the doubles
        largestStep = s;
        const double qa = whole(divide(lo, s));
        const double qb = whole(divide(hi, s));
        // Near the largest double the multiples themselves may leave the doubles:
        // then the steps between them are counted.
        const double a = qa * s, b = qb * s;
        const double count = std::isfinite(b - a) ? (b - a) / s : qb - qa;
        // A count that exceeds the label count only by the rounding of the products of
        // small multiples (3.0000000000000004 steps of 2E-13) is within it.
        if (count <= labelCount + kCountRounding)
            return s;
    }
    const double last = scale * table.t[8];
    return std::isfinite(last) ? last : largestStep;
}

// A step fine enough for labels to tell apart: labels hold at most the 15 significant
// digits of a double, so ticks whose difference lies below the 15th digit of the largest
// one would read alike (and their values are no longer exact). A finer step gives way to
// the next of 1, 2 and 5 times a power of ten whose last digit the labels still show.
double stepLabelsTellApart(double step, double min, double max)
{
    using platform::detail::toDigits15;
    for (int pass = 0; pass < 3; ++pass) {
        // The largest tick, beyond the largest end by up to half a step (within the doubles).
        const double end = std::max(std::fabs(min), std::fabs(max));
        const double largest = std::isfinite(end + step / 2) ? end + step / 2 : finite(end);
        const platform::detail::DecimalDigits top = toDigits15(largest);
        const platform::detail::DecimalDigits d = toDigits15(step);
        if (top.isZero() || d.isZero())
            return step;
        const int finest = top.point - 15; // the place of the 15th digit
        if (d.point - d.count >= finest)
            return step;
        double coarser = 0;
        for (int place = finest; coarser < step; ++place)
            for (const double m : {1.0, 2.0, 5.0})
                if (coarser < step)
                    coarser = m * std::pow(10.0, place);
        step = coarser;
    }
    return step;
}

const StepTable& dateTimeTable(double span)
{
    if (span < 5.0 / 1440)
        return kSecondsToMinutesTable;
    if (span < 1.0 / 24)
        return kMinutesToHourTable;
    if (span < 7)
        return kHoursToWeekTable;
    return kDaysTable;
}

// A previous step can be kept only when it is a usable step.
bool usableStep(double step)
{
    return std::isfinite(step) && step > 0;
}

ScaleTicks linearTicks(bool dateTimeScale, bool keepInterval, double previousStep, double min, double max,
                       short labelCount)
{
    double step = 0;
    if (keepInterval && usableStep(previousStep)) {
        step = previousStep;
    } else {
        const double span = finite(max - min);
        if (dateTimeScale && span <= 10.0 / 60 / 1440) {
            // Short date-time spans are worked in seconds with the decimal table.
            step = chooseStep(kDecimalTable, min * kSecondsPerDay, max * kSecondsPerDay, labelCount);
            step = step / 24 / 60 / 60;
        } else {
            step = chooseStep(dateTimeScale ? dateTimeTable(span) : kDecimalTable, min, max, labelCount);
            if (!dateTimeScale)
                step = stepLabelsTellApart(step, min, max);
        }
    }

    ScaleTicks t;
    t.FirstTick = whole(divide(min, step)) * step;
    t.LastTick = whole(divide(max, step)) * step;
    // A multiple rounded out beyond the doubles (2E+308 for 1.7E+308) gives way to
    // the one a step inside.
    if (!std::isfinite(t.FirstTick))
        t.FirstTick = (whole(divide(min, step)) + 1) * step;
    if (!std::isfinite(t.LastTick))
        t.LastTick = (whole(divide(max, step)) - 1) * step;
    t.Interval = step;
    t.NumTicks = platform::CInt32(divide(t.LastTick - t.FirstTick, step) + 1);
    t.Min = min;
    t.Max = max;
    return t;
}

// Units in the last place of a logarithm within which two ends count as one.
constexpr double kUnresolvedUlps = 64;

bool logsTellApart(double logMin, double logMax)
{
    const double largest = std::max(std::fabs(logMin), std::fabs(logMax));
    const double ulp = std::nextafter(largest, HUGE_VAL) - largest;
    return logMax - logMin > kUnresolvedUlps * ulp;
}

// One tick at the middle of a range whose logarithms cannot be told apart, with the
// decimals of the 15th significant digit of that value: the scale shows its value.
ScaleTicks unresolvedLogTicks(double min, double max, double logMin, double logMax)
{
    ScaleTicks t;
    const double middle = min / 2 + max / 2;
    t.LogMin = logMin;
    t.LogMax = logMax;
    t.FirstDecade = t.LastDecade = log10Of(middle);
    t.FirstTick = t.LastTick = middle;
    t.NumTicks = 1;
    t.DecadeStep = 1;
    t.Min = min;
    t.Max = max;
    const platform::detail::DecimalDigits d = platform::detail::toDigits15(middle);
    t.Interval = finite(std::pow(10.0, d.point - 15));
    return t;
}

ScaleTicks logTicks(bool keepInterval, double previousStep, double min, double max, short labelCount)
{
    ScaleTicks t;
    const double logMin = log10Of(min);
    const double logMax = log10Of(max);
    if (!logsTellApart(logMin, logMax))
        return unresolvedLogTicks(min, max, logMin, logMax);

    double fd = nearest(logMin);
    double ld = nearest(logMax);
    if (fd == ld) {
        if (logMin < fd)
            fd -= 1;
        else
            ld += 1;
    }
    t.LogMin = logMin;
    t.LogMax = logMax;

    double ds = 1;
    if (keepInterval && usableStep(previousStep)) {
        ds = previousStep;
    } else {
        const int most = std::max<int>(labelCount, 0);
        while (nearest((ld - fd) / ds) > most)
            ds += 1;
    }

    t.FirstDecade = whole(logMin / ds) * ds;
    t.LastDecade = whole(logMax / ds) * ds;
    // A decade rounded out beyond the doubles (10^-400 is 0, 10^400 is no number) is
    // taken inside the range instead: a long scale keeps its ticks at every length.
    if (std::pow(10.0, t.FirstDecade) < std::numeric_limits<double>::min())
        t.FirstDecade = std::ceil(logMin / ds) * ds;
    if (!std::isfinite(std::pow(10.0, t.LastDecade)))
        t.LastDecade = std::floor(logMax / ds) * ds;
    if (t.FirstDecade == t.LastDecade) {
        // One decade apart, whatever the decade step.
        if (logMin < t.FirstDecade)
            t.FirstDecade -= 1;
        else
            t.LastDecade += 1;
    }

    t.FirstTick = finite(std::pow(10.0, t.FirstDecade));
    t.LastTick = finite(std::pow(10.0, t.LastDecade));
    t.NumTicks = platform::CInt32((t.LastDecade - t.FirstDecade) / ds + 1);
    t.Min = std::pow(10.0, logMin);
    t.Max = std::pow(10.0, logMax);
    t.Interval = finite(std::pow(10.0, ds) * t.FirstTick / 10);
    t.DecadeStep = ds;

    // Within one decade the labels need a linear step of their own.
    if (logMax - logMin <= 1)
        t.Interval = stepLabelsTellApart(chooseStep(kLogFallbackTable, min, max, labelCount), min, max);
    return t;
}

// Widens, swaps and lifts a displayed range until ticks can be made for it.
void repairRange(ScaleState& r)
{
    if (r.Max == 0 && r.Min == 0)
        r.Max = 1;
    if (r.LogScale) {
        if (r.Min <= 0)
            r.Min = 1;
        if (r.Max <= 0)
            r.Max = r.Min * 10;
    }
    if (r.Max == r.Min) {
        // Both products are checked before either is stored.
        const double max = finite(r.Max * 1.01);
        const double min = finite(r.Min * 0.99);
        r.Max = max;
        r.Min = min;
    }
    if (r.Max < r.Min)
        std::swap(r.Max, r.Min);
}

// A Boolean-format scale takes its one interval over the whole range, so that range
// gets the same repair as the displayed one: 0 to 0 becomes 0 to 1.
void repairBooleanFullRange(ScaleState& r)
{
    if (r.LogScale || r.DateTimeScale || !IsBooleanNumericFormat(r.NumericFormat))
        return;
    ScaleState full;
    full.Min = r.FullMin;
    full.Max = r.FullMax;
    repairRange(full);
    r.FullMin = full.Min;
    r.FullMax = full.Max;
}

bool withinDateTimeBound(double v)
{
    return -kDateTimeBound <= v && v <= kDateTimeBound;
}

// Limits a date-time range to the drawable days. A range wholly beyond one end
// becomes the last drawable day on that side.
void limitDateTimeRange(ScaleState& r)
{
    r.Min = std::clamp(r.Min, -kDateTimeBound, kDateTimeBound);
    r.Max = std::clamp(r.Max, -kDateTimeBound, kDateTimeBound);
    if (r.Min == r.Max) {
        if (r.Max > 0)
            r.Min = r.Max - 1;
        else
            r.Max = r.Min + 1;
    }
}

// Whether a date-time range beyond the drawable days is reported: always by the range
// pass, which makes the range; by a drawing only where no drawing since reported the
// same range (a drawing's limit is its own, so each one given that range limits it).
bool reportDateLimit(ScaleGeneration& g, const ScaleState& r, bool rangePass)
{
    const bool again = g.dateLimitReported && SameBits(g.dateLimitMin, r.Min) && SameBits(g.dateLimitMax, r.Max);
    g.dateLimitReported = !rangePass;
    g.dateLimitMin = r.Min;
    g.dateLimitMax = r.Max;
    return rangePass || !again;
}

void repairAndDraw(ChartState& s, short i, bool xAxis, ScaleState& r, ScaleGeneration& g, bool rangePass)
{
    repairRange(r);

    const bool beyondBound = r.DateTimeScale && !(withinDateTimeBound(r.Min) && withinDateTimeBound(r.Max));
    if (!beyondBound)
        g.dateLimitReported = false;
    else if (!reportDateLimit(g, r, rangePass))
        limitDateTimeRange(r);
    else {
        const QString procedure = xAxis ? QStringLiteral("GenerateXScale") : QStringLiteral("GenerateYScale");
        const QString axis = xAxis ? QStringLiteral("X") : QStringLiteral("Y");
        LogErrorMessage(s.log, procedure,
                        QStringLiteral("The date and time range %1 to %2 of %3 scale %4 lies outside -%5 to %5 days; "
                                       "the scale is drawn over the part that lies within.")
                            .arg(platform::doubleToText(r.Min), platform::doubleToText(r.Max), axis)
                            .arg(i + 1)
                            .arg(platform::doubleToText(kDateTimeBound)));
        limitDateTimeRange(r);
    }

    repairBooleanFullRange(r);

    if (xAxis) {
        if (r.LogScale)
            DrawXScaleLog(s, i);
        else
            DrawXScaleLinear(s, i);
    } else {
        if (r.LogScale)
            DrawYScaleLog(s, i);
        else
            DrawYScaleLinear(s, i);
    }
}

// A generation with the inputs of the last stored one, on a picture left as that one
// left it, takes back its record: the picture already shows what it would paint. One
// with the inputs of the stored one before it (a scale drawn over two ranges in turn,
// as a trend's X scales are at every append: ranged, then shown over the window)
// shows that one's kept drawing again.
// A generation that reported anything, withheld a report, or failed, is not stored,
// so the next one runs (and reports) again.
void generateScale(ChartState& s, short i, bool xAxis, bool rangePass)
{
    if (i < 0 || i >= kMaxScales)
        throw RuntimeError(err::SubscriptOutOfRange);
    const auto k = std::size_t(i);
    ScaleState& r = (xAxis ? s.XScaleState : s.YScaleState)[k];
    ScaleGeneration& g = (xAxis ? s.XScaleGeneration : s.YScaleGeneration)[k];
    platform::PictureBox* pic = (xAxis ? s.picXScale : s.picYScale)[k];

    // A generation measures its labels many times over, makes no face substitution
    // and runs no event loop: the fonts' substitutes, the surfaces' ratios and the
    // screen's resolution are read once.
    const platform::kept::Steady steady;
    ScaleGenerationInputs in = CaptureScaleInputs(s, xAxis, r, pic);
    // The range pass reports a date-time range it limits at every pass: it takes back
    // no generation that limited one (a drawing's, which reports it once).
    const bool reportsAgain = rangePass && g.dateLimitReported;
    const bool reusable = !reportsAgain && CanReuse(g, in);
    if ((SettlePendingClear(g, pic, reusable, in) && reusable) || (rangePass && !reportsAgain && OwesOnlyItsDrawing(g, in))
        || (!reportsAgain && ShowEarlierGeneration(g, pic, in))) {
        // The record the stored generation left, with the range this pass keeps: the
        // repaired one for the range pass, the one it was given for a drawing.
        const RepairedRange kept = rangePass ? g.repaired : RepairedRange{r.Min, r.Max, r.FullMin, r.FullMax};
        r = g.out;
        r.Min = kept.min;
        r.Max = kept.max;
        r.FullMin = kept.fullMin;
        r.FullMax = kept.fullMax;
        return;
    }
    const StoredBefore before = StoredBeforeRun(g);
    const bool repeats = RepeatsEarlier(g, in);
    g.valid = false;
    g.blank = false;
    g.cleared = false;
    g.reportWithheld = false;
    g.ticksMade = false;
    g.runWroteLeftovers = false;
    ++g.runs;
    const std::uint64_t reports = s.log.Reports;
    // Whether the drawing ends or fails: the range drawn is that of the ticks, and a
    // drawing's repair stays its own.
    const double askedMin = r.Min, askedMax = r.Max, askedFullMin = r.FullMin, askedFullMax = r.FullMax;
    const auto settleRange = [&] {
        if (!g.ticksMade) {
            // A picture with no room for ticks (one laid out for the labels of another
            // range) makes none: the range drawn is the repaired one.
            r.Ticks = ScaleTicks{};
            r.Ticks.Min = r.Min;
            r.Ticks.Max = r.Max;
            // On a log scale the range is read in logarithms (scroll bars, panning).
            if (r.LogScale && r.Min > 0 && r.Max > 0) {
                r.Ticks.LogMin = std::log10(r.Min);
                r.Ticks.LogMax = std::log10(r.Max);
            }
        }
        if (!rangePass) {
            r.Min = askedMin;
            r.Max = askedMax;
            r.FullMin = askedFullMin;
            r.FullMax = askedFullMax;
        }
    };
    try {
        repairAndDraw(s, i, xAxis, r, g, rangePass);
    } catch (...) {
        settleRange();
        throw;
    }
    const RepairedRange repaired{r.Min, r.Max, r.FullMin, r.FullMax};
    settleRange();
    if (s.log.Reports != reports || g.reportWithheld)
        return;
    StoreGeneration(g, before, std::move(in), r, repaired, pic, repeats);
}

} // namespace

bool RangeDrawingLeftToWindow(ChartState& s, short i)
{
    if (i < 0 || i >= kMaxScales)
        return false;
    const auto k = std::size_t(i);
    const ScaleState& r = s.XScaleState[k];
    ScaleGeneration& g = s.XScaleGeneration[k];
    const platform::PictureBox* pic = s.picXScale[k];
    // A linear date-time scale with its own step and height, over a range that needs no
    // repair and lies within the drawable days: its drawing reports nothing and its
    // range is the one it is given.
    if (!pic || !r.DateTimeScale || r.LogScale || r.ScaleInterval != 0 || r.ScaleWidthHeight != 0 || r.KeepInterval
        || !(r.Min < r.Max) || !withinDateTimeBound(r.Min) || !withinDateTimeBound(r.Max))
        return false;
    // Such a drawing writes as its overhang that of the pattern's widest label over a
    // year, whatever its range. The stored generation wrote it (it ran to its end,
    // writing every leftover) with the same pattern, fonts, locale, faces and picture,
    // and the record still holds it: the drawing would leave it as it stands.
    if (!g.valid || g.readsLeftovers || g.out.LabelOverhang != r.LabelOverhang)
        return false;
    const platform::kept::Steady steady;
    if (!SameButRanges(g.in, CaptureScaleInputs(s, true, r, pic)))
        return false;
    // What the drawing leaves of its reports: a range within the drawable days.
    g.dateLimitReported = false;
    return true;
}

bool UnresolvedLogRange(const ScaleTicks& ticks)
{
    return ticks.NumTicks == 1 && ticks.FirstTick > 0 && !logsTellApart(ticks.LogMin, ticks.LogMax);
}

double LogTickValue(const ScaleTicks& ticks, int k)
{
    if (k == 0 && ticks.FirstTick > 0)
        return ticks.FirstTick;
    const double v = std::pow(10.0, k * ticks.DecadeStep + ticks.FirstDecade);
    if (!std::isfinite(v))
        throw RuntimeError(err::Overflow);
    return v;
}

double MajorTickValue(const ScaleTicks& ticks, int k)
{
    if (ticks.CalendarMonths > 0 || ticks.ClockMs > 0)
        return DateTickValue(ticks, k);
    const double v = ticks.FirstTick + k * ticks.Interval;
    // A tick that is zero but for the rounding of the steps that led to it
    // (-0.6 + 2 x 0.3 is -1.1E-16) is zero, so that its label cannot read "-0".
    if (std::fabs(v) < std::fabs(ticks.Interval) * 1E-9)
        return 0.0;
    return v;
}

ScaleTicks CalcScaleTicks(bool logScale, bool dateTimeScale, bool keepInterval, double previousStep, double min,
                          double max, short labelCount)
{
    if (logScale)
        return logTicks(keepInterval, previousStep, min, max, labelCount);
    return linearTicks(dateTimeScale, keepInterval, previousStep, min, max, labelCount);
}

void GenerateXScale(ChartState& s, short i)
{
    generateScale(s, i, true, false);
}

void GenerateYScale(ChartState& s, short i)
{
    generateScale(s, i, false, false);
}

void GenerateRangeScale(ChartState& s, bool xAxis, short i)
{
    generateScale(s, i, xAxis, true);
}

} // namespace Orvane4_4
