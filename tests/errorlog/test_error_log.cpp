#include "state/ErrorLog.h"
#include "state/StepTrap.h"

#include "Orvane4_4.h"
#include "platform/MessageBox.h"
#include "platform/files/TextFile.h"

#include "support/ScopedPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvane4_4;
using platform::RuntimeError;

namespace {

const QString kStamp = QStringLiteral("3/5/24 2:07:09 PM"); // the fixed clock under en_US
const QString kCrLf = QStringLiteral("\r\n");
const QString kPad(10, QLatin1Char(' '));
const QString kNotEnabled = QStringLiteral(
    "The LogFile feature is not enabled. To capture all error messages, enable the LogFile feature by setting LogFile.Enable = True.");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A control's logging state in a fresh folder, with the clock stopped and every
// box recorded.
class ErrorLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        s.LogFolder = dir.path();
        s.m_LogFile = std::make_shared<LogClass>();
        s.m_LogFile->setFormName(QStringLiteral("frmMain"));
        s.m_LogFile->setCTRLInstName(QStringLiteral("Orvane4Ctl1"));
        s.m_LogFile->setEnable(true);
    }

    QString logPath() const { return dir.filePath(QStringLiteral("OrvaneERR.log")); }
    QByteArray logBytes() const { return readAll(logPath()); }
    // The lines of the log, each of which must end with CR LF.
    QStringList lines() const
    {
        const QString text = QString::fromUtf8(logBytes());
        if (text.isEmpty())
            return {};
        EXPECT_TRUE(text.endsWith(kCrLf));
        QStringList out = text.split(kCrLf);
        out.removeLast();
        return out;
    }
    QString refer() const { return QStringLiteral("Refer to ") + logPath() + QStringLiteral(" for all error messages."); }

    QTemporaryDir dir;
    testsupport::FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    platform::RecordingMessageSink boxes;
    ErrorLogState s;
};

} // namespace

TEST(LogClassSettings, DefaultsNotificationsAndClear)
{
    LogClass log;
    EXPECT_EQ(log.FormName(), "");
    EXPECT_EQ(log.CTRLInstName(), "");
    EXPECT_FALSE(log.Enable());
    EXPECT_TRUE(log.DisplayErrorMsg());

    QStringList changed;
    int clears = 0;
    QObject::connect(&log, &SettingObject::PropertyChanged, [&](const QString& name) { changed << name; });
    QObject::connect(&log, &LogClass::LogClear, [&] { ++clears; });

    log.setFormName(QStringLiteral("frmMain"));
    log.setCTRLInstName(QStringLiteral("Chart\r\n1")); // stored as given, nothing is checked
    log.setEnable(true);
    log.setEnable(true); // the same value still notifies
    log.setDisplayErrorMsg(false);
    EXPECT_EQ(changed, (QStringList{"FormName", "CTRLInstName", "Enable", "Enable", "DisplayErrorMsg"}));
    EXPECT_EQ(log.CTRLInstName(), "Chart\r\n1");

    changed.clear();
    log.Clear();
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(log.FormName(), "frmMain");
    EXPECT_TRUE(log.Enable());
}

TEST_F(ErrorLog, RuntimeErrorLineAndBoxWithLoggingEnabled)
{
    s.StepText = QStringLiteral("DrawGrids");
    s.m_LogFile->setDisplayErrorMsg(false); // not consulted for run-time failures
    LogRuntimeError(s, QStringLiteral("DrawPlot"), false, RuntimeError(6));

    EXPECT_EQ(lines(), QStringList{QStringLiteral("[frmMain.Orvane4Ctl1] ") + kStamp + QStringLiteral(" (DrawPlot - DrawGrids) 6 Overflow")});
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("The following error occurred: ") + kCrLf + kPad + QStringLiteral("DrawGrids") + kCrLf + kPad
                                    + QStringLiteral("6 Overflow") + kCrLf + kCrLf + refer());
    EXPECT_EQ(boxes.calls()[0].caption, platform::MessageBox::defaultCaption());
    EXPECT_FALSE(s.ErrorMsgShown); // the reporter leaves the flag to its caller

    // Shown flag set: the line only.
    LogRuntimeError(s, QStringLiteral("DrawPlot"), true, RuntimeError(6));
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(boxes.texts().size(), 1);
}

TEST_F(ErrorLog, RuntimeErrorWithLoggingDisabledShowsTheHintAndWritesNothing)
{
    s.m_LogFile->setEnable(false);
    s.StepText = QStringLiteral("Init colors");
    LogRuntimeError(s, QStringLiteral("InitProperties"), false, RuntimeError(13));

    EXPECT_FALSE(QFileInfo::exists(logPath()));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("The following error occurred: ") + kCrLf + kPad + QStringLiteral("Init colors") + kCrLf + kPad
                                    + QStringLiteral("13 Type mismatch") + kCrLf + kCrLf + kNotEnabled);
    EXPECT_FALSE(boxes.texts()[0].contains(QStringLiteral("InitProperties")));
}

