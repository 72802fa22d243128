// The sample-data reader: layouts, fields without numbers, faults, the search over
// folders and the one message that names every bad file.
#include "shell/DataFileShapes.h"
#include "shell/DataFiles.h"
#include "support/ParamName.h"
#include "support/Waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tallowby;

namespace {
using testsupport::PrintTo;

// These tests write small data files into temporary folders and check what the reader makes of
// them. The parameterised fixtures feed one file at a time to LoadDataFile, with the rows and
// columns wanted, and compare the array or the fault text. The folder fixture fills two folders
// through WriteAllFiles and WriteFile, damages some entries, and checks LoadDataFiles, its list of
// faults and the message built from that list. Array indexes are one-based, while the values
// WriteAllFiles writes are zero-based positions plus an offset.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // The assertion leaves only this helper, so after a failed open the failure is recorded but
    // the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class DataFileTest : public ::testing::Test {
protected:
    // Returns the full path, ready to hand to the reader. A second call with the same name
    // truncates the earlier file, so a test that needs two files at once must name them apart.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("data.txt"))
    {
        const QString path = dir.filePath(name);
        WriteFile(path, bytes);
        return path;
    }
    // GoogleTest builds a new fixture for each test, so each test starts with an empty folder,
    // which is removed with the fixture.
    QTemporaryDir dir;
};

// The text is the only input that varies; the array expected from it is the same for the whole
// suite and stands in the test body.
struct LayoutCase {
    const char* name;
    QByteArray text;
};

class DataFileLayout : public DataFileTest, public ::testing::WithParamInterface<LayoutCase> {};

// Every layout holds the numbers 1 to 6 in order, read as 3 rows x 2 columns.
TEST_P(DataFileLayout, ReadsTheSameArray)
{
    DataArray a;
    QString fault;
    ASSERT_TRUE(LoadDataFile(a, write(GetParam().text), 3, 2, &fault)) << fault.toStdString();
    EXPECT_TRUE(fault.isEmpty());
    ASSERT_EQ(3, a.rows);
    ASSERT_EQ(2, a.columns);
    EXPECT_EQ((std::vector<double>{1, 2, 3, 4, 5, 6}), a.values);
    // Pins one-based, row by row indexing: with 2 columns, (2, 1) is values[(2-1)*2 + (1-1)] =
    // values[2] = 3, and (3, 2) is values[5] = 6.
    EXPECT_EQ(3.0, a(2, 1));
    EXPECT_EQ(6.0, a(3, 2));
}

// Rows come from counting numbers, not lines: "1,2,3\n4\n5,6\n" still fills 3 x 2. A comma before
// a line end opens no field, otherwise CommaAtLineEnd would read 1, 2, 0, 3, 4, 0. Reading stops
// mattering after the sixth number, so the 1e999 behind it is no fault, though the same text
// within the needed numbers is one. The signed case spells 1 to 6 as well: .4E1 is 4 and +60e-1 is
// 6.
INSTANTIATE_TEST_SUITE_P(
    DataFiles, DataFileLayout,
    ::testing::Values(LayoutCase{"OneRowPerLineCrLf", "1,2\r\n3,4\r\n5,6\r\n"},
                      LayoutCase{"OneRowPerLineLf", "1,2\n3,4\n5,6"},
                      LayoutCase{"OneLine", "1,2,3,4,5,6"},
                      LayoutCase{"OneNumberPerLine", "1\n2\n3\n4\n5\n6\n"},
                      LayoutCase{"LoneCarriageReturns", "1,2,3\r4,5,6\r"},
                      LayoutCase{"RowsSplitAcrossLines", "1,2,3\n4\n5,6\n"},
                      LayoutCase{"BlanksTabsAndEmptyLines", "  1 ,\t2\n\n\r\n 3,4 ,  5\n\n6  \n"},
                      LayoutCase{"BlanksEndNumbers", "1 2 3\n4 5 6"},
                      LayoutCase{"CommaAtLineEnd", "1,2,\n3,4,\n5,6,\n"},
                      LayoutCase{"SignsPointsAndExponents", "+1,2.0,3e0,.4E1,5.,+60e-1"},
                      LayoutCase{"ExtraNumbersIgnored", "1,2\n3,4\n5,6\n7,8\n9,10\n"},
                      LayoutCase{"OverflowAfterTheLastNeededNumberIgnored", "1,2,3,4,5,6,1e999,junk"}),
    testsupport::ParamName());

