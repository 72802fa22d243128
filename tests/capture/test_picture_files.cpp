// Picture files: the bitmap, the metafile's name, frame and records (walked here
// and read back by an independent reader), the Save Image dialog, and bad targets
// reported without touching what is there.
#include "CaptureFixture.h"
#include "support/ParamName.h"
#include "support/TempFiles.h"
#include "support/Waits.h"

#include "output/PictureFiles.h"
#include "platform/CommonDialog.h"
#include "platform/ModalDialog.h"
#include "platform/Toolbar.h"
#include "platform/draw/EnhMetafile.h"
#include "platform/draw/Gdi.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

#ifdef ORVANE_HAVE_EMF2SVG
#include <emf2svg.h>
#endif

#include <functional>
#include <limits>

namespace capture_test {
namespace {
using testsupport::PrintTo;

// Reads four bytes as little-endian whatever the host's byte order, since metafiles are stored
// that way. It checks no bounds: the caller must know that `at + 4` lies within `b`, so the tests
// assert the file's size or its record count first.
std::uint32_t u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(b.constData() + at);
}
// The signed twin, for fields that can be negative: the frame's top of -10 would read as
// 4294967286 through `u32`.
std::int32_t i32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<std::int32_t>(b.constData() + at);
}

// Every file of the folder by name, but the error log.
QStringList filesIn(const QTemporaryDir& dir)
{
    // Without QDir::Hidden and QDir::System the list holds neither dot files nor pipes, and
    // folders are missing too. Tests that care about those look for them separately.
    QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    // A reported failure adds lines to the error log, which may create it. Left in, it would make
    // the lists taken before and after a refused save differ.
    files.removeAll(QStringLiteral("OrvaneERR.log"));
    return files;
}

// ---- bitmap ------------------------------------------------------------------

TEST_F(CaptureTest, BitmapIsTheCaptureIn24BitsUnderTheNameGiven)
{
    // The name has no extension on purpose: a bitmap is written under exactly the name given,
    // while a metafile gets ".emf" added.
    ctl->SaveChartImageToBitmap(path("chart"));
    EXPECT_EQ(filesIn(dir), QStringList{"chart"});
    const QByteArray bytes = fileBytes(path("chart"));
    // 54 bytes are the 14-byte file header and the 40-byte info header. A file no longer than that
    // holds no pixels, and the read at offset 28 below relies on this check.
    ASSERT_GT(bytes.size(), 54);
    EXPECT_TRUE(bytes.startsWith("BM"));
    // The bits per pixel stand 14 bytes into the info header, which itself starts at 14, hence
    // offset 28.
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(bytes.constData() + 28), 24);
    const QImage read = QImage::fromData(bytes, "BMP");
    EXPECT_EQ(read.size(), QSize(480, 320));
    EXPECT_EQ(differing(read, ctl->Image()), 0);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
}

// ---- bad targets -------------------------------------------------------------

struct TargetCase {
    const char* name;
    // The error number the report must show.
    int error;
    // A function and not a plain name because the parameters are built before any test has its
    // temporary folder. It also lays out whatever must stand at the target.
    std::function<QString(const QTemporaryDir&)> prepare; // the name to save to
    // Chooses the save method, and with it the method name expected in the log and whether the
    // target gets the metafile extension.
    bool metafile;
};

class BadTargets : public CaptureTest, public ::testing::WithParamInterface<TargetCase> {};

// Lays out the target, notes the folder and the node there, saves, then compares. The save must
// give one box with the case's number and one log entry naming the method, and change nothing on
// disk.
TEST_P(BadTargets, AreReportedAndLeaveFilesAlone)
{
    // Must come before the lists are taken: preparing may itself create files, which would
    // otherwise count as left by the save.
    const QString target = GetParam().prepare(dir);
    const QStringList before = filesIn(dir);
    // The node to watch is the one really written to. For a metafile saved to "pic" that is
    // "pic.emf", not the name passed in.
    const QString written = GetParam().metafile ? MetafileName(target) : target;
    // The folder list shows neither pipes nor folders, so the kind of node is taken apart from it.
    // A pipe replaced by a regular file would show here.
    const testsupport::NodeKinds node = testsupport::nodeKinds(written);
    if (GetParam().metafile)
        ctl->SaveChartImageToMetafile(target);
    else
        ctl->SaveChartImageToBitmap(target);
    EXPECT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(reported(GetParam().error)) << boxText();
    EXPECT_TRUE(logged(GetParam().metafile ? QStringLiteral("SaveChartImageToMetafile") : QStringLiteral("SaveChartImageToBitmap")));
    EXPECT_EQ(filesIn(dir), before);
    EXPECT_TRUE(testsupport::nodeKinds(written) == node) << "the node at the target is left as it was";
    // Looks for a hidden file left over from a save, one with ".chart" in its name, which
    // `filesIn` does not list.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".chart")).isEmpty());
    // True just for the read-only cases, where a regular file stood at the target beforehand;
    // folders, pipes, devices and missing names skip the content check.
    if (QFileInfo(target).isFile()) {
        EXPECT_EQ(fileBytes(target), "old contents");
    }
}

