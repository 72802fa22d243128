/*
 * Turns messages and runtime errors into log lines and message boxes, and manages the log file
 * they go to. Reports come in through LogErrorMessage or LogRuntimeError, which consult the
 * LogClass settings, build the line behind a common prefix and hand it to AppendLogLine. The
 * shared ErrorLogState carries the folder, the settings and StepText, which names the step in
 * progress and so must be set before that step can fail. InitLogFolder has to run before a path is
 * built from the folder.
 */
#include "core/ErrorLog.h"

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <QDir>

namespace Orvane4_4 {
namespace {
// Text that ends up inside one log line must not be able to start another.
QString visible(QString s)
{
    // A CR LF pair becomes four visible characters. Backslashes already in the text stay as they
    // are, so the replacement cannot be reliably undone.
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return s;
}
} // namespace

QString ErrorLogPath(const QString& logFolder)
{
    // An empty folder would give a path directly under the file system root.
    return logFolder + QLatin1Char('/') + kErrorLogName;
}

QString DebugLogPath()
{
    return platform::moduleDirectory() + QLatin1Char('/') + kDebugLogName;
}

QString LogLinePrefix(const LogClass* logFile)
{
    // Without a log object both names are empty and the prefix starts with "[.] " before the time.
    const QString form = logFile ? logFile->FormName() : QString();
    const QString inst = logFile ? logFile->CTRLInstName() : QString();
    return QLatin1Char('[') + form + QLatin1Char('.') + inst + QStringLiteral("] ") + platform::dateTimeText(platform::now());
}

void AppendLogLine(const QString& logFolder, const QString& line)
{
    try {
        // The whole line is escaped here, so callers may pass names and descriptions with line
        // breaks in them.
        platform::appendLine(ErrorLogPath(logFolder), visible(line));
    } catch (const platform::RuntimeError&) {
        // The log cannot be written (folder gone or read-only): the report is dropped.
    }
}

void ReportMessage(const QString& logFolder, const LogClass* logFile, const QString& procedure, const QString& message)
{
    // File and box are decided separately: without a log object nothing is written, yet the box
    // below still appears.
    if (logFile && logFile->Enable())
        AppendLogLine(logFolder, LogLinePrefix(logFile) + QStringLiteral(" Error message: (") + procedure + QStringLiteral(") ") + message);
    if (!logFile || logFile->DisplayErrorMsg())
        platform::MessageBox::show(QLatin1Char('(') + procedure + QStringLiteral(") - ") + message);
}

void LogErrorMessage(ErrorLogState& s, const QString& procedure, const QString& message)
{
    ReportMessage(s.LogFolder, s.m_LogFile.get(), procedure, message);
}

QString RuntimeErrorBoxText(const ErrorLogState& s, const platform::RuntimeError& e)
{
    // These line breaks are real ones, since the box text does not pass through visible().
    const QString crlf = QStringLiteral("\r\n");
    const QString pad(10, QLatin1Char(' '));
    QString text = QStringLiteral("The following error occurred: ") + crlf + pad + s.StepText + crlf + pad
        + QString::number(e.number()) + QLatin1Char(' ') + e.description() + crlf + crlf;
    if (s.m_LogFile && s.m_LogFile->Enable())
        text += QStringLiteral("Refer to ") + ErrorLogPath(s.LogFolder) + QStringLiteral(" for all error messages.");
    else
        text += QStringLiteral("The LogFile feature is not enabled. To capture all error messages, enable the LogFile feature by setting LogFile.Enable = True.");
    return text;
}

void LogRuntimeError(ErrorLogState& s, const QString& procedure, bool shownFlag, const platform::RuntimeError& e)
{
    if (s.m_LogFile && s.m_LogFile->Enable())
        AppendLogLine(s.LogFolder, LogLinePrefix(s.m_LogFile.get()) + QStringLiteral(" (") + procedure + QStringLiteral(" - ") + s.StepText
                                       + QStringLiteral(") ") + QString::number(e.number()) + QLatin1Char(' ') + e.description());
    // The flag holds back only the box; the line above is logged even when an error was already
    // shown.
    if (!shownFlag)
        platform::MessageBox::show(RuntimeErrorBoxText(s, e));
}

QString StripNull(const QString& text)
{
    // For example, "ab", a null character and "cd" give "ab"; text without a null character comes
    // back whole.
    const int i = text.indexOf(QChar(0));
    return i < 0 ? text : text.left(i);
}

void InitLogFolder(ErrorLogState& s)
{
    // currentPath() can be empty, for instance when the working directory was removed; the
    // module's directory then takes its place.
    const QString cwd = StripNull(QDir::currentPath());
    s.LogFolder = cwd.isEmpty() ? platform::moduleDirectory() : cwd;
}

void LogClearHandler(ErrorLogState& s)
{
    s.StepText.clear();
    // Set before the delete, because LogRuntimeError puts it into both the line and the box.
    s.StepText = QStringLiteral("DeleteFile");
    try {
        platform::deleteFileNoForce(ErrorLogPath(s.LogFolder));
    } catch (const platform::RuntimeError& e) {
        // No file means there is nothing to clear, so this is no error and the shown flag stays
        // untouched.
        if (e.number() == platform::err::FileNotFound)
            return;
        LogRuntimeError(s, QStringLiteral("m_LogFile_LogClear"), s.ErrorMsgShown, e);
        // Set only after the report, so the first failure still gets its box and later ones are
        // just logged while the flag stays true.
        s.ErrorMsgShown = true;
    }
}

void OpenDebugLog()
{
    // A debug log that cannot be opened must not stop the caller, so a RuntimeError ends here
    // without a report.
    try {
        platform::touchAppend(DebugLogPath());
    } catch (const platform::RuntimeError&) {
    }
}

void CloseDebugLog()
{
    // Each open writes nothing and closes at once; nothing stays open.
}

} // namespace Orvane4_4
