#pragma once
// The sample data the examples plot: 21 text files read once at start-up into
// arrays laid out as the chart's ChartData (row r is sample r; column 2p-1 holds
// X and column 2p holds Y of profile p).

#include <QString>
#include <QStringList>

#include <vector>

namespace tallowby {

// A rows x columns array of doubles indexed from 1 in both dimensions, stored row
// by row so that it can be handed to the chart as it is.
struct DataArray {
    int rows = 0;
    int columns = 0;
    std::vector<double> values;

    bool empty() const { return values.empty(); }
    double operator()(int row, int column) const { return values[std::size_t(row - 1) * columns + (column - 1)]; }
    double& operator()(int row, int column) { return values[std::size_t(row - 1) * columns + (column - 1)]; }
    const double* data() const { return values.data(); }
};

// The form's arrays, one per data file.
struct SampleDataArrays {
    DataArray Data001, Data002, Data003, Data021, Data022, Data023, Data024, Data026, Data041, Data042,
        Data061, Data062, Data063, Data064, Data066, Data068, Data069, Data076, Data077, Data083, Data084;
};

// One file that could not be read, and why.
struct DataFileFault {
    QString fileName;
    QString fault;
};

// Reads rows x columns numbers from the file at `path` into `target` (resized to
// rows x columns, earlier contents dropped). Returns false with a description of
// the fault in `fault` when the file is missing, a folder, not a regular file (a
// pipe, a device), larger than 64 MB, unreadable, holds fewer than rows x columns
// numbers, or holds a number beyond a double among those read; `target` is then
// left empty.
bool LoadDataFile(DataArray& target, const QString& path, int rows, int columns, QString* fault);

// The folders searched for the data files: "Data" beside the program.
QStringList DataFolders();

// Loads the 21 files, in order, each from the first of `folders` holding it.
// Returns the files that failed; their arrays stay empty.
QList<DataFileFault> LoadDataFiles(SampleDataArrays& arrays, const QStringList& folders);

// The one message naming every bad file, the folders searched and each fault.
QString DataFilesMessage(const QList<DataFileFault>& faults, const QStringList& folders);

// The data file an example reads, by the array's name ("Data064" -> "064.txt").
QString DataFileName(const DataArray& array, const SampleDataArrays& arrays);

} // namespace tallowby