QString readOnly(const QTemporaryDir& d, const char* name)
{
    return testsupport::readOnlyFile(d, QString::fromLatin1(name));
}

// The capture before a save draws the legend, whose steps leave their text behind: a
// failed save names no step of the capture's.
TEST_F(CaptureTest, AFailedSaveNamesNoStepOfTheCapture)
{
    // The legend has to be visible for the capture to run its drawing steps; hidden, it would
    // leave no text and the test would prove nothing.
    ctl->Legend()->setVisible(true);
    ctl->Refresh();
    for (const bool metafile : {false, true}) {
        SCOPED_TRACE(metafile ? "metafile" : "bitmap");
        // The boxes and the shown flag carry over from the bitmap round to the metafile round.
        // Both are reset so that each round is judged by its own report.
        boxes.clear();
        s().log.ErrorMsgShown = false;
        // A read-only file makes the save itself fail, with 70, rather than the capture before it.
        const QString target = readOnly(dir, metafile ? "legend.emf" : "legend.bmp");
        if (metafile)
            ctl->SaveChartImageToMetafile(target);
        else
            ctl->SaveChartImageToBitmap(target);
        ASSERT_TRUE(reported(70)) << boxText();
        // "Top index" stands for the text a legend step leaves behind; finding it in the box would
        // mean the failure was blamed on that step.
        EXPECT_FALSE(QString::fromStdString(boxText()).contains(QStringLiteral("Top index"))) << boxText();
    }
}

// The numbers follow the kind of fault: 52 for an empty name or one holding a NUL, 70 for a
// read-only file, 75 for a node that is no regular file, 76 for a missing folder. The empty name
// appears for the bitmap alone, as a metafile with no name is passed over silently.
INSTANTIATE_TEST_SUITE_P(
    CaptureTest, BadTargets,
    ::testing::Values(
        TargetCase{"BitmapEmptyName", 52, [](const QTemporaryDir&) { return QString(); }, false},
        TargetCase{"BitmapFolder", 75, [](const QTemporaryDir& d) { return d.path(); }, false},
        TargetCase{"BitmapMissingFolder", 76, [](const QTemporaryDir& d) { return d.filePath("none/chart.bmp"); }, false},
        TargetCase{"BitmapReadOnlyFile", 70, [](const QTemporaryDir& d) { return readOnly(d, "chart.bmp"); }, false},
        TargetCase{"MetafileFolderNamedEmf", 75,
                   [](const QTemporaryDir& d) {
                       // The folder is called "pic.emf" but the save is given "pic", so the clash
                       // arises only once the extension has been added.
                       QDir(d.path()).mkdir("pic.emf");
                       return d.filePath("pic");
                   },
                   true},
        TargetCase{"MetafileMissingFolder", 76, [](const QTemporaryDir& d) { return d.filePath("none/chart"); }, true},
        TargetCase{"MetafileReadOnlyFile", 70, [](const QTemporaryDir& d) { return readOnly(d, "chart.emf"); }, true},
        // Nodes that are not regular files are never replaced, nor cut-off names written.
        TargetCase{"BitmapFifo", 75, [](const QTemporaryDir& d) { return testsupport::fifo(d, "chart.bmp"); }, false},
        TargetCase{"BitmapCharacterDevice", 75, [](const QTemporaryDir&) { return QStringLiteral("/dev/null"); }, false},
        TargetCase{"BitmapLinkToFifo", 75,
                   [](const QTemporaryDir& d) {
                       // The pipe is made first and the link to it is what gets saved to. The link
                       // must be judged by where it leads: 75, as for the pipe itself.
                       return testsupport::symlinkTo(d, "chart.bmp", testsupport::fifo(d, "pipe"));
                   },
                   false},
        TargetCase{"BitmapNulInName", 52, [](const QTemporaryDir& d) { return d.filePath("chart") + QChar(0) + ".bmp"; }, false},
        TargetCase{"MetafileFifo", 75, [](const QTemporaryDir& d) { return testsupport::fifo(d, "chart.emf"); }, true},
        TargetCase{"MetafileLinkToFifo", 75,
                   [](const QTemporaryDir& d) {
                       return testsupport::symlinkTo(d, "chart.emf", testsupport::fifo(d, "pipe"));
                   },
                   true},
        TargetCase{"MetafileNulInName", 52, [](const QTemporaryDir& d) { return d.filePath("chart") + QChar(0) + "x"; }, true}),
    testsupport::ParamName());