struct FieldCase {
    const char* name;
    QByteArray text;
    // Its length is also the column count asked for, so a case must list exactly one value for
    // each field it wants read.
    std::vector<double> expected; // read as 1 row
};

class DataFileFields : public DataFileTest, public ::testing::WithParamInterface<FieldCase> {};

// An empty or unreadable field still takes up its place as a zero. Were it skipped, the later
// numbers would move to the left and the file would fall short of the count.
TEST_P(DataFileFields, FieldsWithoutANumberReadZero)
{
    const FieldCase& c = GetParam();
    DataArray a;
    QString fault;
    // One row with as many columns as there are expected values: "1,,3, ,5" is read as 1 x 5.
    ASSERT_TRUE(LoadDataFile(a, write(c.text), 1, int(c.expected.size()), &fault)) << fault.toStdString();
    EXPECT_EQ(c.expected, a.values);
}

// A number is read as far as it goes and the rest of the field is dropped: "12abc" gives 12, "1e"
// gives 1, and "0x10" gives 0, not 16. BinaryBytes passes its length because the null in third
// place would otherwise end the text. The byte order mark is a literal of its own because a hex
// escape takes in every hex digit after it, here the "1". Since -0.0 == 0.0, the underflow case
// accepts a zero of either sign.
INSTANTIATE_TEST_SUITE_P(
    DataFiles, DataFileFields,
    ::testing::Values(FieldCase{"EmptyFieldsBetweenCommas", "1,,3, ,5", {1, 0, 3, 0, 5}},
                      FieldCase{"Words", "abc,2,x7", {0, 2, 0}},
                      FieldCase{"NumberFollowedByJunk", "12abc,5,3.5kg", {12, 5, 3.5}},
                      FieldCase{"NanAndInfinityTexts", "nan,NaN,inf,-inf,Infinity,-INF,7", {0, 0, 0, 0, 0, 0, 7}},
                      FieldCase{"SignOrPointAlone", "-,+,.,-.,8", {0, 0, 0, 0, 8}},
                      FieldCase{"ExponentWithoutDigits", "1e,2E+,3e-x", {1, 2, 3}},
                      FieldCase{"HexadecimalText", "0x10,4", {0, 4}},
                      FieldCase{"BinaryBytes", QByteArray("\x01\xff\x00\x7f,7,\x80\xfe", 10), {0, 7, 0}},
                      FieldCase{"Utf8ByteOrderMarkSkipped", "\xef\xbb\xbf" "1,2", {1, 2}},
                      FieldCase{"UnderflowReadsAsZero", "1e-999,-1e-400,2", {0, -0.0, 2}},
                      FieldCase{"LargestDouble", "1.7976931348623157e308,-1.79E+308", {1.7976931348623157e308, -1.79e308}}),
    testsupport::ParamName());

struct FaultCase {
    const char* name;
    QByteArray text;
    // A part of the fault text is enough, so a case can leave out wording that another case
    // already checks.
    const char* faultContains;
};

class DataFileFaults : public DataFileTest, public ::testing::WithParamInterface<FaultCase> {};

// A fault leaves the array empty, dropping what it held before.
TEST_P(DataFileFaults, ReportTheFaultAndLeaveTheArrayEmpty)
{
    // Filled beforehand, so that an array merely left alone would fail the checks below.
    DataArray a;
    a.rows = 1;
    a.columns = 1;
    a.values = {42};
    QString fault;
    // Asks for 2 x 2, so 4 numbers are needed, the count the expected texts quote.
    EXPECT_FALSE(LoadDataFile(a, write(GetParam().text), 2, 2, &fault));
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(0, a.rows);
    EXPECT_TRUE(fault.contains(QLatin1String(GetParam().faultContains))) << fault.toStdString();
}