TEST_F(ErrorLog, RuntimeLineFieldsStandAsGiven)
{
    // Empty names and step, a negative number with its own description, and the
    // date alone at midnight.
    s.m_LogFile->setFormName(QString());
    s.m_LogFile->setCTRLInstName(QString());
    LogRuntimeError(s, QStringLiteral("CalculateAbsXY"), true, RuntimeError(-2147217900, QStringLiteral("Provider failure")));
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    s.m_LogFile->setFormName(QStringLiteral("frmOther")); // read afresh at every entry
    LogErrorMessage(s, QStringLiteral("Let NumProfiles"), QStringLiteral("NumProfiles must be between 1 and 8000."));

    EXPECT_EQ(lines(), (QStringList{
                           QStringLiteral("[.] ") + kStamp + QStringLiteral(" (CalculateAbsXY - ) -2147217900 Provider failure"),
                           QStringLiteral("[frmOther.] 3/5/24 Error message: (Let NumProfiles) NumProfiles must be between 1 and 8000."),
                       }));
}

TEST_F(ErrorLog, MessageLineAndBoxFollowEnableAndDisplayErrorMsg)
{
    const struct {
        bool enable, display;
    } rows[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& r : rows) {
        QFile::remove(logPath());
        boxes.clear();
        s.ErrorMsgShown = true; // plays no part for composed messages
        s.m_LogFile->setEnable(r.enable);
        s.m_LogFile->setDisplayErrorMsg(r.display);
        LogErrorMessage(s, QStringLiteral("Let NumProfiles"), QStringLiteral("Value out of range."));

        const QStringList expectedLines = r.enable
            ? QStringList{QStringLiteral("[frmMain.Orvane4Ctl1] ") + kStamp + QStringLiteral(" Error message: (Let NumProfiles) Value out of range.")}
            : QStringList{};
        const QStringList expectedBoxes = r.display ? QStringList{QStringLiteral("(Let NumProfiles) - Value out of range.")} : QStringList{};
        EXPECT_EQ(lines(), expectedLines) << r.enable << r.display;
        EXPECT_EQ(boxes.texts(), expectedBoxes) << r.enable << r.display;
    }

    // A reporter without a LogFile object shows its box and writes nothing.
    QFile::remove(logPath());
    boxes.clear();
    ReportMessage(dir.path(), nullptr, QStringLiteral("Profile.NumSamples"), QStringLiteral("Bad value."));
    EXPECT_EQ(boxes.texts(), QStringList{"(Profile.NumSamples) - Bad value."});
    EXPECT_FALSE(QFileInfo::exists(logPath()));
}

TEST_F(ErrorLog, InstancesSharingAFolderAppendOneEntryAtATime)
{
    ErrorLogState other;
    other.LogFolder = dir.path();
    other.m_LogFile = std::make_shared<LogClass>();
    other.m_LogFile->setFormName(QStringLiteral("frmTwo"));
    other.m_LogFile->setCTRLInstName(QStringLiteral("Chart2"));
    other.m_LogFile->setEnable(true);
    other.m_LogFile->setDisplayErrorMsg(false);
    s.m_LogFile->setDisplayErrorMsg(false);

    LogErrorMessage(s, QStringLiteral("A"), QStringLiteral("one"));
    LogErrorMessage(other, QStringLiteral("B"), QStringLiteral("two"));
    LogErrorMessage(s, QStringLiteral("C"), QStringLiteral("three"));
    EXPECT_EQ(lines(), (QStringList{
                           QStringLiteral("[frmMain.Orvane4Ctl1] ") + kStamp + QStringLiteral(" Error message: (A) one"),
                           QStringLiteral("[frmTwo.Chart2] ") + kStamp + QStringLiteral(" Error message: (B) two"),
                           QStringLiteral("[frmMain.Orvane4Ctl1] ") + kStamp + QStringLiteral(" Error message: (C) three"),
                       }));
}