// A link to a file is written through: the file it leads to gets the picture, the
// link stays a link.
TEST_F(CaptureTest, PicturesAreWrittenThroughALinkToAFile)
{
    for (const bool metafile : {false, true}) {
        SCOPED_TRACE(metafile ? "metafile" : "bitmap");
        const QString file = path(metafile ? "real.emf" : "real.bmp");
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
        old.close();
        // The link's name already ends in ".emf" for the metafile. Without that the save would add
        // the extension and write a new file beside the link.
        const QString link = testsupport::symlinkTo(dir, metafile ? "link.emf" : "link.bmp", file);
        if (metafile)
            ctl->SaveChartImageToMetafile(link);
        else
            ctl->SaveChartImageToBitmap(link);
        EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), file);
        // The new start proves that "old contents" was replaced. The metafile's four bytes need
        // the explicit length, as a plain literal would end at its first zero byte.
        EXPECT_TRUE(fileBytes(file).startsWith(metafile ? QByteArray("\x01\0\0\0", 4) : QByteArray("BM")));
    }
}

TEST_F(CaptureTest, AControlOfNoSizeIsReportedForEveryPicture)
{
    ctl->resize(0, 0);
    ctl->SaveChartImageToBitmap(path("chart.bmp"));
    EXPECT_TRUE(reported(481)) << boxText();
    ctl->Refresh();
    // Drops the bitmap's box, which would otherwise satisfy the same check for the metafile.
    boxes.clear();
    ctl->SaveChartImageToMetafile(path("chart"));
    EXPECT_TRUE(reported(481)) << boxText();
    // Neither save may leave a file, not even an empty one.
    EXPECT_TRUE(filesIn(dir).filter(QStringLiteral("chart")).isEmpty());
}

// ---- metafile names ----------------------------------------------------------

struct NameCase {
    const char* name;
    // The name passed to the save, and below it the single file expected from it.
    const char* given;
    const char* written;
};

class MetafileNames : public CaptureTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(MetafileNames, EndInEmfWhateverItsCase)
{
    ctl->SaveChartImageToMetafile(path(QString::fromLatin1(GetParam().given)));
    // The filter ignores case so that "CHART.EMF" is found too, and comparing the whole list also
    // rules out a second file under another spelling.
    EXPECT_EQ(filesIn(dir).filter(QStringLiteral("chart"), Qt::CaseInsensitive),
              QStringList{QString::fromLatin1(GetParam().written)});
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
}

// Only the end of the name counts: "chart.emf.txt" does not end in ".emf", so it becomes
// "chart.emf.txt.emf", while "CHART.EMF" is kept as it is.
INSTANTIATE_TEST_SUITE_P(CaptureTest, MetafileNames,
                         ::testing::Values(NameCase{"Plain", "chart", "chart.emf"},
                                           NameCase{"WithExtension", "chart.emf", "chart.emf"},
                                           NameCase{"UpperCaseExtension", "CHART.EMF", "CHART.EMF"},
                                           NameCase{"ExtensionInside", "chart.emf.txt", "chart.emf.txt.emf"}),
                         testsupport::ParamName());

// Unlike the bitmap, which reports 52 for an empty name, the metafile save returns without a box.
TEST_F(CaptureTest, AnEmptyMetafileNameWritesNothingAndReportsNothing)
{
    const QStringList before = filesIn(dir);
    ctl->SaveChartImageToMetafile(QString());
    EXPECT_EQ(filesIn(dir), before);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
}

// ---- the Save Image dialog ---------------------------------------------------