// The count in the text is what was found: "1,2,3," holds 3, as the last comma opens no field.
// Numbers beyond the range are named by their one-based position, so 1e999 in "1,2,1e999,4" is
// number 3. "-1.8e308" lies just past the largest double, about 1.7977e308, and is reported as
// such although the file is also 3 numbers short.
INSTANTIATE_TEST_SUITE_P(
    DataFiles, DataFileFaults,
    ::testing::Values(FaultCase{"Empty", "", "holds 0 numbers, fewer than the 4 needed (2 rows x 2 columns)"},
                      FaultCase{"OnlyBlanksAndLineEnds", "  \r\n\n \t", "holds 0 numbers"},
                      FaultCase{"OneShort", "1,2\n3\n", "holds 3 numbers, fewer than the 4 needed"},
                      FaultCase{"TrailingCommaIsNoField", "1,2,3,", "holds 3 numbers"},
                      FaultCase{"BeyondADouble", "1,2,1e999,4", "number 3 is beyond the range of a double"},
                      FaultCase{"BeyondADoubleNegative", "-1.8e308", "number 1 is beyond the range of a double"}),
    testsupport::ParamName());

// Any bytes at all read as numbers and zeros or as a short file, never worse.
TEST_F(DataFileTest, RandomBytesReadOrFallShort)
{
    // A fixed start value gives the same bytes on each run, so a failure can be repeated. It
    // stands outside the loop, so each round goes on with new bytes.
    std::uint32_t state = 12345;
    for (int run = 0; run < 20; ++run) {
        QByteArray bytes(4096, '\0');
        for (char& b : bytes) {
            // Unsigned arithmetic wraps modulo 2^32, which this generator relies on; a signed
            // state would overflow, which is undefined.
            state = state * 1664525u + 1013904223u;
            // Takes the top 8 bits, since the low bits of such a generator repeat after short
            // periods.
            b = char(state >> 24);
        }
        DataArray a;
        QString fault;
        // Both outcomes are right, because the bytes decide whether 100 numbers turn up. What is
        // fixed is that success means a full array and failure one of the two known faults.
        if (LoadDataFile(a, write(bytes), 10, 10, &fault))
            EXPECT_EQ(100u, a.values.size());
        else
            EXPECT_TRUE(fault.contains(QStringLiteral("fewer than")) || fault.contains(QStringLiteral("beyond")))
                << fault.toStdString();
    }
}

// A missing parent folder gives the same fault as a missing file, while a folder bearing the
// file's name gets a fault of its own.
TEST_F(DataFileTest, MissingFileAndFolderForAFile)
{
    DataArray a;
    QString fault;
    EXPECT_FALSE(LoadDataFile(a, dir.filePath(QStringLiteral("none.txt")), 1, 1, &fault));
    EXPECT_EQ(QStringLiteral("missing"), fault);
    EXPECT_FALSE(LoadDataFile(a, dir.filePath(QStringLiteral("no/such/folder/001.txt")), 1, 1, &fault));
    EXPECT_EQ(QStringLiteral("missing"), fault);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("001.txt")));
    EXPECT_FALSE(LoadDataFile(a, dir.filePath(QStringLiteral("001.txt")), 1, 1, &fault));
    EXPECT_EQ(QStringLiteral("a folder, not a file"), fault);
    EXPECT_TRUE(a.empty());
}

