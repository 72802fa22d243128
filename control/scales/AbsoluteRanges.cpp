#include "scales/AbsoluteRanges.h"

#include "Orvane4_4/ProfileClass.h"
#include "Orvane4_4/ScaleClass.h"
#include "Orvane4_4/TrendClass.h"
#include "state/ChartState.h"
#include "state/DataStore.h"
#include "state/ErrorLog.h"
#include "state/SampleFacts.h"
#include "state/StepTrap.h"
#include "platform/KeptCache.h"
#include "platform/RuntimeError.h"
#include "scales/ScaleFormat.h"
#include "scales/Ticks.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvane4_4 {

namespace {

using platform::RuntimeError;

const QString kProcedure = QStringLiteral("CalculateAbsXY");

// What differs between the X and the Y half of the pass.
struct AxisPass {
    bool xAxis;
    Ten<AxisSettings>& axes;
    Ten<double>& factor;
    Ten<double>& absMin;
    Ten<double>& absMax;
    Ten<bool>& logScale;
    ScaleStateArray& state;
    std::vector<double> ProfileSamples::*samples;
    const ArrayFacts& (*facts)(ProfileSamples&, std::size_t);
    short (ProfileClass::*scaleOf)() const;
    // X scales are left unwidened while trending, so the window ends at the newest sample.
    bool trending;
    // The trend window is drawn right after the pass (X only).
    bool windowNext;
    QString initText, determineText, generateText;
};

// The sample as the scale shows it, or nothing when it takes no part in the range: a
// NULL sample whatever the factor (the marker is recognised on the stored value, so
// no factor can turn it into a range end), or a value that is no number. A finite
// sample whose scaled value leaves the range of a double is an overflow.
bool scaledSample(double raw, double factor, double& scaled)
{
    if (IsNullValue(raw) || !std::isfinite(raw))
        return false;
    scaled = raw * factor;
    if (!std::isfinite(scaled)) {
        if (std::isnan(scaled)) // an unusable factor
            return false;
        throw RuntimeError(platform::err::Overflow);
    }
    return true;
}

// Widens lo..hi to the scaled range of a profile's samples by scaling only its raw
// extremes (kept per block of samples in the profile's facts): multiplying by a finite, non-zero factor keeps the order of the values
// (reversing it for a negative factor), so the scaled extremes are the extremes of
// the scaled samples. Returns false, leaving lo and hi alone, where that shortcut
// could differ from scaling every sample: a factor of 0 or no number, an end that
// overflows (each sample's overflow must be found and the rest still ranged), or an
// end that is zero after scaling by a factor other than 1 (samples that underflow
// to zero might carry the other sign).
bool scaledRangeFromExtremes(const UsableRange& r, double factor, double& lo, double& hi)
{
    if (factor == 0 || !std::isfinite(factor))
        return false;
    if (!r.any)
        return true;
    const double smin = (factor > 0 ? r.lo : r.hi) * factor;
    const double smax = (factor > 0 ? r.hi : r.lo) * factor;
    if (!std::isfinite(smin) || !std::isfinite(smax))
        return false;
    if (factor != 1 && (smin == 0 || smax == 0))
        return false;
    if (smin < lo)
        lo = smin;
    if (smax > hi)
        hi = smax;
    return true;
}

// Moves an end of an automatic range away by 5 % of its own value. An end so large
// that the widening would leave the range of a double stays where it is.
double widenDown(double v)
{
    const double w = v > 0 ? v * (1 - 0.05) : v * (1 + 0.05);
    return std::isfinite(w) ? w : v;
}

double widenUp(double v)
{
    const double w = v > 0 ? v * (1 + 0.05) : v * (1 - 0.05);
    return std::isfinite(w) ? w : v;
}

double scaledSetting(double value, double factor)
{
    const double v = value * factor;
    if (!std::isfinite(v))
        throw RuntimeError(platform::err::Overflow);
    return v;
}

void runAxis(ChartState& s, AxisPass& a)
{
    Steps step{s, kProcedure};

    // Seeding: each automatic scale starts from the first usable sample of the first
    // profile on it that has one.
    s.log.StepText = a.initText;
    Ten<bool> seeded{};
    for (std::size_t p = 0; p < s.Profile.size() && p < s.m_ChartData.size(); ++p) {
        step([&] {
            const ProfileClass& profile = *s.Profile[p];
            const std::size_t k = std::size_t((profile.*a.scaleOf)() - 1);
            const ScaleClass& scale = *a.axes.at(k).Scale;
            if (scale.ScaleMode() != smAuto) {
                seeded[k] = true;
                return;
            }
            const std::vector<double>& values = s.m_ChartData[p].*a.samples;
            const std::size_t n = std::min(values.size(), std::size_t(std::max(profile.NumSamples(), 0)));
            for (std::size_t i = 0; i < n; ++i) {
                double v = 0;
                try {
                    if (!scaledSample(values[i], a.factor[k], v))
                        continue;
                } catch (const RuntimeError&) {
                    continue; // reported by the range scan below
                }
                if (!seeded[k]) {
                    a.absMin[k] = v;
                    a.absMax[k] = v;
                    seeded[k] = true;
                }
                break;
            }
        });
    }

    // Range of every automatic scale over all profiles on it, visible or not.
    s.log.StepText = a.determineText;
    for (std::size_t p = 0; p < s.Profile.size() && p < s.m_ChartData.size(); ++p) {
        step([&] {
            const ProfileClass& profile = *s.Profile[p];
            const std::size_t k = std::size_t((profile.*a.scaleOf)() - 1);
            if (a.axes.at(k).Scale->ScaleMode() != smAuto)
                return;
            ProfileSamples& d = s.m_ChartData[p];
            const std::vector<double>& values = d.*a.samples;
            const std::size_t n = std::min(values.size(), std::size_t(std::max(profile.NumSamples(), 0)));
            const double f = a.factor[k];
            double lo = a.absMin[k];
            double hi = a.absMax[k];
            if (scaledRangeFromExtremes(RangeOfFacts(a.facts(d, n)), f, lo, hi)) {
                a.absMin[k] = lo;
                a.absMax[k] = hi;
                return;
            }
            bool overflowReported = false;
            for (std::size_t i = 0; i < n; ++i) {
                double v = 0;
                try {
                    if (!scaledSample(values[i], f, v))
                        continue;
                } catch (const RuntimeError& e) {
                    // One report per profile: the rest of its samples go on being ranged.
                    if (!overflowReported) {
                        step.report(e);
                        overflowReported = true;
                    }
                    continue;
                }
                if (v < lo)
                    lo = v;
                if (v > hi)
                    hi = v;
            }
            a.absMin[k] = lo;
            a.absMax[k] = hi;
        });
    }

    // Scales whose drawing is left to the trend window's: their range is the one set.
    Ten<bool> leftToWindow{};
    for (std::size_t i = 0; i < std::size_t(kMaxScales); ++i) {
        ScaleState& r = a.state[i];
        const ScaleClass& scale = *a.axes[i].Scale;
        if (scale.ScaleMode() == smAuto) {
            s.log.StepText = QStringLiteral("Set auto abs min and max");
            step([&] {
                if (a.trending || scale.FormatStyle() == fsDateTime) {
                    r.Min = a.absMin[i];
                    r.Max = a.absMax[i];
                } else {
                    r.Min = widenDown(a.absMin[i]);
                    r.Max = widenUp(a.absMax[i]);
                }
            });
        } else {
            s.log.StepText = QStringLiteral("Set manual abs min and max");
            step([&] { r.Min = scaledSetting(scale.Min(), a.factor[i]); });
            step([&] { r.Max = scaledSetting(scale.Max(), a.factor[i]); });
        }
        r.FullMin = r.Min;
        r.FullMax = r.Max;
        r.LogScale = a.logScale[i];
        // The record still holds what the last layout copied; the range is generated
        // with the settings it is set for. A scale whose interval was cleared since must
        // not be measured (and reported) by the old one over the new range, and a scale
        // made numeric since must not be limited (and reported) as a date-time one, nor
        // a date-time one escape that limit. The log flag above follows the ScaleType
        // alone, also on a date-time scale.
        r.ScaleInterval = scale.ScaleInterval();
        LoadScaleFormat(r, scale);
        s.log.StepText = a.generateText;
        step([&] {
            if (a.windowNext && scale.Visible() && RangeDrawingLeftToWindow(s, short(i))) {
                leftToWindow[i] = true;
                return;
            }
            const QScopedValueRollback unplaced{s.ScalePictureUnplaced, true};
            GenerateRangeScale(s, a.xAxis, short(i));
        });
    }

    // The absolute range is the range the ticks were made for, after repair (with no
    // room for ticks, the repaired range the generation left as that of its no ticks);
    // a range left to the window needs no repair.
    for (std::size_t i = 0; i < std::size_t(kMaxScales); ++i) {
        const ScaleState& r = a.state[i];
        a.absMin[i] = leftToWindow[i] ? r.Min : r.Ticks.Min;
        a.absMax[i] = leftToWindow[i] ? r.Max : r.Ticks.Max;
    }
}

} // namespace

