// The reporter every checking setting class shares: where a rejected value goes
// under the log settings of the moment, and that reporting never fails a setter.

#include "SettingsFixture.h"

#include <QDir>

namespace settings_test {
namespace {

using ReportingTest = SettingsTest;

// Every test here provokes the same refusal, a LineWidth of 6, and takes the expected procedure
// and message from this pair.
const QString kProc = QStringLiteral("Line.LineWidth");
const QString kMsg = QStringLiteral("Invalid input for LineWidth.");

TEST_F(ReportingTest, LogSettingsChooseBetweenLineAndBox)
{
    struct Row {
        bool enable;
        bool display;
        bool line;
        bool box;
    };
    // All four combinations: Enable decides about the log line alone and DisplayErrorMsg about the
    // box alone. With both off the value is still refused, just without a trace.
    const Row rows[] = {
        {true, true, true, true},
        {true, false, true, false},
        {false, true, false, true}, // the LogClass defaults
        {false, false, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "Enable " << r.enable << ", DisplayErrorMsg " << r.display);
        QFile::remove(logPath());
        boxes.clear();
        log->setEnable(r.enable);
        log->setDisplayErrorMsg(r.display);
        const auto line = std::make_shared<LineClass>();
        attach(*line);
        line->setLineWidth(6);
        EXPECT_EQ(line->LineWidth(), woOnePoint);
        EXPECT_EQ(logLines(), r.line ? QStringList{expectedLine(kProc, kMsg)} : QStringList());
        EXPECT_EQ(boxes.texts(), r.box ? QStringList{expectedBox(kProc, kMsg)} : QStringList());
    }
}

TEST_F(ReportingTest, EveryRejectionShowsItsOwnBoxAndAppendsItsOwnLine)
{
    const auto line = std::make_shared<LineClass>();
    attach(*line);
    line->setLineWidth(6);
    line->setLineStyle(0);
    // The lists are in the order of the setter calls. The extra parentheses keep the macro from
    // splitting its argument at the comma inside the braces.
    EXPECT_EQ(boxes.texts(), (QStringList{expectedBox(kProc, kMsg), expectedBox("Line.LineStyle", "Invalid input for LineStyle.")}));
    EXPECT_EQ(logLines(), (QStringList{expectedLine(kProc, kMsg), expectedLine("Line.LineStyle", "Invalid input for LineStyle.")}));
}

TEST_F(ReportingTest, LogSettingsAreReadAtEachReport)
{
    const auto line = std::make_shared<LineClass>();
    attach(*line);
    // Changed after attach, so a reporter that copied the settings at attach time would still
    // write the old form name and show a box.
    log->setFormName(QStringLiteral("frmOther"));
    log->setCTRLInstName(QString());
    log->setDisplayErrorMsg(false);
    line->setLineWidth(6);
    EXPECT_TRUE(boxes.calls().isEmpty());
    // An empty instance name leaves the dot in place, giving "[frmOther.]".
    EXPECT_EQ(logLines(), QStringList{"[frmOther.] " + platform::dateTimeText(clockTime) + " Error message: (" + kProc + ") " + kMsg});
}

TEST_F(ReportingTest, ObjectWithoutLogContextStillRefusesAndShowsTheBox)
{
    // A host-created object: no log folder, no LogFile.
    const auto line = std::make_shared<LineClass>();
    QSignalSpy spy(line.get(), &SettingObject::PropertyChanged);
    EXPECT_NO_THROW(line->setLineWidth(6));
    EXPECT_EQ(line->LineWidth(), woOnePoint);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(boxes.texts(), QStringList{expectedBox(kProc, kMsg)});
    EXPECT_FALSE(QFile::exists(logPath()));
    // A file name used without a folder resolves against the current directory, so that place is
    // checked too.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("OrvaneERR.log"))));
}

TEST_F(ReportingTest, UnwritableLogNeverFailsTheSetter)
{
    const QString missing = dir.path() + QStringLiteral("/gone");
    for (bool display : {true, false}) {
        SCOPED_TRACE(display ? "with box" : "without box");
        boxes.clear();
        log->setDisplayErrorMsg(display);
        const auto line = std::make_shared<LineClass>();
        // Points the object at a folder that is never created, so no log file can be opened there.
        CheckingSetting::Internal::Class_SetLogContext(*line, missing, log);
        EXPECT_NO_THROW(line->setLineWidth(6));
        EXPECT_EQ(line->LineWidth(), woOnePoint);
        // The box does not depend on the log being writable.
        EXPECT_EQ(boxes.texts(), display ? QStringList{expectedBox(kProc, kMsg)} : QStringList());
        // The reporter must not create the folder just to get its line written.
        EXPECT_FALSE(QDir(missing).exists());
    }
}

} // namespace
} // namespace settings_test