TEST_F(ErrorLog, TextInsideALineCannotStartAnotherLine)
{
    // A host name or value carrying line breaks would otherwise write a line of its own.
    s.m_LogFile->setFormName(QStringLiteral("frm\r\n[evil.x] 1/1/24 Error message: (Fake) forged"));
    s.m_LogFile->setCTRLInstName(QStringLiteral("ctl\n"));
    const QString message = QStringLiteral("a\nb") + QChar(0x2028) + QStringLiteral("c\vd") + QChar(0x85) + QStringLiteral("e\rf") + QChar(0)
        + QStringLiteral("g");
    LogErrorMessage(s, QStringLiteral("Let Title"), message);
    s.StepText = QStringLiteral("step\r\n");
    LogRuntimeError(s, QStringLiteral("DrawPlot"), true, RuntimeError(5, QStringLiteral("bad\r\ndescription")));

    const QByteArray bytes = logBytes();
    EXPECT_EQ(bytes.count('\n'), 2);
    EXPECT_EQ(bytes.count('\r'), 2);
    EXPECT_EQ(bytes.count('\0'), 0); // a NUL would end the line for many readers
    const QString prefix = QStringLiteral("[frm\\r\\n[evil.x] 1/1/24 Error message: (Fake) forged.ctl\\n] ") + kStamp;
    EXPECT_EQ(lines(), (QStringList{
                           prefix + QStringLiteral(" Error message: (Let Title) a\\nb\\u2028c\\x0Bd\\u0085e\\rf\\x00g"),
                           prefix + QStringLiteral(" (DrawPlot - step\\r\\n) 5 bad\\r\\ndescription"),
                       }));
    // The box is no log: it shows the message as it is.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("(Let Title) - ") + message});
}

TEST_F(ErrorLog, AFailureToWriteTheLogNeverReachesTheCaller)
{
    // A folder that is gone, a folder that is a file, a log name taken by a folder.
    QFile blocker(dir.filePath(QStringLiteral("plainfile")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString taken = dir.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir().mkpath(taken + QStringLiteral("/OrvaneERR.log")));
    const QString folders[] = {dir.filePath(QStringLiteral("gone")), blocker.fileName(), taken};

    for (const QString& folder : folders) {
        boxes.clear();
        s.LogFolder = folder;
        s.StepText = QStringLiteral("DrawGrids");
        EXPECT_NO_THROW(LogErrorMessage(s, QStringLiteral("Let NumProfiles"), QStringLiteral("msg"))) << folder.toStdString();
        EXPECT_NO_THROW(LogRuntimeError(s, QStringLiteral("DrawPlot"), false, RuntimeError(6))) << folder.toStdString();
        Steps step{s, QStringLiteral("DrawPlot"), Boxes::OnePerRun};
        bool after = false;
        EXPECT_NO_THROW(step([] { throw RuntimeError(11); })) << folder.toStdString();
        EXPECT_NO_THROW(step([&] { after = true; })) << folder.toStdString();
        EXPECT_TRUE(after);
        // The boxes still reach the user, and point at the log they could not write.
        ASSERT_EQ(boxes.texts().size(), 3) << folder.toStdString();
        EXPECT_TRUE(boxes.texts()[1].endsWith(QStringLiteral("Refer to ") + folder + QStringLiteral("/OrvaneERR.log for all error messages.")));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
    EXPECT_TRUE(QFileInfo(taken + QStringLiteral("/OrvaneERR.log")).isDir());
}

TEST_F(ErrorLog, OneBoxUntilTheSharedFlagIsCleared)
{
    int ran = 0;
    s.StepText = QStringLiteral("Init colors");
    EXPECT_FALSE(Steps(s, QStringLiteral("InitChart"))([] { throw RuntimeError(11); }));
    EXPECT_TRUE(s.ErrorMsgShown);
    s.StepText = QStringLiteral("DrawGrids");
    Steps drawPlot{s, QStringLiteral("DrawPlot")};
    EXPECT_TRUE(drawPlot([&] { ++ran; }));
    EXPECT_FALSE(drawPlot([] { throw RuntimeError(6); }));
    EXPECT_TRUE(drawPlot([&] { ++ran; }));

    EXPECT_EQ(ran, 2);
    EXPECT_EQ(lines(), (QStringList{
                           QStringLiteral("[frmMain.Orvane4Ctl1] ") + kStamp + QStringLiteral(" (InitChart - Init colors) 11 Division by zero"),
                           QStringLiteral("[frmMain.Orvane4Ctl1] ") + kStamp + QStringLiteral(" (DrawPlot - DrawGrids) 6 Overflow"),
                       }));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("11 Division by zero")));

    // Clearing the flag (as a refresh does) lets the next failure show a box again.
    s.ErrorMsgShown = false;
    drawPlot([] { throw RuntimeError(9); });
    EXPECT_EQ(boxes.texts().size(), 2);

    // A procedure with a flag of its own shows one box per run, whatever the shared flag says.
    for (int run = 0; run < 2; ++run) {
        Steps init{s, QStringLiteral("InitProperties"), Boxes::OnePerRun};
        init([] { throw RuntimeError(13); });
        init([] { throw RuntimeError(13); });
    }
    EXPECT_EQ(boxes.texts().size(), 4);
    EXPECT_EQ(lines().size(), 7);
}

