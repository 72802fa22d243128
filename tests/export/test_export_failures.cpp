// Export failures: bad targets, overflowing factors and an oversized clipboard text
// are reported once and leave existing files and the clipboard as they were; the
// Export Data action through its dialog.
#include "ExportFixture.h"

#include "output/Export.h"
#include "platform/CommonDialog.h"
#include "support/ParamName.h"
#include "support/TempFiles.h"

#include <QDir>

namespace export_test {
namespace {
using testsupport::PrintTo;

// The number and description as they appear inside a box. Tests look for it with contains(), so
// the text around it is left open.
QString boxNumber(int number)
{
    return QString::number(number) + QLatin1Char(' ') + platform::RuntimeError::describe(number);
}

// Each case holds a function instead of a finished path, because the cases are built before a
// fixture and its temporary folder exist.
struct TargetCase {
    const char* name;
    int error;
    std::function<QString(const QTemporaryDir&)> prepare; // returns the path to export to
};

class BadTargets : public ExportTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(BadTargets, AreReportedOnceAndLeaveFilesAlone)
{
    const QString path = GetParam().prepare(dir);
    // isFile() follows links and is false for folders, fifos and devices, so these are not opened
    // here. Reading a fifo that has no writer would block the test.
    const QByteArray before = QFileInfo(path).isFile() ? fileText(path) : QByteArray();
    const testsupport::NodeKinds node = testsupport::nodeKinds(path);
    ctl->SaveChartDataToFile(path);
    EXPECT_TRUE(testsupport::nodeKinds(path) == node) << "the node at the target is left as it was";
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(boxNumber(GetParam().error))) << boxes.texts()[0].toStdString();
    if (QFileInfo(path).isFile()) {
        EXPECT_EQ(fileText(path), before);
    }
    // Counts the files with "export" in their name, to catch a stray or partial one. Only the
    // read-only case starts with such a file and must still have exactly one. In the NUL case, a
    // name cut off at the NUL would show up here as "export".
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter("export").size(), QFileInfo(path).isFile() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(ExportTest, BadTargets,
                         ::testing::Values(TargetCase{"EmptyName", 52, [](const QTemporaryDir&) { return QString(); }},
                                           TargetCase{"Folder", 75, [](const QTemporaryDir& d) { return d.path(); }},
                                           TargetCase{"MissingFolder", 76,
                                                      [](const QTemporaryDir& d) { return d.filePath("none/export.txt"); }},
                                           TargetCase{"ReadOnlyFile", 70,
                                                      [](const QTemporaryDir& d) {
                                                          return testsupport::readOnlyFile(d, QStringLiteral("export.txt"));
                                                      }},
                                           // Nodes that are not regular files are never replaced, directly
                                           // or through a link, nor cut-off names written.
                                           TargetCase{"Fifo", 75, [](const QTemporaryDir& d) { return testsupport::fifo(d, "pipe"); }},
                                           TargetCase{"CharacterDevice", 75, [](const QTemporaryDir&) { return QStringLiteral("/dev/null"); }},
                                           TargetCase{"LinkToFifo", 75,
                                                      [](const QTemporaryDir& d) {
                                                          return testsupport::symlinkTo(d, "link", testsupport::fifo(d, "pipe"));
                                                      }},
                                           TargetCase{"NulInName", 52,
                                                      [](const QTemporaryDir& d) { return d.filePath("export") + QChar(0) + ".txt"; }}),
                         testsupport::ParamName());

TEST_F(ExportTest, SavingOverAFileReplacesItWhole)
{
    const QString path = dir.filePath("export.txt");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // Far longer than the 20 bytes exported below, so any old tail left behind would break the
    // comparison.
    f.write(QByteArray(100000, 'x'));
    f.close();
    setProfiles({{"P", {1}, {2}}});
    ctl->SaveChartDataToFile(path);
    EXPECT_EQ(fileText(path), QByteArray("Time (s)\tP - \r\n1\t2\r\n"));
}

TEST_F(ExportTest, ALinkToAFileIsWrittenThroughAndKept)
{
    const QString file = dir.filePath("real.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old contents");
    f.close();
    const QString link = testsupport::symlinkTo(dir, "export.txt", file);
    setProfiles({{"P", {1}, {2}}});
    ctl->SaveChartDataToFile(link);
    EXPECT_TRUE(boxes.calls().isEmpty());
    // An export that replaced the link itself with a regular file would fail here, even with the
    // right text in it.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileText(file), QByteArray("Time (s)\tP - \r\n1\t2\r\n"));
}

TEST_F(ExportTest, OverflowingFactorWritesNothingAndIsReportedOnceWithItsSample)
{
    // This first export runs before the factor is raised and leaves a good file to compare with.
    // Afterwards 1e300 * 1e10 = 1e310 exceeds the largest double, about 1.8e308. Sample 1 still
    // fits, so sample 2 is the first to overflow and the one the report names, counted from 1.
    setProfiles({{"P", {1, 1e300, 1e300}, {1, 2, 3}}});
    const QString path = dir.filePath("export.txt");
    ctl->SaveChartDataToFile(path);
    const QByteArray old = fileText(path);
    ctl->setXScaleFactor(1, 1e10);
    // Drops whatever was recorded so far, so the count below covers only the attempts made with
    // the large factor.
    boxes.clear();

    ctl->SaveChartDataToFile(path);
    ctl->SaveChartDataToClipboard();
    // A third attempt, asking for the scaled data directly: on overflow the result holds no array.
    // It comes before the box count, so it must not add a box either.
    EXPECT_FALSE(ChartDataAtScaleFactor(s()).isArray());
    EXPECT_EQ(fileText(path), old);
    EXPECT_EQ(clipboardText(), QByteArray("before"));
    ASSERT_EQ(boxes.calls().size(), 1); // the control's shown flag holds the later ones back
    EXPECT_TRUE(boxes.texts()[0].contains("idxProfile=1 NumSamples=3 idxSamples=2"));
    EXPECT_TRUE(boxes.texts()[0].contains(boxNumber(6)));
}

TEST_F(ExportTest, OverflowCreatesNoFile)
{
    setProfiles({{"P", {1e300}, {1}}});
    ctl->setXScaleFactor(1, 1e10);
    ctl->SaveChartDataToFile(dir.filePath("new.txt"));
    // Hidden files are listed too, and the filter matches ".txt" anywhere in a name, so a leftover
    // such as ".new.txt.tmp" would also be found.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".txt").isEmpty());
}

TEST_F(ExportTest, ClipboardTextBeyondItsCapacityIsRefused)
{
    setProfiles({{"P", {1, 2}, {3, 4}}});
    // The last argument is the capacity. The header line alone takes 15 characters with its line
    // end, so a limit of 10 is exceeded before the first sample.
    SaveChartDataToClipboard(s(), "\t", false, 10);
    EXPECT_EQ(clipboardText(), QByteArray("before"));
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(boxNumber(7)));
}

// Answers every dialog with a fixed reply and keeps what the dialog was set to.
class DialogHook {
public:
    // Installs the hook for as long as this object lives and keeps the former one for the
    // destructor to put back. The lambda holds `this`, so the object must stay where it is until
    // then. The reply is copied; an empty one stands for a cancelled dialog.
    explicit DialogHook(std::optional<platform::CommonDialog::Answer> reply)
    {
        m_previous = platform::CommonDialog::setTestHook([this, reply](const platform::CommonDialog& d) {
            ++shown;
            title = d.DialogTitle;
            filter = d.Filter;
            ext = d.DefaultExt;
            flags = d.Flags;
            initDir = d.InitDir;
            return reply;
        });
    }
    ~DialogHook() { platform::CommonDialog::setTestHook(m_previous); }

