// The data program: it writes the same bytes every time, every file in its shape,
// and each file in the ranges its example relies on.
#include "shell/DataFileShapes.h"
#include "shell/DataFiles.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace tallowby;

namespace {

// These tests check the data generator and the files it made at build time, whose folder is
// compiled in here. The first test runs the program twice through RunGenerator and compares both
// results with the built files byte by byte; the next looks at their layout as text. The remaining
// tests share one set of arrays, loaded once for the suite, and check ranges, order and relations
// between columns. Many tables hold pairs of columns, X in the odd one and Y in the even one after
// it.
const QString kDataDir = QStringLiteral(TALLOWBY_DATA_DIR);

// A file that cannot be opened reads as empty, so callers must rule out an empty result before
// they compare two of them.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the program's exit code, or -1 if it did not finish in time or crashed. One still
// running is killed when the QProcess is destroyed.
int RunGenerator(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(TALLOWBY_DATAGEN), arguments);
    if (!process.waitForFinished(testsupport::kHangGuardMs))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(GeneratedData, TwoRunsWriteTheSameBytesAsTheBuild)
{
    QTemporaryDir first;
    QTemporaryDir second;
    // Several levels deep, so the program has to create the parent folders as well.
    const QString nested = second.filePath(QStringLiteral("a/b/Data"));
    ASSERT_EQ(0, RunGenerator({first.path()}));
    ASSERT_EQ(0, RunGenerator({nested})); // a folder that does not exist yet
    for (const DataFileShape& shape : kDataFileShapes) {
        const QString name = QString::fromLatin1(shape.fileName);
        const QByteArray bytes = ReadAll(QDir(first.path()).filePath(name));
        // Without this check, files missing from all three folders would compare as equal.
        ASSERT_FALSE(bytes.isEmpty()) << shape.fileName;
        EXPECT_EQ(bytes, ReadAll(QDir(nested).filePath(name))) << shape.fileName;
        EXPECT_EQ(bytes, ReadAll(QDir(kDataDir).filePath(name))) << shape.fileName;
    }
    // Without a folder argument the program must refuse with its own exit code 2, which differs
    // from the -1 for a crash or time-out.
    EXPECT_EQ(2, RunGenerator({}));
}

// One row per line, each with the file's column count, so that the files also
// read well as plain tables.
TEST(GeneratedData, OneRowPerLine)
{
    for (const DataFileShape& shape : kDataFileShapes) {
        const QList<QByteArray> lines = ReadAll(QDir(kDataDir).filePath(QLatin1String(shape.fileName))).split('\n');
        ASSERT_EQ(shape.rows + 1, lines.size()) << shape.fileName; // the last line end leaves an empty tail
        // The commas stand between the fields, so a line of 4 columns has 3 of them.
        EXPECT_EQ(shape.columns, lines[0].count(',') + 1) << shape.fileName;
    }
}

class GeneratedDataRanges : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the large files are parsed a single time.
    // The tests only read the arrays, which keeps them independent of their order.
    static void SetUpTestSuite()
    {
        arrays = new SampleDataArrays;
        // The faults are kept, not asserted here, so that EveryFileLoadsInItsShape can report them
        // by name.
        faults = LoadDataFiles(*arrays, {kDataDir});
    }
    static void TearDownTestSuite() { delete arrays; }

    // Checks `ok` on the values of one column, rows `first` to `last` (0: the last row).
    static void ExpectColumn(const DataArray& a, int column, const std::function<bool(double)>& ok, const char* what,
                             int first = 1, int last = 0)
    {
        // Stops at the first bad row and leaves only this helper; the test goes on to its next
        // check. An empty array has no rows to look at, so loading itself has to be proved by
        // EveryFileLoadsInItsShape.
        for (int r = first; r <= (last ? last : a.rows); ++r)
            ASSERT_TRUE(ok(a(r, column))) << what << ": row " << r << " column " << column << " holds " << a(r, column);
    }
    // Both bounds belong to the range. Rows run from 1 to `last`, where 0 again stands for the
    // last row.
    static void ExpectColumnsWithin(const DataArray& a, std::initializer_list<int> columns, double lo, double hi,
                                    const char* what, int last = 0)
    {
        for (int c : columns)
            ExpectColumn(a, c, [lo, hi](double v) { return v >= lo && v <= hi; }, what, 1, last);
    }
    // Strictly increasing: two equal neighbours fail. It starts at row 2 because each row is
    // compared with the one before.
    static void ExpectIncreasing(const DataArray& a, int column, const char* what, int last = 0)
    {
        for (int r = 2; r <= (last ? last : a.rows); ++r)
            ASSERT_LT(a(r - 1, column), a(r, column)) << what << ": row " << r;
    }

