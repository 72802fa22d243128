/*
 * Gates and forwards trend data: the samples are not kept here but packed into a Variant and
 * handed on by signal. Enable comes first in the order of calls, since the display length and the
 * data methods report an error and do nothing while it is off. Data given as spans is first turned
 * into the 1-based, two-dimensional array form.
 */
#include "Orvane4_4/TrendClass.h"

#include "state/SettingInternal.h"

#include <algorithm>

namespace Orvane4_4 {
namespace {
// The event hands on a copy of the caller's value: an array is copied, so that
// neither side can change what the other holds.
platform::Variant copyOf(const platform::Variant& v)
{
    if (v.isArray()) {
        if (const auto a = v.toArray())
            return platform::Variant(*a);
    }
    // Reached for plain values, and for an array value that yields no array object.
    return v;
}
} // namespace

struct TrendClass::Private : CheckingSetting::Private {
    double displayLength = 1.0;
    // The base part is constructed first, so rangeInputs already exists when this initializer uses
    // it.
    RangeInput<bool> enable{rangeInputs, false};

    // True while trending is on; otherwise reports that the values were not set.
    static bool checkEnabled(TrendClass& t, const QString& procedure, const QString& what);
};

TrendClass::TrendClass(QObject* parent) : CheckingSetting(std::make_unique<Private>(), parent) {}

void TrendClass::setEnable(bool v)
{
    impl<Private>().enable.set(v);
}

void TrendClass::setDisplayLength(double v)
{
    auto& d = impl<Private>();
    const QString procedure = QStringLiteral("Trend.DisplayLength");
    // Checked before the value, so while trending is off even a bad length gets the Enable
    // message. The stored length stays.
    if (!d.enable) {
        ReportError(procedure, QStringLiteral("Trend.Enable must first be set to TRUE.  Trend.DisplayLength value not set."));
        return;
    }
    // Written so that NaN is refused along with zero and negative lengths.
    if (!(v > 0.0)) {
        ReportError(procedure, QStringLiteral("Trend.DisplayLength must be greater than zero."));
        return;
    }
    d.displayLength = v;
    emit TrendDispLength();
    notifyChanged(QStringLiteral("DisplayLength"));
}

bool TrendClass::Private::checkEnabled(TrendClass& t, const QString& procedure, const QString& what)
{
    if (t.impl<Private>().enable)
        return true;
    // The caller's text goes in the middle, giving for instance "Trend.AddData values not set."
    t.ReportError(procedure, QStringLiteral("Trend.Enable must first be set to TRUE.  ") + what + QStringLiteral(" values not set."));
    return false;
}

void TrendClass::AddData(int NumSamples, const platform::Variant& vDataToAddArray, AppendOpts)
{
    if (!Private::checkEnabled(*this, QStringLiteral("Trend.AddData"), QStringLiteral("Trend.AddData")))
        return;
    // NumSamples is passed on without being compared with the size of the data. Receivers get
    // aoAppendToEnd whatever option the caller gave.
    emit TrendDataAdded(NumSamples, copyOf(vDataToAddArray), aoAppendToEnd);
}

void TrendClass::AddData(int NumSamples, std::span<const double> rowMajor, int columns, AppendOpts)
{
    if (!Private::checkEnabled(*this, QStringLiteral("Trend.AddData"), QStringLiteral("Trend.AddData")))
        return;
    const int cols = std::max(columns, 0);
    // Only whole rows count: 7 values in 3 columns give 2 rows, and the seventh is dropped. A
    // column count of zero or less gives no rows and avoids dividing by zero.
    const int rows = cols > 0 ? int(rowMajor.size() / std::size_t(cols)) : 0;
    platform::VariantArray block(1, rows, 1, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            block.at(r + 1, c + 1) = platform::Variant(rowMajor[std::size_t(r) * std::size_t(cols) + std::size_t(c)]);
    // The block was filled row by row: with 3 columns, element 5 of the span lands at row 2,
    // column 3. Moving it into the shared pointer avoids a second copy.
    emit TrendDataAdded(NumSamples, platform::Variant(std::make_shared<platform::VariantArray>(std::move(block))), aoAppendToEnd);
}

void TrendClass::AddDataSingleProfile(short idxProfile, int NumSamples, const platform::Variant& vDataToAddArray, AppendOpts)
{
    if (!Private::checkEnabled(*this, QStringLiteral("Trend.AddDataSingleProfile"), QStringLiteral("Trend.AddDataSingleProfile")))
        return;
    emit TrendDataAddedSingleProfile(idxProfile, NumSamples, copyOf(vDataToAddArray), aoAppendToEnd);
}

void TrendClass::AddDataSingleProfile(short idxProfile, int NumSamples, std::span<const double> x, std::span<const double> y,
                                      AppendOpts)
{
    if (!Private::checkEnabled(*this, QStringLiteral("Trend.AddDataSingleProfile"), QStringLiteral("Trend.AddDataSingleProfile")))
        return;
    // Pairs need both values, so the shorter span decides: 5 x values with 4 y values give 4 rows,
    // x in column 1 and y in column 2.
    const int rows = int(std::min(x.size(), y.size()));
    platform::VariantArray block(1, rows, 1, 2);
    for (int r = 0; r < rows; ++r) {
        block.at(r + 1, 1) = platform::Variant(x[std::size_t(r)]);
        block.at(r + 1, 2) = platform::Variant(y[std::size_t(r)]);
    }
    emit TrendDataAddedSingleProfile(idxProfile, NumSamples, platform::Variant(std::make_shared<platform::VariantArray>(std::move(block))),
                                     aoAppendToEnd);
}

bool TrendClass::Enable() const { return impl<Private>().enable; }
double TrendClass::DisplayLength() const { return impl<Private>().displayLength; }

} // namespace Orvane4_4