struct DialogCase {
    const char* name;
    // What the user is taken to have answered; none stands for Cancel.
    std::optional<platform::CommonDialog::Answer> answer;
    QStringList written;
};

class SaveImageDialog : public CaptureTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(SaveImageDialog, TheFilterChoosesTheFormat)
{
    // A copy, since the parameter is constant and its bare file name must first be placed in this
    // test's own folder.
    std::optional<platform::CommonDialog::Answer> answer = GetParam().answer;
    if (answer)
        answer->fileName = path(answer->fileName);
    QString title, filter;
    int offered = 0;
    // The hook answers in place of the dialog and notes what it would have offered. It refers to
    // this test's locals, so the previous hook is put back right after the click and before the
    // checks.
    const auto previous = platform::CommonDialog::setTestHook([&](const platform::CommonDialog& dlg) {
        title = dlg.DialogTitle;
        filter = dlg.Filter;
        offered = dlg.FilterIndex;
        // With no default extension the dialog leaves the name alone, so "pic" under the bitmap
        // filter is saved as plain "pic".
        EXPECT_TRUE(dlg.DefaultExt.isEmpty());
        return answer;
    });
    emit s().PicToolbar->ButtonClick(QStringLiteral("SaveImage"));
    platform::CommonDialog::setTestHook(previous);
    EXPECT_EQ(title, QStringLiteral("Save Image"));
    EXPECT_EQ(filter, QStringLiteral("Bitmap (*.bmp)|*.bmp|Enhanced Metafile (*.emf)|*.emf"));
    // Filters count from 1: 1 is the bitmap and 2 the metafile, the same numbers the cases answer
    // with.
    EXPECT_EQ(offered, 1);
    // The filter wins over the typed extension: "pic.bmp" under filter 2 is written as a metafile
    // named "pic.bmp.emf".
    EXPECT_EQ(filesIn(dir).filter(QStringLiteral("pic")), GetParam().written);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
}

INSTANTIATE_TEST_SUITE_P(
    CaptureTest, SaveImageDialog,
    ::testing::Values(DialogCase{"MetafileFilterWithBmpName", platform::CommonDialog::Answer{"pic.bmp", 2}, {"pic.bmp.emf"}},
                      DialogCase{"BitmapFilter", platform::CommonDialog::Answer{"pic", 1}, {"pic"}},
                      DialogCase{"Cancel", std::nullopt, {}}),
    testsupport::ParamName());

// The real file dialog of the Save Image button: its filters read as their
// descriptions, and the one chosen with the keyboard decides the format.
TEST_F(CaptureTest, SaveImageThroughTheRealDialog)
{
    // An empty hook takes away any canned answer, so that the dialog itself is built and reaches
    // the modal hook below.
    const auto previous = platform::CommonDialog::setTestHook({});
    QStringList shown;
    platform::ScopedModalDialogHook hook([&](QDialog& dlg) {
        dlg.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg, testsupport::kHangGuardMs));
        auto* types = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dlg.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        // EXPECT and a manual return are used because the ASSERT macros return nothing and would
        // not compile in a lambda that returns a result.
        EXPECT_TRUE(types && name && buttons);
        if (!types || !name || !buttons)
            return int(QDialog::Rejected);
        for (int i = 0; i < types->count(); ++i)
            shown += types->itemText(i);
        types->setFocus();
        // One step down moves from the bitmap, the first entry, to the metafile.
        QTest::keyClick(types, Qt::Key_Down);
        name->setFocus();
        QTest::keyClicks(name, path(QStringLiteral("pic")));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
        return dlg.result();
    });
    emit s().PicToolbar->ButtonClick(QStringLiteral("SaveImage"));
    platform::CommonDialog::setTestHook(previous);
    EXPECT_EQ(shown, (QStringList{"Bitmap (*.bmp)", "Enhanced Metafile (*.emf)"}));
    // "pic" was typed without an extension, so "pic.emf" can come only from the filter chosen by
    // keyboard.
    EXPECT_EQ(filesIn(dir), QStringList{"pic.emf"});
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
}

