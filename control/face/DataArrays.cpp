#include "face/DataArrays.h"

#include "state/ChartState.h"
#include "state/DataStore.h"
#include "state/ProfileClassInternal.h"
#include "state/SampleFacts.h"
#include "state/StepTrap.h"
#include "platform/LargePages.h"
#include "platform/MessageBox.h"
#include "render/ProfileLines.h"
#include "platform/RuntimeError.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Orvane4_4 {

using platform::RuntimeError;
using platform::Variant;
using platform::VariantArray;
using platform::VarType;

namespace {

QString num(long long v) { return QString::number(v); }

QString arrayName(ProfileArray which)
{
    switch (which) {
    case ProfileArray::X: return QStringLiteral("ProfileXData");
    case ProfileArray::Y: return QStringLiteral("ProfileYData");
    default: return QStringLiteral("ProfileData");
    }
}

// One column of the host's array that a setter reads: rows 1..rows of `column`
// (0 for a one-dimensional array) go into X or Y of `profile` (counted from 0).
struct ColumnRead {
    int profile;
    bool isY;
    int column;
    int rows;
};

// What a host handed over, as far as the shape check needs it.
struct Shape {
    bool isArray = false;
    int dims = 0;
    int lb[2] = {0, 0};
    int ub[2] = {-1, -1};
};

Shape shapeOf(const VariantArray* a)
{
    Shape sh;
    if (!a)
        return sh;
    sh.isArray = true;
    sh.dims = a->dims();
    for (int d = 0; d < sh.dims && d < 2; ++d) {
        sh.lb[d] = a->lbound(d + 1);
        sh.ub[d] = a->ubound(d + 1);
    }
    return sh;
}

// The first cell that the reads need and the host's array lacks, in the order the
// reads take them, with the failure that reading it raises.
struct MissingCell {
    std::size_t read;
    int row;
    int error;
};

std::optional<MissingCell> firstMissingCell(const Shape& sh, int dims, const std::vector<ColumnRead>& reads)
{
    for (std::size_t i = 0; i < reads.size(); ++i) {
        const ColumnRead& rd = reads[i];
        if (rd.rows <= 0)
            continue;
        if (!sh.isArray)
            return MissingCell{i, 1, platform::err::TypeMismatch};
        if (sh.dims != dims)
            return MissingCell{i, 1, platform::err::SubscriptOutOfRange};
        if (dims == 2 && (rd.column < sh.lb[1] || rd.column > sh.ub[1]))
            return MissingCell{i, 1, platform::err::SubscriptOutOfRange};
        if (sh.lb[0] > 1 || sh.ub[0] < 1)
            return MissingCell{i, 1, platform::err::SubscriptOutOfRange};
        if (sh.ub[0] < rd.rows)
            return MissingCell{i, sh.ub[0] + 1, platform::err::SubscriptOutOfRange};
    }
    return std::nullopt;
}

QString readStepText(const ColumnRead& rd, int row)
{
    return (rd.isY ? QStringLiteral("read Y data at sample index ") : QStringLiteral("read X data at sample index ")) + num(row)
        + QStringLiteral(", profile= ") + num(rd.profile);
}

// A run-time failure of a data procedure: reported with the step of the moment.
void reportFailure(ChartState& s, const QString& procedure, const RuntimeError& e)
{
    Steps(s, procedure).report(e);
}

void reportFailureAt(ChartState& s, const QString& procedure, const ColumnRead& rd, int row, const RuntimeError& e)
{
    s.log.StepText = readStepText(rd, row);
    reportFailure(s, procedure, e);
}

struct BadCell {
    bool isY;
    bool errorValue;
    int profile; // counted from 0
    int row;
    QString text;
};

QString badCellMessage(bool chartForm, const BadCell& b)
{
    QString m = (b.isY ? QStringLiteral("Y") : QStringLiteral("X")) + QStringLiteral(" data not numeric.  Defaulting to 0.  (");
    if (b.errorValue)
        m += chartForm ? QStringLiteral("Error data at index: ") : QStringLiteral("Error for profile index: ");
    else
        m += QStringLiteral("Data obtained: ") + b.text + (chartForm ? QStringLiteral(", at index: ") : QStringLiteral(", for profile index: "));
    return m + num(b.profile + 1) + QStringLiteral(", row: ") + num(b.row) + QLatin1Char(')');
}

bool showsBoxes(const ChartState& s)
{
    return s.log.m_LogFile && s.log.m_LogFile->DisplayErrorMsg();
}

// Everything a setter does once the new samples are in place: the flags, the
// bad-cell lines, at most one summary box, the notification.
void finishStore(ChartState& s, const QString& name, bool chartForm, const std::vector<BadCell>& bad)
{
    s.RescaleNeeded = true;
    s.ChartDataLoaded = true;
    BoundedReportLog cells(s.log, name, QStringLiteral("bad cells"));
    for (const BadCell& b : bad) {
        if (!cells.writesNext()) {
            // Past the lines that are written, only the last message is kept.
            cells.skip();
            continue;
        }
        cells.report(badCellMessage(chartForm, b));
    }
    if (!bad.empty() && !cells.writesNext())
        s.log.ErrorMessage = badCellMessage(chartForm, bad.back());
    cells.finish();
    if (!bad.empty() && showsBoxes(s))
        platform::MessageBox::show(QStringLiteral("An error was encountered with one or more ") + name + QStringLiteral(" values.") + QChar(13)
                                   + QStringLiteral("Refer to the error log file (") + ErrorLogPath(s.log.LogFolder)
                                   + QStringLiteral(") for more details."));
    s.notify(name);
}

// The cell that read `rd` takes at `row`.
const Variant& cellAt(const VariantArray& arr, int dims, const ColumnRead& rd, int row)
{
    return dims == 2 ? arr.at(row, rd.column) : arr.at(row);
}

// Reads the cells of `reads` from a host array into new sample arrays and, when
// every cell could be read, puts them in place of the old ones.
void storeFromVariant(ChartState& s, const QString& name, bool chartForm, int dims, const std::vector<ColumnRead>& reads,
                      const Variant& value)
{
    const QString procedure = QStringLiteral("Let ") + name;
    std::shared_ptr<VariantArray> holder;
    if (value.isArray())
        holder = value.toArray();
    const VariantArray* arr = holder.get();

    if (auto miss = firstMissingCell(shapeOf(arr), dims, reads)) {
        reportFailureAt(s, procedure, reads[miss->read], miss->row, RuntimeError(miss->error));
        return;
    }

    std::vector<std::vector<double>> fresh(reads.size());
    std::vector<double*> dst(reads.size());
    int maxRows = 0;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        fresh[i].resize(std::size_t(std::max(reads[i].rows, 0)));
        dst[i] = fresh[i].data();
        maxRows = std::max(maxRows, reads[i].rows);
    }