TEST_F(DataFileTest, UnreadableFile)
{
    // A file without read permission; a user who reads it anyway gets a file that
    // opens and fails at the first read instead.
    QString path = write("1,2");
    // Takes away every permission bit. A privileged user can still open the file, which the probe
    // finds out.
    QFile::setPermissions(path, QFileDevice::Permissions());
    // The probe lives only as long as this if statement, so it is closed before the reader runs.
    // /proc/self/mem opens, but reading at offset 0 fails because nothing is mapped there.
    if (QFile probe(path); probe.open(QIODevice::ReadOnly))
        path = QStringLiteral("/proc/self/mem");
    // Without /proc the replacement does not exist. The file stripped of its permissions still
    // counts as existing, so that path goes on to the test.
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "no unreadable file to try";
    DataArray a;
    QString fault;
    EXPECT_FALSE(LoadDataFile(a, path, 1, 2, &fault));
    // Only the start is compared, which leaves room for a different detail behind a failed open
    // and a failed read.
    EXPECT_TRUE(fault.startsWith(QStringLiteral("unreadable"))) << fault.toStdString();
    EXPECT_TRUE(a.empty());
}

// What is not a regular file of a sensible size is a bad file, found out without
// reading it: a pipe no one writes to would block for ever, a device never ends,
// and a huge file would be read whole.
struct SpecialCase {
    const char* name;
    const char* faultContains;
    // Makes the entry at `path`; false when this system cannot make it.
    bool (*make)(const QString& path);
};

// Each case makes one entry, which is then tried twice: directly through LoadDataFile, and through
// the folder search.
class DataFileSpecial : public DataFileTest, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(DataFileSpecial, IsReportedAsABadFileWithoutBeingRead)
{
    // Bears a real data file's name, so the search at the end of the test comes upon the same
    // entry.
    const QString path = dir.filePath(QStringLiteral("001.txt"));
    ASSERT_TRUE(GetParam().make(path)) << "cannot make " << GetParam().name;
    DataArray a;
    QString fault;
    // Bounded: a reader stuck on the pipe is set free by opening its other end.
    auto load = std::async(std::launch::async, [&] { return LoadDataFile(a, path, 73, 4, &fault); });
    // The load runs in a thread of its own, so a reader that hangs turns into a failed test and
    // not a stuck test program.
    if (load.wait_for(testsupport::kHangGuard) != std::future_status::ready) {
        // With O_NONBLOCK this open cannot hang in its turn: if no reader holds the pipe it fails
        // at once. Closing the write end then gives the blocked reader its end of file.
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        // The task holds a and fault by reference, so it must end before the test returns and they
        // go out of scope.
        load.wait();
        FAIL() << "the reader blocked on " << GetParam().name;
    }
    EXPECT_FALSE(load.get());
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(fault.contains(QLatin1String(GetParam().faultContains))) << fault.toStdString();

    // Named with its fault at start-up, like a missing file.
    SampleDataArrays arrays;
    const QList<DataFileFault> faults = LoadDataFiles(arrays, {dir.path()});
    // The folder holds nothing else, so other files are reported too; only the first entry,
    // 001.txt, matters here.
    ASSERT_FALSE(faults.isEmpty());
    EXPECT_EQ(QStringLiteral("001.txt"), faults[0].fileName);
    EXPECT_EQ(fault, faults[0].fault);
    EXPECT_TRUE(arrays.Data001.empty());
}

