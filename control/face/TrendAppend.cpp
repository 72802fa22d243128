#include "face/TrendAppend.h"

#include "Orvane4_4/ProfileClass.h"
#include "Orvane4_4/ScaleClass.h"
#include "Orvane4_4/TrendClass.h"
#include "state/ChartState.h"
#include "state/DataStore.h"
#include "state/SampleFacts.h"
#include "state/StepTrap.h"
#include "interact/Scrollbars.h"
#include "platform/MessageBox.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"
#include "platform/Str.h"
#include "scales/AbsoluteRanges.h"
#include "scales/Ticks.h"

#include <algorithm>

namespace Orvane4_4 {
namespace {

const QString kNotNumeric = QStringLiteral(" data not numeric.  Defaulting to 0.  (");

// Where a cell of a trend block sits, for the messages of its bad cells. The all-
// profiles form names the profile as an index, the single-profile form as the
// profile number the host passed.
struct CellPlace {
    bool singleProfile = false;
    int profile = 0;
    int row = 0;
};

QString badCellMessage(QChar axis, const platform::Variant& v, const CellPlace& at)
{
    const QString row = QStringLiteral(", row: ") + QString::number(at.row) + QLatin1Char(')');
    const QString profile = QString::number(at.profile);
    QString text = QString(axis) + kNotNumeric;
    if (v.type() == platform::VarType::Error) {
        text += (at.singleProfile ? QStringLiteral("Error for profile: ") : QStringLiteral("Error data at index: ")) + profile + row;
    } else {
        // The cell's own text; a Null cell has none.
        const QString value = v.isNull() ? QString() : v.toString();
        text += QStringLiteral("Data obtained: ") + value
            + (at.singleProfile ? QStringLiteral(", for profile: ") : QStringLiteral(", at index: ")) + profile + row;
    }
    return text;
}

// The bad cells of one block go to the log only: the handler shows one summary box
// for the whole block instead of one box per cell, and leaves the host's LogFile
// settings alone. Past the lines that are written, a bad cell's message is made only
// for the last one, which ErrorMessage keeps.
class BadCells {
public:
    BadCells(ChartState& s, const QString& procedure) : m_s(s), m_log(s.log, procedure, QStringLiteral("bad cells")) {}

