#pragma once

#include "Orvane4_4/Enums.h"
#include "Orvane4_4/SettingObject.h"
#include "platform/Variant.h"

#include <span>

namespace Orvane4_4 {

// Strip-chart mode: whether it is on, the length of the visible X window, and the
// two methods that hand new rows of samples to the control. The methods only check
// that the mode is on and raise their event; the control's handler appends the rows.
//
// Each profile keeps a window of its Profile(p)->NumSamples() samples (100 unless the
// host sets it): new rows push the oldest out, so a window shows at most that many
// samples whatever DisplayLength asks for (at 100 rows a second, the default keeps 1 s).
// Set NumSamples to the rows the window should hold.
//
// What an append costs: every call ranges the windows again and makes the ticks and
// labels of the X scales whose range moved, whatever the number of rows it carries;
// its Redraw draws the chart. On a chart of 8 profiles of 1,000 samples (1200 x 700,
// legend shown) a call of one row takes about a sixth of the CPU of a full Refresh,
// and a call with its Redraw a little more than a Refresh. A block of rows costs little
// more than one row: a host that collects its rows and hands them over in one call
// (every 100 ms, say) and draws once per call spends a tenth (blocks of 10) or a
// hundredth (blocks of 100) per row.
class TrendClass : public CheckingSetting {
    Q_OBJECT
public:
    explicit TrendClass(QObject* parent = nullptr);

    // Stored only: no event and no property-changed notification.
    bool Enable() const;
    void setEnable(bool v);

    // In units of the X scales (days on a date-time scale); greater than 0, and only
    // while Enable is set.
    double DisplayLength() const;
    void setDisplayLength(double v);

    // New rows for every profile: rows 1..NumSamples, column 2p-1 X and 2p Y of profile p.
    // appendOpt is not read; the event always carries aoAppendToEnd.
    void AddData(int NumSamples, const platform::Variant& vDataToAddArray, AppendOpts appendOpt = aoAppendToEnd);
    // The same rows as plain doubles, row by row, `columns` values per row. A trailing
    // partial row is not part of the block.
    void AddData(int NumSamples, std::span<const double> rowMajor, int columns, AppendOpts appendOpt = aoAppendToEnd);

    // New rows for one profile (1-based idxProfile): column 1 X, column 2 Y.
    void AddDataSingleProfile(short idxProfile, int NumSamples, const platform::Variant& vDataToAddArray,
                              AppendOpts appendOpt = aoAppendToEnd);
    // The same with X and Y as plain doubles; the block has as many rows as the shorter of the two.
    void AddDataSingleProfile(short idxProfile, int NumSamples, std::span<const double> x, std::span<const double> y,
                              AppendOpts appendOpt = aoAppendToEnd);

signals:
    // vDataToAddArray is a copy of the caller's value: an array is copied, not shared.
    void TrendDataAdded(int NumSamples, platform::Variant vDataToAddArray, Orvane4_4::AppendOpts appendOpt);
    void TrendDataAddedSingleProfile(short idxProfile, int NumSamples, platform::Variant vDataToAddArray,
                                     Orvane4_4::AppendOpts appendOpt);
    void TrendDispLength();

private:
    struct Private;
};

} // namespace Orvane4_4