// Export Data and Save Image share one file dialog. After Save Image it offers no
// name, so a text export is never offered the picture's file; after Export Data it
// offers the name chosen last. Each dialog is the real one, reached by a click on
// the real toolbar button, its name typed and Save clicked.
TEST_F(CaptureTest, ExportDataOffersNoPicturesNameButTheLastExportsName)
{
    const auto previous = platform::CommonDialog::setTestHook({});
    // The buttons are clicked for real here, and `click` demands a visible one, so the control has
    // to be on screen.
    ctl->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ctl.get(), testsupport::kHangGuardMs));
    struct Shown {
        QString title, offered;
    };
    QList<Shown> shown;
    // Set by `click` just before the button is pressed and read by the dialog hook while that
    // press is being handled.
    QString toType; // empty: cancel
    platform::ScopedModalDialogHook hook([&](QDialog& dlg) {
        dlg.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg, testsupport::kHangGuardMs));
        auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dlg.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        EXPECT_TRUE(name && buttons);
        if (!name || !buttons)
            return int(QDialog::Rejected);
        // Taken before anything is typed, so it holds the name the dialog offered by itself.
        shown.append({dlg.windowTitle(), name->text()});
        if (toType.isEmpty()) {
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return dlg.result();
        }
        name->setFocus();
        // Selects the offered name so that typing replaces it instead of adding to it.
        name->selectAll();
        QTest::keyClicks(name, toType);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
        return dlg.result();
    });
    const auto click = [&](const char* key, const QString& typed) {
        toType = typed;
        auto* button = s().PicToolbar->findChild<QWidget*>(QLatin1String(key));
        // A failed ASSERT leaves only this lambda, not the test; the count of six dialogs below
        // then fails as well.
        ASSERT_TRUE(button && button->isVisible()) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    };

    // The offered names run: none for the first picture, none for the export after it, which is
    // cancelled, and none for the export that types "data.txt". The fourth dialog offers
    // "data.txt". Save Image then offers nothing and is cancelled, yet that is enough for the last
    // export to offer nothing again.
    click("SaveImage", path(QStringLiteral("chart.bmp")));
    click("ExportData", QString());
    click("ExportData", path(QStringLiteral("data.txt")));
    click("ExportData", QString());
    click("SaveImage", QString());
    click("ExportData", QString());
    platform::CommonDialog::setTestHook(previous);

    ASSERT_EQ(shown.size(), 6);
    const QString offered[] = {"", "", "", "data.txt", "", ""};
    const QString titles[] = {"Save Image", "Export Data", "Export Data", "Export Data", "Save Image", "Export Data"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shown[i].title.toStdString(), titles[i].toStdString()) << i;
        EXPECT_EQ(shown[i].offered.toStdString(), offered[i].toStdString()) << i << ": " << qPrintable(shown[i].title);
    }
    // The cancelled dialogs must have written nothing: just the two confirmed names exist, each
    // with its own format's content.
    EXPECT_EQ(filesIn(dir), (QStringList{"chart.bmp", "data.txt"}));
    EXPECT_TRUE(fileBytes(path(QStringLiteral("chart.bmp"))).startsWith("BM"));
    EXPECT_TRUE(fileBytes(path(QStringLiteral("data.txt"))).startsWith("Time"));
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
}

// ---- frame and sizes ---------------------------------------------------------

TEST(MetafileFrame, FollowsTheReferenceDevice)
{
    // In hundredths of a millimetre, 800 pixels of a device 1280 pixels and 320 mm wide give 800 *
    // 320 * 100 / 1280 = 20000, and the right edge expected is 48 less. The bottom is 600 * 240 *
    // 100 / 960 = 15000 less 60. The larger case below keeps the same offsets from 20000000.
    EXPECT_EQ(platform::metafileFrame(QRect(0, 0, 800, 600), QSize(1280, 960), QSize(320, 240)),
              (platform::MetafileFrame{0, -10, 19952, 14940}));
    // The product of millimetres, 100 and a coordinate passes 32 bits here.
    EXPECT_EQ(platform::metafileFrame(QRect(0, 0, 16384, 16384), QSize(16384, 16384), QSize(200000, 200000)),
              (platform::MetafileFrame{0, -10, 19999952, 19999940}));
}