    void add(QChar axis, const platform::Variant& v, const CellPlace& at)
    {
        if (m_log.writesNext()) {
            m_log.report(badCellMessage(axis, v, at));
            return;
        }
        m_log.skip();
        m_last = Last{axis, &v, at};
    }
    bool any() const { return m_log.count() > 0; }
    void finish()
    {
        if (m_last.cell)
            m_s.log.ErrorMessage = badCellMessage(m_last.axis, *m_last.cell, m_last.at);
        m_log.finish();
    }

private:
    struct Last {
        QChar axis;
        const platform::Variant* cell = nullptr; // a cell of the block, alive while it is staged
        CellPlace at;
    };
    ChartState& m_s;
    BoundedReportLog m_log;
    Last m_last;
};

// The value a cell stages: numbers, Booleans (True is -1), empty cells and numeric
// text in the locale are taken; anything else (an error value, a date, Null, text
// that is no number) stages 0 and is reported as a bad cell.
double stageCell(const platform::Variant& v, QChar axis, const CellPlace& at, BadCells& bad)
{
    double value = 0;
    QString text;
    if (ClassifyCell(v, value, text) == CellKind::Number)
        return value;
    bad.add(axis, v, at);
    return 0.0;
}

// Stages rows 1..k of one column of the block. The step of a numeric cell names it
// ("X data 12.5"); that text is made only when it can be seen: for a failure while
// the cell is read, and for the column's last cell, whose step stays in place.
void stageColumn(ChartState& s, const platform::VariantArray& block, int column, int k, double* staged, QChar axis,
                 bool namesNumericCells, const CellPlace& place, BadCells& bad)
{
    const QString readStep = axis == QLatin1Char('X') ? QStringLiteral("read X data") : QStringLiteral("read Y data");
    s.log.StepText = readStep;
    auto cellStep = [&](const platform::Variant& v) { return QString(axis) + QStringLiteral(" data ") + v.toString(); };
    CellPlace at = place;
    for (int r = 1; r <= k; ++r) {
        at.row = r;
        const platform::Variant& v = block.at(r, column);
        try {
            staged[r - 1] = stageCell(v, axis, at, bad);
        } catch (...) {
            if (namesNumericCells && v.isNumeric())
                s.log.StepText = cellStep(v);
            throw;
        }
    }
    if (namesNumericCells && k >= 1) {
        const platform::Variant& last = block.at(k, column);
        if (last.isNumeric())
            s.log.StepText = cellStep(last);
    }
}

const platform::VariantArray& blockOf(const platform::Variant& data)
{
    const auto a = data.toArray(); // 13 when the block holds no array
    if (!a)
        throw platform::RuntimeError(platform::err::TypeMismatch);
    return *a;
}

// Rows the staging store needs: K, or fewer when the block ends earlier (reading
// then fails at the first missing row, before anything beyond it is staged).
int stagedRows(const platform::Variant& data, int k)
{
    if (!data.isArray() || !data.toArray() || data.toArray()->dims() < 1)
        return 0;
    return std::clamp(data.toArray()->ubound(1), 0, k);
}

void showSummaryBox(const ChartState& s, bool anyBad, const QString& lead)
{
    const LogClass* logFile = s.log.m_LogFile.get();
    if (!anyBad || !logFile || !logFile->DisplayErrorMsg())
        return;
    platform::MessageBox::show(lead + QLatin1Char('\r') + QStringLiteral("Refer to the error log file (") + ErrorLogPath(s.log.LogFolder)
                               + QStringLiteral(") for more details."));
}

// Profile q's window: its NumSamples setting, read at every append. A window that
// cannot take k new rows whole (more rows than the window, arrays shorter than the
// window) refuses the append.
int windowFor(const ChartState& s, int q, int k)
{
    if (q < 0 || q >= s.NumProfiles || std::size_t(q) >= s.Profile.size() || std::size_t(q) >= s.m_ChartData.size())
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
    const auto& profile = s.Profile[std::size_t(q)];
    if (!profile)
        throw platform::RuntimeError(platform::err::ObjectNotSet);
    const int n = profile->NumSamples();
    const ProfileSamples& d = s.m_ChartData[std::size_t(q)];
    if (k > n || d.X.size() < std::size_t(n) || d.Y.size() < std::size_t(n))
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
    return n;
}

// Drops the k oldest of the window's n samples of profile d and puts the new ones at
// its end, keeping the window in time order; the samples' facts move with them, so
// that the range pass and the drawing read only what changed.
void shiftIn(ChartState& s, ProfileSamples& d, int n, int k, const double* freshX, const double* freshY)
{
    const std::uint64_t was = d.Generation;
    MarkSamplesChanged(s, d);
    ShiftSamples(d.X, std::size_t(n), std::size_t(k), freshX, d.XFacts, was, d.Generation, true);
    ShiftSamples(d.Y, std::size_t(n), std::size_t(k), freshY, d.YFacts, was, d.Generation, false);
}

// The new window is in place: new absolute ranges, and the X scales follow them
// without the next layout resetting them to the full range. Those are the shown
// ranges now (the trend's window on X, the data's on Y): a zoom the user made goes
// with them, and so do its scroll bars and the pan it allowed. The mode stays.
void afterAppend(ChartState& s)
{
    s.ChartDataLoaded = true;
    s.log.StepText = QStringLiteral("CalculateAbsXY");
    CalculateAbsXY(s, ShownRanges::Made, TrendWindowNext::Yes);
    s.RescaleNeeded = false;
    ShowTrendWindow(s);
    if (s.XZoomed || s.YZoomed) {
        s.XZoomed = false;
        s.YZoomed = false;
        s.HScroll1->hide();
        HideVerticalBars(s);
        if (!s.PanMode)
            s.PicToolbar->setButtonEnabled(QStringLiteral("Pan"), false);
    }
}

} // namespace

void m_Trend_TrendDataAdded(ChartState& s, int numSamples, const platform::Variant& data)
{
    Steps trap{s, QStringLiteral("m_Trend_TrendDataAdded")};
    const QString cellProc = QStringLiteral("TrendData");
    s.log.StepText.clear();
    trap([&] {
        const int k = numSamples;
        s.log.StepText = QStringLiteral("newData initialization");
        if (k < 1)
            throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
        const int profiles = std::max<int>(s.NumProfiles, 0);
        const int rows = stagedRows(data, k);
        // Staging: profile q's new X values at [q * rows, q * rows + k), Y alike.
        std::vector<double> newX(std::size_t(profiles) * std::size_t(rows));
        std::vector<double> newY(newX.size());

        // Every cell is read before any profile changes; a block that ends early or
        // holds no array fails here with the profiles untouched.
        BadCells bad(s, cellProc);
        for (int p = 1; p <= profiles; ++p) {
            double* stagedX = newX.data() + std::size_t(p - 1) * std::size_t(rows);
            double* stagedY = newY.data() + std::size_t(p - 1) * std::size_t(rows);
            s.log.StepText = QStringLiteral("read X data");
            const platform::VariantArray& block = blockOf(data);
            // Numeric X cells name themselves in the step; Y cells keep "read Y data".
            stageColumn(s, block, 2 * p - 1, k, stagedX, QLatin1Char('X'), true, {false, p, 0}, bad);
            stageColumn(s, block, 2 * p, k, stagedY, QLatin1Char('Y'), false, {false, p, 0}, bad);
        }
        bad.finish();
        showSummaryBox(s, bad.any(), QStringLiteral("An error was encountered with one or more Trend data values."));

        s.log.StepText = QStringLiteral("Append to m_ChartData");
        // All or nothing: every window is checked before the first one moves.
        std::vector<int> window(static_cast<std::size_t>(profiles));
        for (int q = 0; q < profiles; ++q)
            window[std::size_t(q)] = windowFor(s, q, k);
        for (int q = 0; q < profiles; ++q) {
            ProfileSamples& d = s.m_ChartData[std::size_t(q)];
            const std::size_t offset = std::size_t(q) * std::size_t(rows);
            shiftIn(s, d, window[std::size_t(q)], k, newX.data() + offset, newY.data() + offset);
        }
        afterAppend(s);
    });
}

void m_Trend_TrendDataAddedSingleProfile(ChartState& s, short idxProfile, int numSamples, const platform::Variant& data)
{
    Steps trap{s, QStringLiteral("m_Trend_TrendDataAddedSingleProfile")};
    const QString cellProc = QStringLiteral("TrendData-SingleProfile");
    s.log.StepText.clear();
    trap([&] {
        const int k = numSamples;
        s.log.StepText = QStringLiteral("newData initialization");
        if (k < 1)
            throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
        const int rows = stagedRows(data, k);
        std::vector<double> newX(static_cast<std::size_t>(rows));
        std::vector<double> newY(newX.size());

        BadCells bad(s, cellProc);
        s.log.StepText = QStringLiteral("read X data");
        const platform::VariantArray& block = blockOf(data);
        stageColumn(s, block, 1, k, newX.data(), QLatin1Char('X'), true, {true, idxProfile, 0}, bad);
        stageColumn(s, block, 2, k, newY.data(), QLatin1Char('Y'), true, {true, idxProfile, 0}, bad);
        bad.finish();
        showSummaryBox(s, bad.any(),
                       QStringLiteral("An error was encountered with one or more Trend data values for profile ")
                           + QString::number(idxProfile) + QLatin1Char('.'));

        s.log.StepText = QStringLiteral("Append to m_ChartData");
        const int q = idxProfile - 1;
        const int n = windowFor(s, q, k);
        ProfileSamples& d = s.m_ChartData[std::size_t(q)];
        shiftIn(s, d, n, k, newX.data(), newY.data());
        afterAppend(s);
    });
}

void m_Trend_TrendDispLength(ChartState& s)
{
    // A failure here would otherwise leave through the trend object's signal into
    // the host's DisplayLength assignment; it is reported like the append's.
    Steps trap{s, QStringLiteral("m_Trend_TrendDispLength")};
    trap([&] {
        s.log.StepText = QStringLiteral("CalculateAbsXY");
        CalculateAbsXY(s);
        s.RescaleNeeded = false;
        ShowTrendWindow(s);
    });
}

} // namespace Orvane4_4