    // The host's array is stored row by row, so the cells are visited in blocks of
    // rows; the bad-cell reports are then put back into the order of the reads.
    struct Bad {
        std::size_t read;
        BadCell cell;
    };
    std::vector<Bad> bad;
    try {
        QString text;
        auto convert = [&](std::size_t i, int row, const Variant& v) {
            double x;
            const CellKind kind = ClassifyCell(v, x, text);
            if (kind != CellKind::Number) [[unlikely]] {
                const ColumnRead& rd = reads[i];
                bad.push_back({i, BadCell{rd.isY, kind == CellKind::ErrorValue, rd.profile, row, std::move(text)}});
                text.clear();
                x = 0;
            }
            dst[i][row - 1] = x;
        };
        // Runs of Double cells are copied as they stand, with one type test per
        // cell and no conversion; any other cell is classified on its own. The
        // cells of read i from `firstRow` to `lastRow` start at `cells`.
        auto convertRows = [&](std::size_t i, const Variant* cells, std::size_t stride, int firstRow, int lastRow) {
            for (int row = firstRow; row <= lastRow; ++row) {
                const Variant* at = cells + std::size_t(row - firstRow) * stride;
                row += int(Variant::copyDoubles(at, stride, std::size_t(lastRow - row + 1), dst[i] + (row - 1)));
                if (row <= lastRow)
                    convert(i, row, cells[std::size_t(row - firstRow) * stride]);
            }
        };
        if (maxRows > 0 && dims == 2) {
            // Every cell read is inside the bounds (checked above). The rows go in
            // blocks, small enough that a block's cells stay in the cache while
            // each read takes its column out of them.
            constexpr int kBlockRows = 512;
            const std::size_t stride = std::size_t(arr->count(2));
            std::vector<std::size_t> offset(reads.size());
            for (std::size_t i = 0; i < reads.size(); ++i)
                offset[i] = std::size_t(reads[i].column - arr->lbound(2));
            const Variant* rowOne = arr->data() + std::size_t(1 - arr->lbound(1)) * stride;
            for (int first = 1; first <= maxRows; first += kBlockRows) {
                const Variant* block = rowOne + std::size_t(first - 1) * stride;
                for (std::size_t i = 0; i < reads.size(); ++i)
                    convertRows(i, block + offset[i], stride, first, std::min(first + kBlockRows - 1, reads[i].rows));
            }
        } else if (maxRows > 0) {
            const Variant* cells = arr->data() + std::size_t(1 - arr->lbound(1));
            for (std::size_t i = 0; i < reads.size(); ++i)
                convertRows(i, cells, 1, 1, reads[i].rows);
        }
    } catch (...) {
        // Find the cell that fails first in the order of the reads and report it.
        QString text;
        double x;
        for (const ColumnRead& rd : reads) {
            for (int row = 1; row <= rd.rows; ++row) {
                try {
                    ClassifyCell(cellAt(*arr, dims, rd, row), x, text);
                } catch (...) {
                    reportFailureAt(s, procedure, rd, row, platform::toRuntimeError(std::current_exception()));
                    return;
                }
            }
        }
        reportFailure(s, procedure, platform::toRuntimeError(std::current_exception()));
        return;
    }
    std::stable_sort(bad.begin(), bad.end(), [](const Bad& l, const Bad& r) { return l.read < r.read; });
    std::vector<BadCell> badCells;
    badCells.reserve(bad.size());
    for (Bad& b : bad)
        badCells.push_back(std::move(b.cell));

