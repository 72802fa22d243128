#pragma once
// Numbered run-time failures, raised by the platform layer where the runtime the
// control was designed against raises one, and caught at the boundaries where the
// control reports them to its error log.

#include <utility>
#include <QString>
#include <exception>
#include <functional>
#include <string>

namespace platform {

class RuntimeError : public std::exception {
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, QString description);

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

    // The runtime's own text for a failure number ("Overflow" for 6, ...).
    static QString describe(int number);

private:
    int m_number;
    QString m_description;
    std::string m_what;
};

// Well-known failure numbers.
namespace err {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIOError = 57;
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectNotSet = 91;
constexpr int InvalidUseOfNull = 94;
constexpr int InvalidPropertyValue = 380;
constexpr int ReadOnlyProperty = 383;
constexpr int ObjectRequired = 424;
constexpr int MemberNotSupported = 438;
constexpr int ArgumentNotOptional = 449;
constexpr int WrongArgumentCount = 450;
constexpr int InvalidPicture = 481;
constexpr int PrinterError = 482;
}

// Turns any exception escaping a step into a RuntimeError: RuntimeError as it is,
// std::bad_alloc as 7, anything else as 5 with its message.
RuntimeError toRuntimeError(std::exception_ptr e);

// Runs one step; a failure is handed to onFailure and the caller goes on.
// Returns true when the step completed.
template <class Step, class OnFailure>
bool tryStep(Step&& step, OnFailure&& onFailure)
{
    try {
        step();
        return true;
    } catch (...) {
        onFailure(toRuntimeError(std::current_exception()));
        return false;
    }
}

} // namespace platform
