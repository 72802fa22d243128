// Reading the sample data files.
//
// A file is a run of fields. Fields are separated by commas, line ends (CR LF, LF
// or CR) or blanks; blanks around a comma belong to that one separator, and blank
// lines separate nothing. A field is read as far as it holds a number (an optional
// sign, digits, an optional decimal point with digits, an optional exponent); a
// field that does not start with one reads as 0. So how the numbers are spread over
// lines does not matter, only their order, and junk or binary bytes read as zeros
// instead of ending the program.
#include "shell/DataFiles.h"
#include "shell/DataFileShapes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tallowby {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class FieldResult { Number, OutOfRange, EndOfText };

// Sequential reader over the bytes of one file.
class FieldReader {
public:
    FieldReader(const char* begin, const char* end) : p_(begin), end_(end) {}

    // Reads the next field into `value`.
    FieldResult next(double& value)
    {
        while (p_ != end_ && (IsBlank(*p_) || IsLineEnd(*p_)))
            ++p_;
        if (p_ == end_)
            return FieldResult::EndOfText;
        const char* numberEnd = scanNumber(p_);
        FieldResult result = FieldResult::Number;
        value = 0;
        if (numberEnd != p_)
            result = convert(p_, numberEnd, value);
        // The rest of the field, then one separator with the blanks around it.
        p_ = numberEnd;
        while (p_ != end_ && *p_ != ',' && !IsBlank(*p_) && !IsLineEnd(*p_))
            ++p_;
        while (p_ != end_ && IsBlank(*p_))
            ++p_;
        if (p_ != end_ && *p_ == ',')
            ++p_;
        return result;
    }

private:
    // The end of the number that starts at `s`, or `s` when none starts there.
    const char* scanNumber(const char* s) const
    {
        const char* q = s;
        if (q != end_ && (*q == '+' || *q == '-'))
            ++q;
        const char* digits = q;
        while (q != end_ && IsDigit(*q))
            ++q;
        bool any = q != digits;
        if (q != end_ && *q == '.') {
            const char* fraction = ++q;
            while (q != end_ && IsDigit(*q))
                ++q;
            any = any || q != fraction;
        }
        if (!any)
            return s;
        if (q != end_ && (*q == 'e' || *q == 'E')) {
            const char* e = q + 1;
            if (e != end_ && (*e == '+' || *e == '-'))
                ++e;
            const char* expDigits = e;
            while (e != end_ && IsDigit(*e))
                ++e;
            if (e != expDigits)
                q = e;
        }
        return q;
    }

    static FieldResult convert(const char* first, const char* last, double& value)
    {
        if (*first == '+')
            ++first; // from_chars takes no plus sign
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec == std::errc())
            return FieldResult::Number;
        // Out of range: too large is a fault, too small is the nearest double (0 or a subnormal).
        value = std::strtod(std::string(first, last).c_str(), nullptr);
        if (std::isinf(value)) {
            value = 0;
            return FieldResult::OutOfRange;
        }
        return FieldResult::Number;
    }

    const char* p_;
    const char* end_;
};

// The form's arrays, in the order of kDataFileShapes.
constexpr std::array<DataArray SampleDataArrays::*, kDataFileShapes.size()> kArrays = {
    &SampleDataArrays::Data001, &SampleDataArrays::Data002, &SampleDataArrays::Data003, &SampleDataArrays::Data021,
    &SampleDataArrays::Data022, &SampleDataArrays::Data023, &SampleDataArrays::Data024, &SampleDataArrays::Data026,
    &SampleDataArrays::Data041, &SampleDataArrays::Data042, &SampleDataArrays::Data061, &SampleDataArrays::Data062,
    &SampleDataArrays::Data063, &SampleDataArrays::Data064, &SampleDataArrays::Data066, &SampleDataArrays::Data068,
    &SampleDataArrays::Data069, &SampleDataArrays::Data076, &SampleDataArrays::Data077, &SampleDataArrays::Data083,
    &SampleDataArrays::Data084,
};

// The largest file read, far above the largest sample file (about 0.5 MB): anything
// bigger is no sample file, and reading it whole could exhaust the memory.
constexpr qint64 MaxDataFileBytes = 64 * 1024 * 1024;

QString TooLarge()
{
    return QStringLiteral("larger than %1 MB, too large for a data file").arg(MaxDataFileBytes / (1024 * 1024));
}

