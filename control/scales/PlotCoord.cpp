#include "scales/PlotCoord.h"

#include "Orvane4_4/ScaleClass.h"
#include "state/CheckedMath.h"
#include "state/ChartState.h"
#include "state/StepTrap.h"
#include "platform/Format.h"
#include "platform/OleDate.h"
#include "platform/Str.h"
#include "scales/ScaleFormat.h"

namespace Orvane4_4 {

platform::Variant PlotCoordValue(ChartState& s, double position, bool isXAxis, short i, bool formatted)
{
    QString result;
    s.log.StepText.clear();
    const QString proc = QStringLiteral("PlotCoordValue");
    // Each step that fails is reported and passed over; a quantity it should have
    // computed keeps its previous value.
    Steps step{s, proc};

    const std::size_t ix = std::size_t(i);
    const QString axis = isXAxis ? QStringLiteral("X") : QStringLiteral("Y");
    s.log.StepText = QStringLiteral("get ") + axis + QStringLiteral(" coordinate for axis ") + QString::number(i);

    double min = 0, max = 0, fraction = 0;
    const ScaleState* record = nullptr;
    bool logScale = false;
    step([&] {
        record = isXAxis ? &checked::at(s.XScaleState, ix) : &checked::at(s.YScaleState, ix);
        min = record->Ticks.Min;
        max = record->Ticks.Max;
    });
    step([&] { logScale = isXAxis ? checked::at(s.XLogScale, ix) : checked::at(s.YLogScale, ix); });
    step([&] {
        if (isXAxis) {
            fraction = checked::div(position - s.PlotLeft, s.PlotWidth);
        } else {
            const short stack = s.YStacking ? checked::at(s.StackOfYScale, ix) : short(0);
            fraction = checked::div(position - s.PlotTop, checked::at(s.PlotHeight, std::size_t(stack)));
        }
    });

    // u is the coordinate along the scale's own axis (a logarithm on a log scale),
    // v the value shown there. Y values grow upwards: the top edge gives Max.
    double lo = min, hi = max;
    if (logScale) {
        step([&] { lo = checked::log10(min); });
        step([&] { hi = checked::log10(max); });
    }
    double u = 0;
    step([&] {
        const double span = checked::sub(hi, lo);
        u = isXAxis ? checked::add(lo, checked::mul(fraction, span)) : checked::sub(hi, checked::mul(fraction, span));
    });
    double v = u;
    if (logScale) {
        v = 0;
        step([&] { v = checked::pow10(u); });
    }

    int decimals = 0;
    if (record)
        decimals = CalcDecimalPlaces(v, *record, s.DecimalSeparator);

    s.log.StepText = QStringLiteral("format ") + axis + QStringLiteral(" coordinate for axis ") + QString::number(i);
    step([&] {
        const auto& held = (isXAxis ? checked::at(s.XAxis, ix) : checked::at(s.YAxis, ix)).Scale;
        if (!held)
            throw platform::RuntimeError(platform::err::ObjectNotSet);
        const ScaleClass& scale = *held;
        if (scale.FormatStyle() == fsDateTime) {
            // A date-time scale shows days; on a log scale the text is made from the
            // logarithm, as the scale's axis runs in it.
            result = platform::doubleToText(u);
            if (formatted) {
                if (!platform::oleInRange(u))
                    throw platform::RuntimeError(platform::err::Overflow);
                result = platform::format(platform::Variant::date(u), scale.DateTimeFormat());
            }
        } else {
            result = platform::doubleToText(v);
            if (formatted) {
                const QString pattern = scale.NumericFormat();
                if (pattern != AutoNumericFormat())
                    result = platform::format(v, pattern);
                else
                    result = record ? FormatReadOutValue(v, decimals, *record) : platform::formatNumber(v, decimals, true);
            }
        }
    });
    return platform::Variant(result);
}

} // namespace Orvane4_4