// A method that sets no trap of its own: every failure is logged and shows its box
// while the shared flag is clear, and the flag stays clear for the procedures after
// it. A failure number a run passes over is neither logged nor shown, and a step's
// text made on failure is made for reported failures alone.
TEST_F(ErrorLog, EachBoxWhileClearAndPassedOverFailures)
{
    Steps method{s, QStringLiteral("SetCrosshairsPosition"), Boxes::EachWhileClear};
    EXPECT_FALSE(method([] { throw RuntimeError(6); }));
    EXPECT_FALSE(method([] { throw RuntimeError(5); }));
    EXPECT_FALSE(s.ErrorMsgShown);
    EXPECT_EQ(boxes.texts().size(), 2);
    s.ErrorMsgShown = true;
    method([] { throw RuntimeError(6); });
    EXPECT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(s.ErrorMsgShown);
    EXPECT_EQ(lines().size(), 3);

    s.ErrorMsgShown = false;
    boxes.clear();
    int textsMade = 0;
    const auto text = [&] {
        ++textsMade;
        return QStringLiteral("Draw minor line");
    };
    Steps pass = Steps(s, QStringLiteral("DrawPlot")).passingOver(platform::err::Overflow);
    EXPECT_FALSE(pass.withText(text, [] { throw RuntimeError(6); }));
    EXPECT_TRUE(pass.withText(text, [] {}));
    EXPECT_EQ(textsMade, 0);
    EXPECT_FALSE(s.ErrorMsgShown);
    EXPECT_FALSE(pass.withText(text, [] { throw RuntimeError(11); }));
    EXPECT_EQ(textsMade, 1);
    EXPECT_TRUE(s.ErrorMsgShown);
    EXPECT_EQ(boxes.texts().size(), 1);
    ASSERT_EQ(lines().size(), 4);
    EXPECT_TRUE(lines().last().endsWith(QStringLiteral(" (DrawPlot - Draw minor line) 11 Division by zero")));
}

TEST_F(ErrorLog, ClearDeletesTheLogAndPassesOverAMissingOne)
{
    QObject::connect(s.m_LogFile.get(), &LogClass::LogClear, [this] { LogClearHandler(s); });

    // No log yet: no line, no box.
    s.m_LogFile->Clear();
    EXPECT_EQ(s.StepText, "DeleteFile");
    EXPECT_FALSE(QFileInfo::exists(logPath()));
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_FALSE(s.ErrorMsgShown);

    // A log present is deleted even while logging is off, and the next entry starts a new one.
    s.m_LogFile->setDisplayErrorMsg(false);
    LogErrorMessage(s, QStringLiteral("A"), QStringLiteral("old"));
    s.m_LogFile->setEnable(false);
    s.m_LogFile->Clear();
    EXPECT_FALSE(QFileInfo::exists(logPath()));
    s.m_LogFile->setEnable(true);
    LogErrorMessage(s, QStringLiteral("B"), QStringLiteral("new"));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("[frmMain.Orvane4Ctl1] ") + kStamp + QStringLiteral(" Error message: (B) new")});
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(ErrorLog, ClearOfAReadOnlyLogIsReportedOnce)
{
    QObject::connect(s.m_LogFile.get(), &LogClass::LogClear, [this] { LogClearHandler(s); });
    s.m_LogFile->setDisplayErrorMsg(false);
    LogErrorMessage(s, QStringLiteral("A"), QStringLiteral("kept"));
    ASSERT_TRUE(QFile::setPermissions(logPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    s.m_LogFile->Clear();
    s.m_LogFile->Clear();

    EXPECT_TRUE(QFileInfo::exists(logPath()));
    EXPECT_TRUE(s.ErrorMsgShown);
    ASSERT_EQ(boxes.texts().size(), 1); // the second failure finds the flag set
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("The following error occurred: ") + kCrLf + kPad + QStringLiteral("DeleteFile") + kCrLf + kPad
                                    + QStringLiteral("70 Permission denied") + kCrLf + kCrLf + refer());

    // A log without any write bit is refused as every writer refuses such a file, for
    // every user, root included: the report's line is dropped without a failure.
    const QString first = QStringLiteral("[frmMain.Orvane4Ctl1] ") + kStamp + QStringLiteral(" Error message: (A) kept");
    EXPECT_EQ(lines(), QStringList{first});
}

TEST(ErrorLogText, StripNullCutsAtTheFirstNul)
{
    const struct {
        QString in;
        QString out;
    } rows[] = {
        {QStringLiteral("C:/Work"), QStringLiteral("C:/Work")},
        {QString(), QString()},
        {QString(QChar(0)) + QStringLiteral("abc"), QString()},
        {QStringLiteral("ab") + QChar(0) + QStringLiteral("cd") + QChar(0), QStringLiteral("ab")},
        {QStringLiteral("/home/user") + QString(200, QChar(0)), QStringLiteral("/home/user")},
    };
    for (const auto& r : rows)
        EXPECT_EQ(StripNull(r.in), r.out);
}
