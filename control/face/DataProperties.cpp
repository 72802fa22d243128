// Sample data through the public interface: whole arrays and single cells.
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "face/DataArrays.h"
#include "state/DataStore.h"
#include "state/StepTrap.h"
#include "platform/Str.h"

#include <algorithm>

namespace Orvane4_4 {

namespace {

// Gives a host access to chart samples, either a whole array at a time or one cell through a
// cursor made of Row and Column. The array members pass their arguments on to the DataArrays
// functions together with the control's ChartState. The cell members expect Row and Column to be
// set first: they turn the cursor into a profile, an X or Y side and a row, then touch that one
// sample. A stored cell raises RescaleNeeded and ChartDataLoaded; a refused one is logged and
// leaves the samples as they were.
constexpr int kMaxRow = 1000000;

QString num(long long v) { return QString::number(v); }

// Where the cell cursor points: m = Column mod 2 (1: X, 0: Y) and the profile
// p = (Column + 1) \ 2, counted from 1. Each step is reported under `procedure`
// when it fails and the next one still runs.
struct CellAddress {
    int remainder = 0;
    int profile = 0;
    bool rowInRange = true; // stays true when the row check itself failed
};

// Column 3 gives remainder 1 and profile (3 + 1) / 2 = 2, the X side of the second profile. Column
// 4 gives remainder 0 and, as 5 / 2 rounds down, profile 2 again, its Y side.
CellAddress addressCell(ChartState& s, const QString& procedure)
{
    CellAddress a;
    Steps step{s, procedure};
    step([&] {
        s.log.StepText = QStringLiteral("Column=") + num(s.Column);
        a.remainder = s.Column % 2;
        s.log.StepText = QStringLiteral("Remainder=") + num(a.remainder);
    });
    step([&] {
        a.profile = (s.Column + 1) / 2;
        s.log.StepText = QStringLiteral("Profile=") + num(a.profile);
    });
    step([&] {
        // Arrays left short by a raised NumSamples are sized here, so every row up
        // to NumSamples can be reached.
        ResizeProfileSamplesIfChanged(s, a.profile - 1);
        // Has to follow the resize above. NumSamples belongs to one profile, so the same Row can
        // be in range for one and refused for another. If either call throws, rowInRange keeps its
        // initial true and the bounds test in cellOf decides instead.
        a.rowInRange = s.Row <= ProfileAt(s, a.profile - 1).NumSamples();
    });
    return a;
}

// The reference points into the profile's vector, so one lookup serves both reading and writing.
// Use it at once: resizing the vector would leave it dangling.
double& cellOf(ChartState& s, const CellAddress& a)
{
    ProfileSamples& d = SamplesAt(s, a.profile - 1);
    std::vector<double>& v = a.remainder == 1 ? d.X : d.Y;
    // Row counts from 1, so with 10 samples row 10 is index 9 and row 11 raises. The test uses the
    // vector's real size, not NumSamples, and so still holds when addressCell could not finish its
    // row check.
    if (s.Row < 1 || std::size_t(s.Row) > v.size())
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
    return v[std::size_t(s.Row - 1)];
}

QString rowNotValid(const ChartState& s, int profile)
{
    return QStringLiteral("Row value (") + num(s.Row) + QStringLiteral(") not valid for profile ") + num(profile) + QLatin1Char('.');
}

// Writes `value` into the cell under the cursor; true when it was stored. The
// Data field takes the value whatever happens.
bool writeCell(ChartState& s, double value, const QString& procedure)
{
    s.log.StepText.clear();
    s.Data = value;
    const CellAddress a = addressCell(s, procedure);
    if (!a.rowInRange) {
        s.log.ErrorMessage = rowNotValid(s, a.profile);
        LogErrorMessage(s.log, procedure, s.log.ErrorMessage);
        return false;
    }
    // Becomes true only in the last statement of the step, so an exception from cellOf leaves it
    // false and the flags below stay untouched.
    bool stored = false;
    Steps(s, procedure)([&] {
        s.log.StepText = (a.remainder == 1 ? QStringLiteral("Set X Data, ") : QStringLiteral("Set Y Data, ")) + platform::doubleToText(value)
            + QStringLiteral(", for Profile ") + num(a.profile) + QStringLiteral(" at row ") + num(s.Row);
        cellOf(s, a) = s.Data;
        // Comes after the assignment, so samples are marked as changed only when a cell was really
        // written.
        MarkSamplesChanged(s, SamplesAt(s, a.profile - 1));
        stored = true;
    });
    if (stored) {
        s.RescaleNeeded = true;
        s.ChartDataLoaded = true;
    }
    return stored;
}

} // namespace

platform::Variant Orvane4Ctl::ChartData() const { return GetChartDataArray(*d); }
void Orvane4Ctl::setChartData(const platform::Variant& value) { SetChartDataArray(*d, value); }
void Orvane4Ctl::setChartData(const double* values, int rows, int columns) { SetChartDataDoubles(*d, values, rows, columns); }

platform::Variant Orvane4Ctl::ProfileData(short profileIndex) const { return GetProfileArray(*d, profileIndex, ProfileArray::XY); }
void Orvane4Ctl::setProfileData(short profileIndex, const platform::Variant& value)
{
    SetProfileArray(*d, profileIndex, ProfileArray::XY, value);
}
void Orvane4Ctl::setProfileData(short profileIndex, const double* values, int rows)
{
    SetProfileDataDoubles(*d, profileIndex, values, rows);
}
platform::Variant Orvane4Ctl::ProfileXData(short profileIndex) const { return GetProfileArray(*d, profileIndex, ProfileArray::X); }
void Orvane4Ctl::setProfileXData(short profileIndex, const platform::Variant& value)
{
    SetProfileArray(*d, profileIndex, ProfileArray::X, value);
}
platform::Variant Orvane4Ctl::ProfileYData(short profileIndex) const { return GetProfileArray(*d, profileIndex, ProfileArray::Y); }
void Orvane4Ctl::setProfileYData(short profileIndex, const platform::Variant& value)
{
    SetProfileArray(*d, profileIndex, ProfileArray::Y, value);
}

namespace {

// An invalid view becomes a span of length 0, so the caller cannot tell a failure from a profile
// without samples; copySamples makes that difference with -1.
std::span<const double> viewOf(ChartState& s, short profileIndex, ProfileArray which)
{
    const SampleView v = ViewProfileSamples(s, profileIndex, which);
    return {which == ProfileArray::X ? v.x : v.y, std::size_t(v.valid ? v.rows : 0)};
}

// Returns the number of samples the profile has, not the number copied, or -1 on failure. With 500
// samples and rows = 100 it copies the first 100 and returns 500, so a caller can ask with rows =
// 0 and then size its buffer.
int copySamples(ChartState& s, short profileIndex, ProfileArray which, double* values, int rows)
{
    const SampleView v = ViewProfileSamples(s, profileIndex, which);
    if (!v.valid)
        return -1;
    // A negative rows counts as 0, and a buffer larger than the profile is filled only as far as
    // samples exist.
    const std::size_t n = std::size_t(std::clamp(rows, 0, v.rows));
    if (which != ProfileArray::XY) {
        std::copy_n(which == ProfileArray::X ? v.x : v.y, n, values);
        return v.rows;
    }
    for (std::size_t r = 0; r < n; ++r) {
        // X and Y alternate, so the buffer needs two doubles per row: 3 rows fill values[0] to
        // values[5].
        values[2 * r] = v.x[r];
        values[2 * r + 1] = v.y[r];
    }
    return v.rows;
}

} // namespace

std::span<const double> Orvane4Ctl::ProfileXDataView(short profileIndex) const { return viewOf(*d, profileIndex, ProfileArray::X); }
std::span<const double> Orvane4Ctl::ProfileYDataView(short profileIndex) const { return viewOf(*d, profileIndex, ProfileArray::Y); }
int Orvane4Ctl::ProfileData(short profileIndex, double* values, int rows) const
{
    return copySamples(*d, profileIndex, ProfileArray::XY, values, rows);
}
int Orvane4Ctl::ProfileXData(short profileIndex, double* values, int rows) const
{
    return copySamples(*d, profileIndex, ProfileArray::X, values, rows);
}
int Orvane4Ctl::ProfileYData(short profileIndex, double* values, int rows) const
{
    return copySamples(*d, profileIndex, ProfileArray::Y, values, rows);
}

int Orvane4Ctl::Row() const { return d->Row; }

void Orvane4Ctl::setRow(int value)
{
    ChartState& s = *d;
    // Only the fixed limits are tested here. Whether the row exists depends on the profile that
    // Column selects, so that test waits until a cell is used and Row and Column can be set in
    // either order.
    if (value < 1 || value > kMaxRow) {
        s.log.ErrorMessage = QStringLiteral("Row value (") + num(value) + QStringLiteral(") out of range");
        LogErrorMessage(s.log, QStringLiteral("Let Row"), s.log.ErrorMessage);
        return;
    }
    s.Row = value;
    s.notify(QStringLiteral("Row"));
}

short Orvane4Ctl::Column() const { return d->Column; }

void Orvane4Ctl::setColumn(short value)
{
    ChartState& s = *d;
    // Each profile owns two columns, so 3 profiles accept 1 to 6. A refused value keeps the old
    // Column and sends no notification.
    if (value < 1 || int(value) > 2 * int(s.NumProfiles)) {
        s.log.ErrorMessage = QStringLiteral("Column value (") + num(value) + QStringLiteral(") out of range");
        LogErrorMessage(s.log, QStringLiteral("Let Column"), s.log.ErrorMessage);
        return;
    }
    s.Column = value;
    s.notify(QStringLiteral("Column"));
}

double Orvane4Ctl::Data() const
{
    // The method is const but works on the state behind d: a read sets StepText and may size the
    // profile's arrays through addressCell.
    ChartState& s = *d;
    const QString procedure = QStringLiteral("Get Data");
    s.log.StepText = QStringLiteral("  ");
    const CellAddress a = addressCell(s, procedure);
    if (!a.rowInRange) {
        s.log.ErrorMessage = rowNotValid(s, a.profile);
        LogErrorMessage(s.log, procedure, s.log.ErrorMessage);
        return 0;
    }
    // Stays 0 when the step fails, the same value that a refused row returns.
    double result = 0;
    Steps(s, procedure)([&] {
        s.log.StepText = (a.remainder == 1 ? QStringLiteral("Get X Data for Profile ") : QStringLiteral("Get Y Data for Profile "))
            + num(a.profile) + QStringLiteral(" at row ") + num(s.Row);
        result = cellOf(s, a);
    });
    return result;
}

void Orvane4Ctl::setData(double value)
{
    // A write that stored nothing changes no flag and sends no notification.
    if (writeCell(*d, value, QStringLiteral("Let Data")))
        d->notify(QStringLiteral("Data"));
}

void Orvane4Ctl::SetNULLData()
{
    // Takes the same path as setData, so the Data field also becomes kNullValue, but no
    // notification follows.
    writeCell(*d, kNullValue, QStringLiteral("SetNULLData"));
}

void Orvane4Ctl::ClearChartData()
{
    // The namespace prefix selects the free function; the bare name would find this member, which
    // takes no argument.
    Orvane4_4::ClearChartData(*d);
}

} // namespace Orvane4_4