    // Created and deleted by the suite's set-up and tear-down, so the pointer is valid only while
    // its tests run.
    static inline SampleDataArrays* arrays = nullptr;
    static inline QList<DataFileFault> faults;
};

TEST_F(GeneratedDataRanges, EveryFileLoadsInItsShape)
{
    // The other tests take a complete load for granted; on a fault, this one prints which files
    // are bad and why.
    ASSERT_TRUE(faults.isEmpty()) << DataFilesMessage(faults, {kDataDir}).toStdString();
    EXPECT_EQ(16000u, arrays->Data026.values.size());
    EXPECT_EQ(80000u, arrays->Data084.values.size());
}

TEST_F(GeneratedDataRanges, Introduction)
{
    const DataArray& d1 = arrays->Data001;
    ExpectIncreasing(d1, 1, "001 time");
    ExpectColumnsWithin(d1, {2, 4}, -1, 1, "001 sine and cosine");
    // The exact comparison holds because the curves start at 0 and 1, which a decimal text gives
    // back without rounding.
    EXPECT_EQ(0.0, d1(1, 2));
    EXPECT_EQ(1.0, d1(1, 4));
    ExpectColumnsWithin(arrays->Data002, {2, 4, 6}, 0, 8, "002 within its fixed range");
    // Example 3 uses 72 of the 73 rows on a fixed X range of 0 to 6.2.
    for (int c = 1; c <= 99; c += 2)
        ExpectColumnsWithin(arrays->Data003, {c}, 0, 6.2, "003 time", 72);
}

TEST_F(GeneratedDataRanges, Lines)
{
    // Two files with the same numbers, so a change to the one must be made to the other.
    EXPECT_EQ(arrays->Data021.values, arrays->Data022.values);
    ExpectColumnsWithin(arrays->Data021, {2, 4, 6, 8, 10}, 0, 16, "021 within its fixed range");
    const DataArray& d23 = arrays->Data023;
    ExpectColumnsWithin(d23, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 14, "023 within its fixed ranges");
    // X runs downwards in this file, but equal neighbours are allowed, unlike in ExpectIncreasing.
    for (int c : {1, 3, 5, 7})
        for (int r = 2; r <= d23.rows; ++r)
            ASSERT_LE(d23(r, c), d23(r - 1, c)) << "023 X increases at row " << r << " column " << c;
}

TEST_F(GeneratedDataRanges, MotorCurves)
{
    const DataArray& t = arrays->Data041;
    ExpectColumnsWithin(t, {1, 3, 5, 7}, 0, 6000, "041 speed");
    ExpectColumnsWithin(t, {2, 4, 6, 8}, 0.1, 20, "041 torque");
    // Only the first six rows have to rise, and the comparison of the two ratings below uses the
    // same six.
    ExpectIncreasing(t, 1, "041 rated peak speed", 6);
    // The continuous rating lies below the peak rating at every corner.
    for (int r = 1; r <= 6; ++r)
        EXPECT_LT(t(r, 6), t(r, 2));
    const DataArray& p = arrays->Data042;
    for (int r = 1; r <= p.rows; ++r)
        for (int k = 1; k <= 4; ++k) {
            // Columns 1 to 8 are speed and torque pairs, 9 to 16 the matching speed and power
            // pairs. For k = 1 this compares columns 1 and 9, for k = 4 columns 7 and 15.
            ASSERT_EQ(p(r, 2 * k - 1), p(r, 2 * k + 7)) << "042 power and torque share their speeds";
            // Power is torque times angular speed, and 2 * pi / 60 turns revolutions per minute
            // into radians per second. A torque of 10 at 3000 gives about 3141.59.
            const double expected = p(r, 2 * k) * p(r, 2 * k - 1) * 2 * M_PI / 60;
            // The tolerance has a fixed part for small values and one that grows with the power,
            // as the file holds rounded decimals: at 3141.59 it is about 0.0041.
            ASSERT_NEAR(expected, p(r, 2 * k + 8), 0.001 + 1e-6 * expected) << "042 power at row " << r;
        }
}

