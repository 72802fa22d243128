#include "shell/Hatching.h"
#include "shell/modOrvane.h"

#include "Orvane4_4.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace tallowby {

namespace {

// A double stored as a single-precision value, or nothing when it does not fit
// (not finite, or beyond the single range).
std::optional<float> toSingle(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(value);
}

// A stroke's share of the plot: the size of `span` out of the absolute range
// `absMin`..`absMax`, in twips of a plot `extent` long. Nothing when the range is
// empty or the result does not fit.
std::optional<float> screenSize(float extent, double span, double absMin, double absMax)
{
    const double range = absMax - absMin;
    if (range == 0 || !std::isfinite(range))
        return std::nullopt;
    return toSingle(extent * span / range);
}

// Rows of (X, Y) that skip a row beyond the array, as a failed step is skipped.
class Rows {
public:
    explicit Rows(int count) : m_values(std::size_t(count > 0 ? count : 0) * 2, 0.0) {}
    void add(double x, double y)
    {
        const std::size_t at = std::size_t(m_next++) * 2;
        if (at + 1 < m_values.size()) {
            m_values[at] = x;
            m_values[at + 1] = y;
        }
    }
    const double* data() const { return m_values.data(); }
    int count() const { return int(m_values.size() / 2); }

private:
    std::vector<double> m_values;
    long long m_next = 0;
};

} // namespace

void HatchRectangle(Orvane4_4::Orvane4Ctl& Chart, short ProfileNumber, short YStackNumber, const double& XMin,
                    const double& XMax, const double& YMin, const double& YMax)
{
    const auto profile = Chart.Profile(ProfileNumber);
    short xs = 0;
    short ys = 0;
    if (profile) {
        xs = profile->XScale();
        ys = profile->YScale();
    }

    float w = 0;
    float h = 0;
    if (const auto stack = Chart.YStack(YStackNumber)) {
        if (const auto size = screenSize(stack->Width(), XMax - XMin, Chart.AbsMinXValue(xs), Chart.AbsMaxXValue(xs)))
            w = *size;
        if (const auto size = screenSize(stack->Height(), YMax - YMin, Chart.AbsMinYValue(ys), Chart.AbsMaxYValue(ys)))
            h = *size;
    }

    // 100 strokes, shared so that both directions lie about equally far apart on
    // the screen; the nearest whole count, a half to the even neighbour.
    short nx = 0;
    const float sum = w + h;
    if (sum != 0 && std::isfinite(sum)) {
        const float share = 100.0f * w / sum;
        const float rounded = std::nearbyint(share);
        if (std::isfinite(rounded) && rounded >= -32768.0f && rounded <= 32767.0f)
            nx = short(rounded);
    }
    const short ny = short(100 - nx);

    int count = 0;
    if (profile) {
        profile->setNumSamples(2 * (nx + ny) + 7);
        count = profile->NumSamples();
    }
    Rows rows(count);
    for (int k = 1; k <= nx; ++k) {
        const double x = XMin + (XMax - XMin) * k / nx;
        const bool odd = k % 2 != 0;
        rows.add(x, odd ? YMin : YMax);
        rows.add(x, odd ? YMax : YMin);
    }
    rows.add(0, NullValue);
    for (int k = 1; k <= ny; ++k) {
        const double y = YMin + (YMax - YMin) * k / ny;
        const bool odd = k % 2 != 0;
        rows.add(odd ? XMin : XMax, y);
        rows.add(odd ? XMax : XMin, y);
    }
    rows.add(0, NullValue);
    rows.add(XMin, YMin);
    rows.add(XMax, YMin);
    rows.add(XMax, YMax);
    rows.add(XMin, YMax);
    rows.add(XMin, YMin);

    if (rows.count() > 0)
        Chart.setProfileData(ProfileNumber, rows.data(), rows.count());
}

} // namespace tallowby