    for (std::size_t i = 0; i < reads.size(); ++i) {
        ProfileSamples& d = SamplesAt(s, reads[i].profile);
        (reads[i].isY ? d.Y : d.X).swap(fresh[i]);
        MarkSamplesChanged(s, d);
    }
    if (!reads.empty())
        s.log.StepText = readStepText(reads.back(), std::max(reads.back().rows, 1));
    finishStore(s, name, chartForm, badCells);
}

// The same from a row-major block of doubles: the reads come in pairs, X then Y of
// one profile, and every double is a sample as it stands.
void storeFromDoubles(ChartState& s, const QString& name, const std::vector<ColumnRead>& reads, const double* values, int rows,
                      int columns)
{
    const QString procedure = QStringLiteral("Let ") + name;
    Shape sh;
    sh.isArray = values != nullptr;
    sh.dims = 2;
    sh.lb[0] = sh.lb[1] = 1;
    sh.ub[0] = std::max(rows, 0);
    sh.ub[1] = std::max(columns, 0);
    if (auto miss = firstMissingCell(sh, 2, reads)) {
        reportFailureAt(s, procedure, reads[miss->read], miss->row, RuntimeError(miss->error));
        return;
    }

    // Every cell is there: nothing below can fail but the sizing of the store.
    const std::size_t stride = std::size_t(columns);
    for (std::size_t i = 0; i + 1 < reads.size(); i += 2) {
        const ColumnRead& rx = reads[i];
        const ColumnRead& ry = reads[i + 1];
        const std::size_t n = std::size_t(std::max(rx.rows, 0));
        ProfileSamples& d = SamplesAt(s, rx.profile);
        ReserveSamples(d, n);
        d.X.resize(n);
        d.Y.resize(n);
        MarkSamplesChanged(s, d);
        // The facts that the range pass and the drawing read are found on the way,
        // and the line's spans when its last drawing's job may draw it again.
        CopyProfileRows(s, rx.profile, d, values + (rx.column - 1), values + (ry.column - 1), stride, n);
    }
    if (!reads.empty())
        s.log.StepText = readStepText(reads.back(), std::max(reads.back().rows, 1));
    finishStore(s, name, /*chartForm=*/name == QLatin1String("ChartData"), {});
}

// The reads of ChartData: for each profile, X from column 2p - 1, then Y from 2p.
std::vector<ColumnRead> chartDataReads(ChartState& s)
{
    std::vector<ColumnRead> reads;
    reads.reserve(std::size_t(std::max<int>(s.NumProfiles, 0)) * 2);
    for (int p = 0; p < s.NumProfiles; ++p) {
        const int n = ProfileAt(s, p).NumSamples();
        reads.push_back({p, false, 2 * p + 1, n});
        reads.push_back({p, true, 2 * p + 2, n});
    }
    return reads;
}

