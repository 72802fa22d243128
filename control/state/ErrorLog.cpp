#include "state/ErrorLog.h"

#include "state/StepTrap.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ModuleDirectory.h"
#include "platform/files/TextFile.h"

#include <cstdlib>
#include <unistd.h>

namespace Orvane4_4 {
namespace {
// Text that ends up inside one log line (form and instance names, messages that
// carry host values, failure descriptions) must not be able to start another: CR
// and LF become "\r" and "\n", and NUL and the other characters that line readers
// take for a line break or the end of the text become "\xHH" or "\uHHHH".
QString visible(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '\r': out += QStringLiteral("\\r"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case 0x00: case 0x0B: case 0x0C: case 0x1C: case 0x1D: case 0x1E:
            out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
            break;
        case 0x85: case 0x2028: case 0x2029:
            out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
            break;
        default: out += c;
        }
    }
    return out;
}
} // namespace

QString ErrorLogPath(const QString& logFolder)
{
    return logFolder + QLatin1Char('/') + kErrorLogName;
}

QString DebugLogPath()
{
    return platform::moduleDirectory() + QLatin1Char('/') + kDebugLogName;
}

QString LogLinePrefix(const LogClass* logFile)
{
    const QString form = logFile ? logFile->FormName() : QString();
    const QString inst = logFile ? logFile->CTRLInstName() : QString();
    return QLatin1Char('[') + form + QLatin1Char('.') + inst + QStringLiteral("] ") + platform::dateTimeText(platform::now());
}

void AppendLogLine(const QString& logFolder, const QString& line)
{
    try {
        platform::appendLine(ErrorLogPath(logFolder), visible(line));
    } catch (...) {
        // The log cannot be written (folder gone, file read-only, disk full): the
        // line is dropped. Reporters run inside failure handlers and must never
        // turn a report into a failure of their caller.
    }
}

namespace {
// The log line of a composed message.
QString messageLine(const LogClass* logFile, const QString& procedure, const QString& message)
{
    return LogLinePrefix(logFile) + QStringLiteral(" Error message: (") + procedure + QStringLiteral(") ") + message;
}

// The log line of a run-time error under the current step text.
QString runtimeErrorLine(const ErrorLogState& s, const QString& procedure, const platform::RuntimeError& e)
{
    return LogLinePrefix(s.m_LogFile.get()) + QStringLiteral(" (") + procedure + QStringLiteral(" - ") + s.StepText
           + QStringLiteral(") ") + QString::number(e.number()) + QLatin1Char(' ') + e.description();
}
} // namespace

void ReportMessage(const QString& logFolder, const LogClass* logFile, const QString& procedure, const QString& message)
{
    if (logFile && logFile->Enable())
        AppendLogLine(logFolder, messageLine(logFile, procedure, message));
    if (!logFile || logFile->DisplayErrorMsg())
        platform::MessageBox::show(QLatin1Char('(') + procedure + QStringLiteral(") - ") + message);
}

void LogErrorMessage(ErrorLogState& s, const QString& procedure, const QString& message)
{
    ++s.Reports;
    ReportMessage(s.LogFolder, s.m_LogFile.get(), procedure, message);
}

BoundedReportLog::BoundedReportLog(ErrorLogState& s, QString procedure, QString leftOut)
    : m_s(s), m_procedure(std::move(procedure)), m_leftOut(std::move(leftOut))
{
}

void BoundedReportLog::write(const QString& line)
{
    if (!m_s.m_LogFile || !m_s.m_LogFile->Enable() || m_unwritable)
        return;
    try {
        if (!m_file)
            m_file.emplace(ErrorLogPath(m_s.LogFolder));
        m_file->append(visible(line));
    } catch (...) {
        // As AppendLogLine: a log that cannot be written drops its lines, and the
        // rest of this run is not tried again.
        m_unwritable = true;
        m_file.reset();
    }
}

void BoundedReportLog::report(const QString& message)
{
    m_s.ErrorMessage = message;
    if (writesNext())
        write(messageLine(m_s.m_LogFile.get(), m_procedure, message));
    ++m_count;
}

void BoundedReportLog::reportRuntimeError(const platform::RuntimeError& e)
{
    ++m_s.Reports;
    if (writesNext())
        write(runtimeErrorLine(m_s, m_procedure, e));
    ++m_count;
    if (!m_s.ErrorMsgShown)
        platform::MessageBox::show(RuntimeErrorBoxText(m_s, e));
    m_s.ErrorMsgShown = true;
}

void BoundedReportLog::finish()
{
    if (m_count > kLinesWritten)
        write(messageLine(m_s.m_LogFile.get(), m_procedure,
                          QString::number(m_count - kLinesWritten) + QStringLiteral(" more ") + m_leftOut
                              + QStringLiteral(" were not logged (") + QString::number(m_count) + QStringLiteral(" in all).")));
    m_file.reset();
}

QString RuntimeErrorBoxText(const ErrorLogState& s, const platform::RuntimeError& e)
{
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
    ++s.Reports;
    if (s.m_LogFile && s.m_LogFile->Enable())
        AppendLogLine(s.LogFolder, runtimeErrorLine(s, procedure, e));
    if (!shownFlag)
        platform::MessageBox::show(RuntimeErrorBoxText(s, e));
}

QString StripNull(const QString& text)
{
    const int i = text.indexOf(QChar(0));
    return i < 0 ? text : text.left(i);
}

QString CurrentDirectory()
{
    // getcwd with no buffer allocates what the path needs, so a folder of any
    // length comes back whole (a fixed buffer would cut or refuse a long one).
    char* buf = ::getcwd(nullptr, 0);
    if (!buf)
        return QString();
    const QString dir = QString::fromLocal8Bit(buf);
    std::free(buf);
    return dir;
}

void InitLogFolder(ErrorLogState& s)
{
    // Failures are ignored: a current folder that cannot be read (removed, or no
    // access) leaves the folder of the library's own file.
    QString cwd;
    try {
        cwd = StripNull(CurrentDirectory());
    } catch (...) {
    }
    s.LogFolder = cwd.isEmpty() ? platform::moduleDirectory() : cwd;
}

void LogClearHandler(ErrorLogState& s)
{
    s.StepText.clear();
    s.StepText = QStringLiteral("DeleteFile");
    // A missing file is no failure.
    Steps(s, QStringLiteral("m_LogFile_LogClear")).passingOver(platform::err::FileNotFound)([&] {
        platform::deleteFileNoForce(ErrorLogPath(s.LogFolder));
    });
}

void OpenDebugLog()
{
    try {
        platform::touchAppend(DebugLogPath());
    } catch (...) {
        // A debug log that cannot be created is no failure of the caller.
    }
}

void CloseDebugLog()
{
    // Each open writes nothing and closes at once; nothing stays open.
}

} // namespace Orvane4_4