bool Fail(DataArray& target, QString* fault, const QString& text)
{
    target = {};
    if (fault)
        *fault = text;
    return false;
}

} // namespace

bool LoadDataFile(DataArray& target, const QString& path, int rows, int columns, QString* fault)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Fail(target, fault, QStringLiteral("missing"));
    if (info.isDir())
        return Fail(target, fault, QStringLiteral("a folder, not a file"));
    // A pipe would block the start-up until something writes to it, and a device
    // such as /dev/zero never ends: only a regular file is opened.
    if (!info.isFile())
        return Fail(target, fault, QStringLiteral("not a regular file"));
    if (info.size() > MaxDataFileBytes)
        return Fail(target, fault, TooLarge());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(target, fault, QStringLiteral("unreadable (%1)").arg(file.errorString()));
    // One byte past the limit tells a file that grew since it was looked at.
    const QByteArray bytes = file.read(MaxDataFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Fail(target, fault, QStringLiteral("unreadable (%1)").arg(file.errorString()));
    if (bytes.size() > MaxDataFileBytes)
        return Fail(target, fault, TooLarge());

    const std::size_t needed = rows > 0 && columns > 0 ? std::size_t(rows) * std::size_t(columns) : 0;
    target.rows = rows;
    target.columns = columns;
    target.values.assign(needed, 0.0);
    // A byte-order mark that an editor may have put in front is no field.
    const qsizetype start = bytes.startsWith("\xef\xbb\xbf") ? 3 : 0;
    FieldReader reader(bytes.constData() + start, bytes.constData() + bytes.size());
    for (std::size_t i = 0; i < needed; ++i) {
        switch (reader.next(target.values[i])) {
        case FieldResult::Number:
            break;
        case FieldResult::OutOfRange:
            return Fail(target, fault, QStringLiteral("number %1 is beyond the range of a double").arg(i + 1));
        case FieldResult::EndOfText:
            return Fail(target, fault,
                        QStringLiteral("holds %1 numbers, fewer than the %2 needed (%3 rows x %4 columns)")
                            .arg(i)
                            .arg(needed)
                            .arg(rows)
                            .arg(columns));
        }
    }
    if (fault)
        fault->clear();
    return true;
}

QStringList DataFolders()
{
    return {QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/Data"))};
}

QList<DataFileFault> LoadDataFiles(SampleDataArrays& arrays, const QStringList& folders)
{
    QList<DataFileFault> faults;
    for (std::size_t k = 0; k < kDataFileShapes.size(); ++k) {
        const DataFileShape& shape = kDataFileShapes[k];
        const QString name = QString::fromLatin1(shape.fileName);
        DataArray& target = arrays.*kArrays[k];
        // The first folder that holds an entry of that name is the one read, so that
        // a broken file beside the program is reported rather than silently passed over.
        QString path;
        for (const QString& folder : folders) {
            const QString candidate = QDir(folder).filePath(name);
            if (QFileInfo::exists(candidate)) {
                path = candidate;
                break;
            }
        }
        QString fault;
        if (path.isEmpty()) {
            target = {};
            faults.append({name, QStringLiteral("missing")});
        } else if (!LoadDataFile(target, path, shape.rows, shape.columns, &fault)) {
            faults.append({name, fault});
        }
    }
    return faults;
}

QString DataFilesMessage(const QList<DataFileFault>& faults, const QStringList& folders)
{
    if (faults.isEmpty())
        return {};
    QStringList lines;
    lines << QStringLiteral("Some sample data files could not be read. The examples that use them show an empty chart.")
          << QString() << QStringLiteral("Folders searched:");
    for (const QString& folder : folders)
        lines << QStringLiteral("    ") + QDir::toNativeSeparators(folder);
    lines << QString() << QStringLiteral("Files:");
    for (const DataFileFault& f : faults)
        lines << QStringLiteral("    %1: %2").arg(f.fileName, f.fault);
    return lines.join(QLatin1Char('\n'));
}

QString DataFileName(const DataArray& array, const SampleDataArrays& arrays)
{
    for (std::size_t k = 0; k < kDataFileShapes.size(); ++k)
        if (&(arrays.*kArrays[k]) == &array)
            return QString::fromLatin1(kDataFileShapes[k].fileName);
    return {};
}

} // namespace tallowby