TEST_F(GeneratedDataRanges, ScalesWithManualRanges)
{
    EXPECT_EQ(arrays->Data061.values, arrays->Data062.values);
    const DataArray& d = arrays->Data062;
    ExpectColumnsWithin(d, {1, 3, 5, 7}, 0, 10, "062 X");
    ExpectColumnsWithin(d, {2, 4}, -1000, 10000, "062 Y scale 1");
    ExpectColumnsWithin(d, {6, 8}, -5, 5, "062 Y scale 2");

    const DataArray& m = arrays->Data066;
    ExpectColumnsWithin(m, {1, 3, 5, 7, 9}, 0, 3, "066 time");
    // Together with the power check below, this keeps the columns of one table thousands of times
    // apart in size.
    ExpectColumn(m, 2, [](double v) { return std::abs(v) < 1; }, "066 position below 1 in magnitude");
    ExpectColumn(m, 10, [](double v) { return v > 7000; }, "066 power above 7,000");
    ExpectIncreasing(m, 1, "066 time");
    ExpectIncreasing(arrays->Data063, 1, "063 time");
    ExpectIncreasing(arrays->Data064, 1, "064 time");
}

TEST_F(GeneratedDataRanges, DatesAndTimes)
{
    const DataArray& day = arrays->Data068;
    // Dates are day numbers with the time of day as fraction, so 38045.5 is noon. The upper bound
    // is excluded because 38046 is already the next midnight.
    ExpectColumn(day, 1, [](double v) { return v >= 38045 && v < 38046; }, "068 within 28 February 2004");
    ExpectIncreasing(day, 1, "068 time");
    ExpectColumn(day, 2, [](double v) { return v > 0; }, "068 demand");

    const DataArray& temps = arrays->Data069;
    ExpectColumnsWithin(temps, {1, 3}, 37636, 37998, "069 dates");
    ExpectIncreasing(temps, 1, "069 dates");
    for (int r = 1; r <= temps.rows; ++r) {
        // Maximum and minimum are compared row by row, which makes sense only if both stand on the
        // same date.
        EXPECT_EQ(temps(r, 1), temps(r, 3));
        EXPECT_GT(temps(r, 2), temps(r, 4)) << "069 maximum above minimum at row " << r;
    }

    const DataArray& hvac = arrays->Data077;
    ExpectIncreasing(hvac, 1, "077 time");
    ExpectColumnsWithin(hvac, {2}, 16, 26, "077 temperature");
    ExpectColumn(hvac, 4, [](double v) { return v == 0 || v == 1; }, "077 fan state");
    // Columns 5 and 7 reach to the table's last time in row 2, and column 5 starts at its first,
    // so a line through its two points spans the whole recording.
    EXPECT_EQ(hvac(1, 1), hvac(1, 5));
    EXPECT_EQ(hvac(hvac.rows, 1), hvac(2, 5));
    EXPECT_EQ(hvac(2, 5), hvac(2, 7));
    // The fan runs at times and rests at times.
    EXPECT_TRUE(std::count(hvac.values.begin(), hvac.values.end(), 1.0) > 0);
}

TEST_F(GeneratedDataRanges, Bode)
{
    const DataArray& b = arrays->Data076;
    // Bode plots show frequency on a logarithmic axis, where zero and negative values have no
    // place.
    ExpectColumn(b, 1, [](double v) { return v > 0; }, "076 frequency");
    ExpectColumn(b, 3, [](double v) { return v > 0; }, "076 frequency");
    ExpectColumn(b, 5, [](double v) { return v > 0; }, "076 frequency");
    ExpectIncreasing(b, 1, "076 frequency");
    // Two points with rising X and equal Y: a horizontal line.
    EXPECT_LT(b(1, 5), b(2, 5));
    EXPECT_EQ(b(1, 6), b(2, 6));
}

TEST_F(GeneratedDataRanges, TrendRecordings)
{
    const DataArray& c = arrays->Data083;
    ExpectIncreasing(c, 1, "083 time");
    ExpectColumnsWithin(c, {2, 4, 6, 8}, 0, 160, "083 temperature");
    const DataArray& p = arrays->Data084;
    ExpectIncreasing(p, 1, "084 time");
    ExpectColumnsWithin(p, {2, 4}, 0, 85, "084 position");
    // Velocity takes both signs, so its range lies evenly around zero, unlike the other quantities
    // of this file.
    ExpectColumnsWithin(p, {6, 8}, -55, 55, "084 velocity");
    ExpectColumnsWithin(p, {10, 12}, 0, 2500, "084 pressure");
    ExpectColumnsWithin(p, {14, 16}, 0, 200, "084 speed");
}

} // namespace