TEST(MetafileFrame, RefusesWhatTheFormatCannotHold)
{
    // Turns a raised error into its number, with 0 for a call that succeeds, so each refusal fits
    // one comparison.
    const auto number = [](auto&& f) {
        try {
            f();
        } catch (const platform::RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    // 16384 * 2000000 * 100 is about 3.3e12, far beyond a signed 32-bit frame field, so it must
    // raise 6 and not wrap round.
    EXPECT_EQ(number([] { platform::metafileFrame(QRect(0, 0, 16384, 10), QSize(1, 1), QSize(2000000, 10)); }), 6);
    // A device no pixels wide would be divided by, hence 11.
    EXPECT_EQ(number([] { platform::metafileFrame(QRect(0, 0, 10, 10), QSize(0, 10), QSize(10, 10)); }), 11);
    const int most = std::numeric_limits<int>::max();
    // Here the product, about 4.6e20, passes even 64 bits, so a range check made only after a
    // 64-bit multiplication would come too late.
    EXPECT_EQ(number([&] { platform::metafileFrame(QRect(0, 0, most, 10), QSize(1, 1), QSize(most, 10)); }), 6);
    EXPECT_EQ(platform::dibBytes(16384, 16384), 49152u * 16384u);
    // Three pixels take 9 bytes, padded to 12, and two rows make 24. At a width of 16384 the row
    // of 49152 bytes is already a multiple of 4.
    EXPECT_EQ(platform::dibBytes(3, 2), 24u) << "rows padded to 4 bytes";
    // 120000 bytes a row times 40000 rows is 4.8e9, more than an unsigned 32-bit size can hold.
    EXPECT_EQ(number([] { platform::dibBytes(40000, 40000); }), 6);
    EXPECT_EQ(number([] { platform::dibBytes(0, 10); }), 5);
}

// ---- the records -------------------------------------------------------------

struct Record {
    // `size` counts the whole record in bytes, its type and size fields included; `at` is where it
    // starts in the file.
    std::uint32_t type, size;
    qsizetype at;
};

// Steps from record to record by their stated sizes. A record with an impossible size is still
// listed, then the walk stops: a size of 0 would otherwise repeat the same record for ever. The
// count the callers assert is thus also a check that the sizes fit together.
std::vector<Record> walk(const QByteArray& emf)
{
    std::vector<Record> records;
    for (qsizetype at = 0; at + 8 <= emf.size();) {
        const Record r{u32(emf, at), u32(emf, at + 4), at};
        records.push_back(r);
        if (r.size < 8 || r.size % 4 != 0)
            break;
        at += r.size;
    }
    return records;
}

// Saves one metafile of an 800 by 600 control against a fixed screen device, and keeps its bytes
// beside the control's picture for the tests to compare.
class MetafileRecords : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        // Has to be in place before the save, because the frame and the device sizes in the header
        // come from it; the real screen would make them vary between machines.
        platform::setScreenDeviceOverride(platform::ScreenDevice{QSize(1280, 960), QSize(320, 240)});
        ctl->resize(800, 600);
        ctl->Refresh();
        ctl->SaveChartImageToMetafile(path("chart"));
        emf = fileBytes(path("chart.emf"));
        picture = ctl->Image();
    }
    // The override is not tied to the fixture's life, so it is lifted here to keep it from
    // reaching later tests.
    void TearDown() override { platform::setScreenDeviceOverride(std::nullopt); }
    QByteArray emf;
    QImage picture;
};

TEST_F(MetafileRecords, WalkFromHeaderToEnd)
{
    // Guards the reads at fixed offsets below, which go no further than the header's 108 bytes.
    ASSERT_GT(emf.size(), 108);
    const std::vector<Record> records = walk(emf);
    ASSERT_EQ(records.size(), 5u);
    std::vector<std::uint32_t> types;
    for (const Record& r : records)
        types.push_back(r.type);
    // The header, the stretch mode set, the block copy, the stretch mode set back, and the end
    // record.
    EXPECT_EQ(types, (std::vector<std::uint32_t>{1, 21, 76, 21, 14}));

    // Header: bounds, frame, signature, bytes, records, devices, description.
    EXPECT_EQ(i32(emf, 8), 0);
    // The bounds include their last pixel, so 800 by 600 ends at 799 and 599.
    EXPECT_EQ(i32(emf, 16), 799);
    EXPECT_EQ(i32(emf, 20), 599);
    EXPECT_EQ(i32(emf, 24), 0);
    EXPECT_EQ(i32(emf, 28), -10);
    EXPECT_EQ(i32(emf, 32), 19952);
    EXPECT_EQ(i32(emf, 36), 14940);
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
    EXPECT_EQ(u32(emf, 48), std::uint32_t(emf.size()));
    EXPECT_EQ(u32(emf, 52), 5u);
    EXPECT_EQ(i32(emf, 72), 1280);
    EXPECT_EQ(i32(emf, 76), 960);
    EXPECT_EQ(i32(emf, 80), 320);
    EXPECT_EQ(i32(emf, 84), 240);
    // The length is in 16-bit characters and the offset in bytes from the start of the file. The
    // length takes in the two closing NULs, which is why the expected text ends with them.
    const std::uint32_t chars = u32(emf, 60), offset = u32(emf, 64);
    const QString description = QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + offset), chars);
    EXPECT_EQ(description, kMetafileDescription + QChar(0) + QChar(0));

    EXPECT_EQ(u32(emf, records[1].at + 8), 3u) << "COLORONCOLOR";
    EXPECT_EQ(u32(emf, records[3].at + 8), 1u) << "the mode before";
    EXPECT_EQ(u32(emf, records[4].at + 8), 0u) << "no palette";
}