std::vector<ColumnRead> profileReads(ChartState& s, int p, ProfileArray which)
{
    const int n = ProfileAt(s, p).NumSamples();
    switch (which) {
    case ProfileArray::X: return {{p, false, 0, n}};
    case ProfileArray::Y: return {{p, true, 0, n}};
    default: return {{p, false, 1, n}, {p, true, 2, n}};
    }
}

// An index outside 1..NumProfiles is reported; the caller then does nothing, and
// the message says so: a getter reads nothing, a setter changes nothing.
bool checkProfileIndex(ChartState& s, short profileIndex, const QString& procedure, const QString& name, bool isGetter)
{
    if (profileIndex >= 1 && profileIndex <= s.NumProfiles)
        return true;
    s.log.ErrorMessage = name + QStringLiteral(" profileIndex value (") + num(profileIndex) + QStringLiteral(") out of range.  ")
        + (isGetter ? QStringLiteral("Nothing was read.") : QStringLiteral("Nothing was changed."));
    LogErrorMessage(s.log, procedure, s.log.ErrorMessage);
    return false;
}

// Raises 9 at the first sample that profile p's arrays lack, after the step that
// names it.
void requireSamples(ChartState& s, const std::vector<double>& a, int n)
{
    if (a.size() < std::size_t(std::max(n, 0))) {
        s.log.StepText = QStringLiteral("idxSamples=") + num(qint64(a.size()) + 1);
        throw RuntimeError(platform::err::SubscriptOutOfRange);
    }
}

} // namespace

platform::Variant GetChartDataArray(ChartState& s)
{
    s.log.StepText.clear();
    Variant result;
    Steps(s, QStringLiteral("Get ChartData"))([&] {
        const int profiles = std::max<int>(s.NumProfiles, 0);
        s.log.StepText = QStringLiteral("Determine greatest number of samples");
        std::vector<int> n(std::size_t(profiles), 0);
        int greatest = 0;
        for (int p = 0; p < profiles; ++p) {
            ResizeProfileSamplesIfChanged(s, p);
            n[std::size_t(p)] = std::max(ProfileAt(s, p).NumSamples(), 0);
            greatest = std::max(greatest, n[std::size_t(p)]);
        }
        s.log.StepText = QStringLiteral("Greatest number of samples - ") + num(greatest);
        VariantArray arr(1, greatest, 1, 2 * profiles);

        std::vector<const ProfileSamples*> src(std::size_t(profiles), nullptr);
        for (int p = 0; p < profiles; ++p) {
            s.log.StepText = QStringLiteral("idxProfile=") + num(p + 1) + QStringLiteral(" NumSamples=") + num(n[std::size_t(p)]);
            const ProfileSamples& d = SamplesAt(s, p);
            requireSamples(s, d.X.size() <= d.Y.size() ? d.X : d.Y, n[std::size_t(p)]);
            src[std::size_t(p)] = &d;
        }
        // Below a profile's last sample its cells hold 0.
        for (int r = 1; r <= greatest; ++r) {
            for (int p = 0; p < profiles; ++p) {
                const bool has = r <= n[std::size_t(p)];
                arr.at(r, 2 * p + 1) = Variant(has ? src[std::size_t(p)]->X[std::size_t(r - 1)] : 0.0);
                arr.at(r, 2 * p + 2) = Variant(has ? src[std::size_t(p)]->Y[std::size_t(r - 1)] : 0.0);
            }
        }
        if (profiles > 0 && n.back() > 0)
            s.log.StepText = QStringLiteral("idxSamples=") + num(n.back());
        result = Variant(std::make_shared<VariantArray>(std::move(arr)));
    });
    return result;
}

void SetChartDataArray(ChartState& s, const platform::Variant& value)
{
    s.log.StepText.clear();
    Steps(s, QStringLiteral("Let ChartData"))([&] {
        for (int p = 0; p < s.NumProfiles; ++p)
            ResizeProfileSamplesIfChanged(s, p);
        storeFromVariant(s, QStringLiteral("ChartData"), true, 2, chartDataReads(s), value);
    });
}