// The makers capture nothing, which lets the lambdas convert to the plain function pointer in
// SpecialCase. The device cases are symbolic links, so the verdict has to come from the link's
// target.
INSTANTIATE_TEST_SUITE_P(
    DataFiles, DataFileSpecial,
    ::testing::Values(
        SpecialCase{"Fifo", "not a regular file",
                    [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        SpecialCase{"DevZero", "not a regular file",
                    [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); }},
        SpecialCase{"DevUrandom", "not a regular file",
                    [](const QString& p) { return QFile::link(QStringLiteral("/dev/urandom"), p); }},
        // Sparse: the size without the blocks.
        SpecialCase{"FourGiB", "larger than 64 MB",
                    [](const QString& p) {
                        QFile f(p);
                        // The shift needs 64 bits. The result, 4294967296, has 32 zero low bits,
                        // so a size cut to 32 bits would look like an empty file.
                        return f.open(QIODevice::WriteOnly) && f.resize(qint64(4) << 30);
                    }},
        SpecialCase{"JustOverTheLimit", "larger than 64 MB",
                    [](const QString& p) {
                        QFile f(p);
                        // 64 << 20 is 67108864; one byte more is the smallest size refused.
                        return f.open(QIODevice::WriteOnly) && f.resize((qint64(64) << 20) + 1);
                    }}),
    testsupport::ParamName());

// A file of the largest size allowed is read as any other.
TEST_F(DataFileTest, AFileAtTheSizeLimitIsRead)
{
    QByteArray bytes = "1,2,3,4";
    // Pads the 7 bytes with blanks to exactly 67108864, one byte less than the JustOverTheLimit
    // case. Blanks add no numbers, so the values stay 1 to 4.
    bytes.append((qint64(64) << 20) - bytes.size(), ' ');
    DataArray a;
    QString fault;
    EXPECT_TRUE(LoadDataFile(a, write(bytes), 2, 2, &fault)) << fault.toStdString();
    EXPECT_EQ((std::vector<double>{1, 2, 3, 4}), a.values);
}

// Writes every data file of the right shape into `folder`, each value being its
// position in the file plus `offset`.
void WriteAllFiles(const QString& folder, double offset)
{
    for (const DataFileShape& shape : kDataFileShapes) {
        QByteArray text;
        int n = 0;
        for (int r = 0; r < shape.rows; ++r) {
            for (int c = 0; c < shape.columns; ++c) {
                // The position counts on across rows: with 4 columns and offset 0, row 1 is
                // 0,1,2,3 and row 2 starts at 4. The default format keeps six significant digits,
                // enough for the last value of 084.txt with offset 1000, which is 80999.
                text += QByteArray::number(n++ + offset);
                text += c + 1 < shape.columns ? "," : "\r\n";
            }
        }
        WriteFile(QDir(folder).filePath(QString::fromLatin1(shape.fileName)), text);
    }
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("first")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("second")));
        // The order counts: the search takes a file from the first folder that holds it.
        folders = {root.filePath(QStringLiteral("first")), root.filePath(QStringLiteral("second"))};
    }
    QString inFirst(const char* name) const { return QDir(folders[0]).filePath(QLatin1String(name)); }
    QTemporaryDir root;
    QStringList folders;
    // Shared by all loads within one test, so a second LoadDataFiles call has to replace what the
    // first one left.
    SampleDataArrays arrays;
};

TEST_F(DataFolderTest, AllFilesLoadToTheirShapes)
{
    WriteAllFiles(folders[0], 0);
    EXPECT_TRUE(LoadDataFiles(arrays, folders).isEmpty());
    EXPECT_EQ(73, arrays.Data001.rows);
    EXPECT_EQ(4, arrays.Data001.columns);
    EXPECT_EQ(1, arrays.Data026.rows);
    EXPECT_EQ(16000, arrays.Data026.columns);
    // The last of 16000 values, counted from 0.
    EXPECT_EQ(15999.0, arrays.Data026(1, 16000));
    EXPECT_EQ(80000u, arrays.Data084.values.size());
    // Row 2 starts at position 16 and column 16 adds 15, giving 31. Swapped rows and columns would
    // give another value.
    EXPECT_EQ(16.0 + 15, arrays.Data084(2, 16));
}

TEST_F(DataFolderTest, EachFileComesFromTheFirstFolderThatHoldsIt)
{
    // The offset shows where a value came from: 1000 and up means the second folder, since the
    // first is written with offset 0.
    WriteAllFiles(folders[1], 1000);
    // Thousands of empty lines and a single number: the lines do not count, so the file is short.
    WriteFile(inFirst("064.txt"), QByteArray(3600, '\n') + "7");
    // A short file beside the program is reported, not passed over for the good one.
    const QList<DataFileFault> faults = LoadDataFiles(arrays, folders);
    ASSERT_EQ(1, faults.size());
    EXPECT_EQ(QStringLiteral("064.txt"), faults[0].fileName);
    EXPECT_TRUE(arrays.Data064.empty());
    QFile::remove(inFirst("064.txt"));
    WriteAllFiles(folders[0], 0);
    // Now 002.txt is the one file the first folder lacks, so it alone must come from the second.
    QFile::remove(inFirst("002.txt"));
    EXPECT_TRUE(LoadDataFiles(arrays, folders).isEmpty());
    EXPECT_EQ(0.0, arrays.Data001(1, 1));
    EXPECT_EQ(1000.0, arrays.Data002(1, 1));
}