    int shown = 0;
    QString title, filter, ext, initDir;
    int flags = 0;

private:
    platform::CommonDialog::Hook m_previous;
};

TEST_F(ExportTest, ExportButtonToTheClipboardShowsNoDialog)
{
    // The empty reply would cancel a dialog, but the count of zero below is what proves that none
    // was opened.
    DialogHook hook(std::nullopt);
    setProfiles({{"P", {1}, {2}}});
    ctl->Toolbar()->Buttons()->setExportDataDestination(edClipboard);
    ctl->Toolbar()->Buttons()->setExportDataDelimiter(";");
    ExportChartData(s());
    EXPECT_EQ(hook.shown, 0);
    EXPECT_EQ(clipboardText(), QByteArray("Time (s);P - \r\n1;2\r\n"));
}

TEST_F(ExportTest, ExportButtonToAFileThroughTheDialog)
{
    // Chosen without an extension. The hook returns the name as it is, so the ".txt" expected
    // below has to be added by the export after the dialog closes.
    const QString chosen = dir.filePath("chosen");
    DialogHook hook(platform::CommonDialog::Answer{chosen, 1});
    setProfiles({{"P", {1}, {2}}});
    // Destination and delimiter keep their defaults here, which lead to the dialog and to a tab
    // between the fields.
    ExportChartData(s());
    EXPECT_EQ(hook.shown, 1);
    EXPECT_EQ(hook.title, "Export Data");
    EXPECT_EQ(hook.filter, "(*.txt)|*.txt");
    EXPECT_EQ(hook.ext, "txt");
    EXPECT_EQ(hook.flags, 2050);
    // The folder offered at the start must exist; which one it is stays open.
    EXPECT_TRUE(QFileInfo(hook.initDir).isDir());
    EXPECT_EQ(fileText(chosen + ".txt"), QByteArray("Time (s)\tP - \r\n1\t2\r\n"));
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(ExportTest, CancelledDialogWritesAndReportsNothing)
{
    DialogHook hook(std::nullopt);
    ExportChartData(s());
    EXPECT_EQ(hook.shown, 1);
    EXPECT_TRUE(boxes.calls().isEmpty());
    // Looks only for ".txt" names, because the log folder is this same folder and a log file there
    // would not be an export.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).filter(".txt").isEmpty());
    EXPECT_EQ(clipboardText(), QByteArray("before"));
}

} // namespace
} // namespace export_test