void SetChartDataDoubles(ChartState& s, const double* values, int rows, int columns)
{
    s.log.StepText.clear();
    Steps(s, QStringLiteral("Let ChartData"))([&] {
        for (int p = 0; p < s.NumProfiles; ++p)
            ResizeProfileSamplesIfChanged(s, p);
        storeFromDoubles(s, QStringLiteral("ChartData"), chartDataReads(s), values, rows, columns);
    });
}

SampleView ViewProfileSamples(ChartState& s, short profileIndex, ProfileArray which)
{
    const QString name = arrayName(which);
    const QString procedure = QStringLiteral("Get ") + name;
    s.log.StepText.clear();
    if (!checkProfileIndex(s, profileIndex, procedure, name, true))
        return {};
    SampleView view;
    const bool viewed = Steps(s, procedure)([&] {
        const int p = profileIndex - 1;
        ResizeProfileSamplesIfChanged(s, p);
        view.rows = std::max(ProfileAt(s, p).NumSamples(), 0);
        s.log.StepText = QStringLiteral("profileIndex=") + num(profileIndex) + QStringLiteral(" NumSamples=") + num(view.rows);
        const ProfileSamples& d = SamplesAt(s, p);
        if (which != ProfileArray::Y) {
            requireSamples(s, d.X, view.rows);
            view.x = d.X.data();
        }
        if (which != ProfileArray::X) {
            requireSamples(s, d.Y, view.rows);
            view.y = d.Y.data();
        }
        if (view.rows > 0)
            s.log.StepText = QStringLiteral("idxSamples=") + num(view.rows);
        view.valid = true;
    });
    return viewed ? view : SampleView{};
}

platform::Variant GetProfileArray(ChartState& s, short profileIndex, ProfileArray which)
{
    const SampleView view = ViewProfileSamples(s, profileIndex, which);
    if (!view.valid)
        return {};
    Variant result;
    Steps(s, QStringLiteral("Get ") + arrayName(which))([&] {
        const int n = view.rows;
        VariantArray arr = which == ProfileArray::XY ? VariantArray(1, n, 1, 2) : VariantArray(1, n);
        Variant* cell = arr.data();
        for (int r = 0; r < n; ++r) {
            if (view.x)
                *cell++ = Variant(view.x[r]);
            if (view.y)
                *cell++ = Variant(view.y[r]);
        }
        result = Variant(std::make_shared<VariantArray>(std::move(arr)));
    });
    return result;
}

void SetProfileArray(ChartState& s, short profileIndex, ProfileArray which, const platform::Variant& value)
{
    const QString name = arrayName(which);
    s.log.StepText.clear();
    if (!checkProfileIndex(s, profileIndex, QStringLiteral("Let ") + name, name, false))
        return;
    Steps(s, QStringLiteral("Let ") + name)([&] {
        ResizeProfileSamplesIfChanged(s, profileIndex - 1);
        storeFromVariant(s, name, false, which == ProfileArray::XY ? 2 : 1, profileReads(s, profileIndex - 1, which), value);
    });
}

void SetProfileDataDoubles(ChartState& s, short profileIndex, const double* values, int rows)
{
    const QString name = QStringLiteral("ProfileData");
    s.log.StepText.clear();
    if (!checkProfileIndex(s, profileIndex, QStringLiteral("Let ") + name, name, false))
        return;
    Steps(s, QStringLiteral("Let ") + name)([&] {
        ResizeProfileSamplesIfChanged(s, profileIndex - 1);
        storeFromDoubles(s, name, profileReads(s, profileIndex - 1, ProfileArray::XY), values, rows, 2);
    });
}

void ClearChartData(ChartState& s)
{
    // Every sample becomes 0 (not the NULL value); a profile that cannot be reached
    // is passed over.
    for (int p = 0; p < s.NumProfiles; ++p) {
        Steps::quietly([&] {
            ResizeProfileSamplesIfChanged(s, p);
            ProfileSamples& d = SamplesAt(s, p);
            const std::size_t n = std::size_t(std::max(ProfileAt(s, p).NumSamples(), 0));
            std::fill_n(d.X.begin(), std::min(n, d.X.size()), 0.0);
            std::fill_n(d.Y.begin(), std::min(n, d.Y.size()), 0.0);
            MarkSamplesChanged(s, d);
        });
    }
    s.RescaleNeeded = true;
}

} // namespace Orvane4_4