TEST_F(MetafileRecords, BlockCopyCarriesTheCapturePixelForPixel)
{
    const std::vector<Record> records = walk(emf);
    ASSERT_EQ(records.size(), 5u);
    const qsizetype b = records[2].at;
    EXPECT_EQ(u32(emf, b + 40), 0x00CC0020u);
    EXPECT_EQ(i32(emf, b + 32), 800);
    EXPECT_EQ(i32(emf, b + 36), 600);
    // Both offsets are stored relative to the start of the block copy record, so its own position
    // is added.
    const qsizetype bmi = b + u32(emf, b + 84), bits = b + u32(emf, b + 92);
    EXPECT_EQ(i32(emf, bmi + 4), 800);
    EXPECT_EQ(i32(emf, bmi + 8), 600);
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(emf.constData() + bmi + 14), 24);
    ASSERT_EQ(picture.size(), QSize(800, 600));
    // A row is 800 * 3 = 2400 bytes, already a multiple of 4, so there is no padding. The positive
    // height means the rows run from the bottom up, and mirroring puts them in the capture's
    // order.
    const QImage dib = QImage(reinterpret_cast<const uchar*>(emf.constData() + bits), 800, 600, 2400,
                              QImage::Format_BGR888)
                           .mirrored();
    EXPECT_EQ(differing(dib, picture), 0);
}

TEST_F(MetafileRecords, AnIndependentReaderFindsOneImageOfTheCapturesSize)
{
#ifdef ORVANE_HAVE_EMF2SVG
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("");
    options.svgDelimiter = true;
    options.imgWidth = 800;
    options.imgHeight = 600;
    char* svg = nullptr;
    size_t length = 0;
    // The reader takes a pointer it could write through, so it gets a copy and the fixture's bytes
    // stay untouched.
    QByteArray copy = emf;
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &svg, &length, &options);
    // Copied out first so that the reader's buffer can be freed before the assertion, which leaves
    // the test when it fails.
    const QByteArray text(svg, qsizetype(length));
    free(svg);
    ASSERT_TRUE(ok) << "the reader could not read a record: " << text.left(400).toStdString();
    EXPECT_EQ(text.count("<image"), 1) << text.left(400).toStdString();
    // The closing quotes are left out so that a size written with decimals, such as 800.0000,
    // matches too.
    EXPECT_TRUE(text.contains("width=\"800") && text.contains("height=\"600")) << text.left(600).toStdString();
#else
    // A build without the library fails instead of skipping, so this check cannot drop out
    // unnoticed.
    FAIL() << "libemf2svg is not installed: run scripts/deps.sh (Debian package libemf2svg-dev)";
#endif
}

TEST_F(CaptureTest, AWideControlFitsTheRecordsFields)
{
    // A row of 16384 pixels takes 49152 bytes, and 40 of them 1966080, so both the width and the
    // record's size are well past 16 bits in total while the file stays small.
    ctl->resize(16384, 40);
    ctl->SaveChartImageToMetafile(path("wide"));
    const QByteArray emf = fileBytes(path("wide.emf"));
    const std::vector<Record> records = walk(emf);
    // No file or a broken one gives another count, and the box text then tells what was reported;
    // the fixed offsets below are read only once this holds.
    ASSERT_EQ(records.size(), 5u) << boxText();
    EXPECT_EQ(i32(emf, records[2].at + 32), 16384);
    EXPECT_EQ(u32(emf, 48), std::uint32_t(emf.size()));
}

} // namespace
} // namespace capture_test
