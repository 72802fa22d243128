#include "shell/TrendPanel.h"

#include "shell/ExampleRegistry.h"
#include "shell/SetupFrame.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"
#include "platform/Clock.h"
#include "platform/OleDate.h"
#include "platform/Str.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace tallowby {

namespace {
using namespace Orvane4_4;

constexpr int DefaultUpdateTime = 1000;
constexpr int LongestUpdateTime = 32767;

// The current local date and time as an OLE date, a plain double in the blocks.
double NowOle()
{
    return platform::dateTimeToOle(platform::now());
}

// r * scale + offset with r the next random value, computed and kept in single
// precision as the sample values are.
float RandomIn(float scale, float offset)
{
    const float product = Rnd() * scale;
    return product + offset;
}

void AppendRow(frmMain& form, std::span<const double> row)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    chart.Trend()->AddData(1, row, int(row.size()), aoAppendToEnd);
    chart.Refresh();
    form.TrendSample += 1;
}

// The end of a replay: the timer and trend mode stop, the last picture stays.
void StopReplay(frmMain& form)
{
    form.Timer1->setEnabled(false);
    form.Orvane4Ctl1->Trend()->setEnable(false);
}

// Appends rows TrendSample + 1 .. TrendSample + n of `table` to every profile and
// moves the cursor on by n. `pastWindow` is the example's stop rule; rows the table
// does not hold (a data file that failed to load) stop the replay as well.
void ReplayTick(frmMain& form, const DataArray& table, int n, bool pastWindow)
{
    const int first = int(form.TrendSample);
    if (pastWindow || first < 0 || first + n > table.rows) {
        StopReplay(form);
        return;
    }
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const int columns = 2 * chart.NumProfiles();
    const std::span<const double> rows(table.values.data() + std::size_t(first) * table.columns,
                                       std::size_t(n) * table.columns);
    if (columns == table.columns) {
        chart.Trend()->AddData(n, rows, columns, aoAppendToEnd);
    } else {
        std::vector<double> block(std::size_t(n) * columns, 0.0);
        const int copied = std::min(columns, table.columns);
        for (int r = 0; r < n; ++r)
            std::copy_n(rows.begin() + std::size_t(r) * table.columns, copied, block.begin() + std::size_t(r) * columns);
        chart.Trend()->AddData(n, block, columns, aoAppendToEnd);
    }
    chart.Refresh();
    form.TrendSample += n;
}

// The analogue and the Boolean profile get one sample each; the limit lines span
// from the oldest X shown after this tick to now.
void AnalogBooleanTick(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const double now = NowOle();
    chart.setRow(2);
    chart.setColumn(1);
    const double oldest = chart.Data();
    for (short column : {short(5), short(7)}) {
        chart.setRow(1);
        chart.setColumn(column);
        chart.setData(oldest);
        chart.setRow(2);
        chart.setData(now);
    }
    const std::array<double, 1> x{now};
    const std::array<double, 1> analogue{double(Rnd()) + 21.5 - form.BooleanTrendState};
    chart.Trend()->AddDataSingleProfile(1, 1, x, analogue, aoAppendToEnd);
    const std::array<double, 1> state{double(form.BooleanTrendState)};
    chart.Trend()->AddDataSingleProfile(2, 1, x, state, aoAppendToEnd);
    chart.Refresh();
    form.TrendSample += 1;
}
} // namespace

std::optional<int> UpdateTimeFromText(const QString& text)
{
    const std::optional<double> value = platform::parseNumber(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    const double whole = std::nearbyint(*value);
    if (whole < 1)
        return std::nullopt;
    return whole > LongestUpdateTime ? LongestUpdateTime : int(whole);
}

int ReplayRowsPerTick(int intervalMs)
{
    return std::max(1, int(std::nearbyint(intervalMs / 2.0)));
}

void cmdStartTrend_Click(frmMain& form)
{
    form.Orvane4Ctl1->Trend()->setEnable(true);
    int interval = DefaultUpdateTime;
    if (const std::optional<int> used = UpdateTimeFromText(form.cbTrendUpdateTime->Text())) {
        interval = *used;
        if (interval == LongestUpdateTime)
            form.cbTrendUpdateTime->setText(QString::number(interval)); // the box shows the clamped value
    } else {
        form.cbTrendUpdateTime->setText(QString::number(DefaultUpdateTime));
    }
    form.Timer1->setInterval(interval);
    form.Timer1->setEnabled(true);
}

void cmdStopTrend_Click(frmMain& form)
{
    form.Timer1->setEnabled(false);
    form.Orvane4Ctl1->Trend()->setEnable(false);
    form.Orvane4Ctl1->Refresh();
}

void cbTrendUpdateTime_Click(frmMain& form)
{
    if (form.Timer1->Enabled())
        form.cmdStartTrend->setValue(true);
}

void Timer1_Timer(frmMain& form)
{
    const double sample = form.TrendSample;
    switch (form.CurrentExample) {
    case 81: {
        const std::array<double, 6> row{sample, RandomIn(30, 70), sample, RandomIn(30, 40), sample, RandomIn(30, 10)};
        AppendRow(form, row);
        break;
    }
    case 82: {
        const std::array<double, 6> row{sample, RandomIn(80, 10), sample, RandomIn(80, 10), sample, RandomIn(80, 10)};
        AppendRow(form, row);
        break;
    }
    case 83: {
        const int windowLength = form.Orvane4Ctl1->Profile(1)->NumSamples();
        ReplayTick(form, form.Data083, 1, sample > windowLength - 1);
        break;
    }
    case 84: {
        const int n = ReplayRowsPerTick(form.Timer1->Interval());
        const int windowLength = form.Orvane4Ctl1->Profile(1)->NumSamples();
        ReplayTick(form, form.Data084, n, sample + n > windowLength - 1);
        break;
    }
    case 85: {
        const double now = NowOle();
        const std::array<double, 4> row{now, RandomIn(20, 70), now, RandomIn(20, 20)};
        AppendRow(form, row);
        break;
    }
    case 86: {
        const std::array<double, 4> row{sample, RandomIn(25, 65), 2 * sample, RandomIn(250, 300)};
        AppendRow(form, row);
        break;
    }
    case 87:
        AnalogBooleanTick(form);
        break;
    default:
        break;
    }
}

void Timer2_Timer(frmMain& form)
{
    form.BooleanTrendState = form.BooleanTrendState == 1 ? 0 : 1;
    form.Timer2->setInterval(int(std::nearbyint(RandomIn(10000, 5000))));
}

namespace trend_panel {
const bool hooked = RegisterFormHook([](frmMain& form) {
    auto guarded = [&form](const char* name, void (*handler)(frmMain&)) {
        return [&form, name, handler] { RunGuarded(QLatin1String(name), [&form, handler] { handler(form); }); };
    };
    QObject::connect(form.cmdStartTrend, &CommandButton::Click, &form, guarded("cmdStartTrend_Click", cmdStartTrend_Click));
    QObject::connect(form.cmdStopTrend, &CommandButton::Click, &form, guarded("cmdStopTrend_Click", cmdStopTrend_Click));
    QObject::connect(form.cbTrendUpdateTime, &ComboBox::Click, &form,
                     guarded("cbTrendUpdateTime_Click", cbTrendUpdateTime_Click));
    // The timers guard their own ticks.
    QObject::connect(form.Timer1, &Timer::Tick, &form, [&form] { Timer1_Timer(form); });
    QObject::connect(form.Timer2, &Timer::Tick, &form, [&form] { Timer2_Timer(form); });
});
} // namespace trend_panel

} // namespace tallowby
