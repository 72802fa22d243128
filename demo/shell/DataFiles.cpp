// Placeholder until the reader lands.
#include "shell/DataFiles.h"

namespace tallowby {
bool LoadDataFile(DataArray& target, const QString&, int, int, QString* fault)
{
    target = {};
    if (fault)
        *fault = QStringLiteral("not read");
    return false;
}
QStringList DataFolders() { return {}; }
QList<DataFileFault> LoadDataFiles(SampleDataArrays&, const QStringList&) { return {}; }
QString DataFilesMessage(const QList<DataFileFault>&, const QStringList&) { return {}; }
QString DataFileName(const DataArray&, const SampleDataArrays&) { return {}; }
} // namespace tallowby