TEST_F(DataFolderTest, BadFilesAreNamedTheRestLoad)
{
    WriteAllFiles(folders[0], 0);
    QFile::remove(inFirst("001.txt"));
    WriteFile(inFirst("084.txt"), "1,2,3");
    // The number beyond the range is met before the shortage, so this file gets the range fault.
    WriteFile(inFirst("068.txt"), "38045,1e999");
    QFile::remove(inFirst("069.txt"));
    ASSERT_TRUE(QDir(folders[0]).mkdir(QStringLiteral("069.txt")));

    const QList<DataFileFault> faults = LoadDataFiles(arrays, folders);
    // Faults come in the order of the file table, not in the order the files were spoilt above.
    ASSERT_EQ(4, faults.size());
    EXPECT_EQ(QStringLiteral("001.txt"), faults[0].fileName);
    EXPECT_EQ(QStringLiteral("missing"), faults[0].fault);
    EXPECT_EQ(QStringLiteral("068.txt"), faults[1].fileName);
    EXPECT_EQ(QStringLiteral("069.txt"), faults[2].fileName);
    EXPECT_EQ(QStringLiteral("084.txt"), faults[3].fileName);
    EXPECT_TRUE(faults[3].fault.contains(QStringLiteral("fewer than the 80000 needed"))) << faults[3].fault.toStdString();
    EXPECT_TRUE(arrays.Data001.empty());
    EXPECT_TRUE(arrays.Data068.empty());
    EXPECT_TRUE(arrays.Data069.empty());
    EXPECT_TRUE(arrays.Data084.empty());
    // Files on either side of the bad ones are still loaded in full, 146 x 6 = 876 values here.
    EXPECT_EQ(146 * 6u, arrays.Data002.values.size());
    EXPECT_EQ(5.0, arrays.Data083(1, 6));

    // The message must hold each file as "name: fault" and each folder searched, in the platform's
    // own path style.
    const QString message = DataFilesMessage(faults, folders);
    for (const DataFileFault& f : faults) {
        EXPECT_TRUE(message.contains(f.fileName + QStringLiteral(": ") + f.fault)) << message.toStdString();
    }
    for (const QString& folder : folders)
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(folder))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("a folder, not a file")));
    EXPECT_TRUE(message.contains(QStringLiteral("beyond the range of a double")));
}

// With nowhere to look, each file in the table is a fault. An empty fault list gives an empty
// message, so the text alone tells whether there is something to report.
TEST_F(DataFolderTest, NoFoldersAndNoFaults)
{
    const QList<DataFileFault> faults = LoadDataFiles(arrays, {});
    EXPECT_EQ(qsizetype(kDataFileShapes.size()), faults.size());
    EXPECT_TRUE(DataFilesMessage({}, folders).isEmpty());
}

// None of the arrays has been loaded, so their contents cannot tell them apart; the name has to
// follow from which member is passed. An array outside the set gets an empty name.
TEST(DataFiles, FileNameOfAnArray)
{
    SampleDataArrays arrays;
    EXPECT_EQ(QStringLiteral("064.txt"), DataFileName(arrays.Data064, arrays));
    EXPECT_EQ(QStringLiteral("001.txt"), DataFileName(arrays.Data001, arrays));
    EXPECT_EQ(QStringLiteral("084.txt"), DataFileName(arrays.Data084, arrays));
    DataArray other;
    EXPECT_TRUE(DataFileName(other, arrays).isEmpty());
}

// Exactly one folder is expected, so adding a second search place means changing this test.
TEST(DataFiles, TheFolderIsDataBesideTheProgram)
{
    EXPECT_EQ(DataFolders(), QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/Data")});
}

} // namespace