void CalculateAbsXY(ChartState& s, ShownRanges shown, TrendWindowNext next)
{
    // The pass generates all twenty scales and runs no event loop: the fonts' substitutes
    // and the screen are read once for all of them, not once a scale (a message box a
    // report shows ends what was read).
    const platform::kept::Steady steady;
    Steps step{s, kProcedure};
    s.log.StepText.clear();

    for (std::size_t i = 0; i < std::size_t(kMaxScales); ++i) {
        s.AbsMinX[i] = 0;
        s.AbsMaxX[i] = 0;
        step([&] { s.XLogScale[i] = s.XAxis[i].Scale->ScaleType() == stLog; });
    }
    for (std::size_t i = 0; i < std::size_t(kMaxScales); ++i) {
        s.AbsMinY[i] = 0;
        s.AbsMaxY[i] = 0;
        step([&] { s.YLogScale[i] = s.YAxis[i].Scale->ScaleType() == stLog; });
    }
    for (std::size_t p = 0; p < s.Profile.size() && p < s.m_ChartData.size(); ++p)
        step([&] { ResizeProfileSamplesIfChanged(s, int(p)); });
    // The facts of samples changed since the last pass, found in one go (over the
    // worker pool when there are many).
    step([&] {
        std::vector<FactsRequest> requests;
        for (std::size_t p = 0; p < s.Profile.size() && p < s.m_ChartData.size(); ++p) {
            if (!s.Profile[p])
                continue;
            const std::size_t n = std::size_t(std::max(s.Profile[p]->NumSamples(), 0));
            requests.push_back({&s.m_ChartData[p], n, n});
        }
        RefreshFacts(requests);
    });

    bool trending = false;
    step([&] { trending = s.m_Trend && s.m_Trend->Enable(); });

    AxisPass x{true,
               s.XAxis,
               s.XScaleFactor,
               s.AbsMinX,
               s.AbsMaxX,
               s.XLogScale,
               s.XScaleState,
               &ProfileSamples::X,
               &XFacts,
               &ProfileClass::XScale,
               trending,
               trending && next == TrendWindowNext::Yes,
               QStringLiteral("Initialize AbsMinX and AbsMaxX"),
               QStringLiteral("Determine X Min and Max"),
               QStringLiteral("GenerateXScale")};
    runAxis(s, x);

    AxisPass y{false,
               s.YAxis,
               s.YScaleFactor,
               s.AbsMinY,
               s.AbsMaxY,
               s.YLogScale,
               s.YScaleState,
               &ProfileSamples::Y,
               &YFacts,
               &ProfileClass::YScale,
               false,
               false,
               QStringLiteral("Initialize AbsMinY and AbsMaxY"),
               QStringLiteral("Determine Y Min and Max"),
               QStringLiteral("GenerateYScale")};
    runAxis(s, y);
    // After the pass: the sample arrays it sized to their counts are among what it made
    // the ranges from.
    if (shown == ShownRanges::Made)
        s.RangesMadeAt = s.RangeInputs->value();
}

void ShowTrendWindow(ChartState& s)
{
    if (!s.m_Trend)
        throw RuntimeError(platform::err::ObjectNotSet);
    const double length = s.m_Trend->DisplayLength();
    const platform::kept::Steady steady; // as the range pass's
    for (short i = 0; i < kMaxScales; ++i) {
        const auto& scale = s.XAxis[std::size_t(i)].Scale;
        if (!scale)
            throw RuntimeError(platform::err::ObjectNotSet);
        if (!scale->Visible())
            continue;
        s.XScaleState[std::size_t(i)].Min = s.AbsMaxX[std::size_t(i)] - length;
        s.XScaleState[std::size_t(i)].Max = s.AbsMaxX[std::size_t(i)];
        GenerateXScale(s, i);
    }
}

} // namespace Orvane4_4
