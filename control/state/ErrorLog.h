#pragma once
// The control's error log: the two reporters, the log folder, the deletion of the
// log and the debug log. The state lives in the control's instance state.

#include "Orvane4_4/LogClass.h"
#include "platform/RuntimeError.h"
#include "platform/files/TextFile.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace Orvane4_4 {

inline const QString kErrorLogName = QStringLiteral("OrvaneERR.log");
inline const QString kDebugLogName = QStringLiteral("OrvaneDBG.log");

struct ErrorLogState {
    QString LogFolder;
    QString StepText;
    QString ErrorMessage;
    bool ErrorMsgShown = false;
    std::shared_ptr<LogClass> m_LogFile;
    // Messages reported through LogErrorMessage and LogRuntimeError so far, so that a
    // piece of work can tell whether it reported anything.
    std::uint64_t Reports = 0;
};

QString ErrorLogPath(const QString& logFolder);
QString DebugLogPath();

// "[Form.Instance] <date and time>" with the names as they stand.
QString LogLinePrefix(const LogClass* logFile);

// Appends one line to the error log, with CR, LF and the other line-break
// characters inside it written as visible escapes, so that no text put into a
// line can start another. A failure to write is swallowed, so that reporting
// never turns into a failure of the procedure that reported.
void AppendLogLine(const QString& logFolder, const QString& line);

// The message-line form shared by LogErrorMessage and the setting classes' reporters:
// writes the line while logging is enabled and shows "(procedure) - message" while
// DisplayErrorMsg is set. With no LogFile object the box is shown and nothing written.
void ReportMessage(const QString& logFolder, const LogClass* logFile, const QString& procedure, const QString& message);

void LogErrorMessage(ErrorLogState& s, const QString& procedure, const QString& message);

// The reports of one piece of work that can meet the same fault once per sample or
// cell (the bad cells of an assignment or trend block, the values a log scale cannot
// take in a drawing pass), logged under one procedure name. While logging is
// enabled, the first kLinesWritten reports are written through one open file; the
// others are only counted, and finish() writes one line that says how many were
// left out, naming them by `leftOut` ("bad cells").
class BoundedReportLog {
public:
    static constexpr long long kLinesWritten = 100;

    BoundedReportLog(ErrorLogState& s, QString procedure, QString leftOut);

    // Whether the next report gets a line of its own (callers build the message only
    // then, and call skip() for the others).
    bool writesNext() const { return m_count < kLinesWritten; }
    // A message line; the message is kept in ErrorMessage. Never shows a box (the
    // caller shows one summary box).
    void report(const QString& message);
    // A run-time error line under the current StepText, as LogRuntimeError writes
    // it; the box is shown while ErrorMsgShown is clear, which it then sets.
    void reportRuntimeError(const platform::RuntimeError& e);
    void skip() { ++m_count; }
    long long count() const { return m_count; }
    // Writes the summary line when reports were left out, and closes the file.
    void finish();

private:
    void write(const QString& line);

    ErrorLogState& m_s;
    QString m_procedure;
    QString m_leftOut;
    long long m_count = 0;
    std::optional<platform::LineAppender> m_file;
    bool m_unwritable = false;
};
void LogRuntimeError(ErrorLogState& s, const QString& procedure, bool shownFlag, const platform::RuntimeError& e);

// The text of the run-time message box.
QString RuntimeErrorBoxText(const ErrorLogState& s, const platform::RuntimeError& e);

// The process's current folder, whole whatever its length; empty when it cannot
// be read.
QString CurrentDirectory();
// LogFolder := the current folder, or the folder of the library's own file when
// the current folder cannot be read.
void InitLogFolder(ErrorLogState& s);
// The text up to, not including, its first NUL character.
QString StripNull(const QString& text);

// Handler of LogFile.Clear: deletes the error log; a missing file is no failure.
void LogClearHandler(ErrorLogState& s);

// Opens the debug log beside the library for appending and closes it again, so that
// it exists, empty; a log that cannot be made (a library folder its user may not
// write) is passed over in silence.
void OpenDebugLog();
void CloseDebugLog();

} // namespace Orvane4_4
