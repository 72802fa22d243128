/*
 * Builds numbered failures and folds other exceptions into them. A failure made from a number
 * alone takes its text from the fixed table in describe, then goes through the same constructor as
 * one with its own text. toRuntimeError gives tryStep a single type to hand on, whatever the step
 * threw.
 */
#include "platform/RuntimeError.h"

#include <new>

namespace platform {

RuntimeError::RuntimeError(int number)
    : RuntimeError(number, describe(number))
{
}

// Number and text are joined once here, as in "6 Overflow", so that the noexcept what() only
// returns a pointer into the object.
RuntimeError::RuntimeError(int number, QString description)
    : m_number(number), m_description(std::move(description))
{
    // Uses the member, since the parameter has been moved from.
    m_what = std::to_string(number) + " " + m_description.toStdString();
}

QString RuntimeError::describe(int number)
{
    switch (number) {
    case 3: return QStringLiteral("Return without GoSub");
    case 5: return QStringLiteral("Invalid procedure call or argument");
    case 6: return QStringLiteral("Overflow");
    case 7: return QStringLiteral("Out of memory");
    case 9: return QStringLiteral("Subscript out of range");
    case 10: return QStringLiteral("This array is fixed or temporarily locked");
    case 11: return QStringLiteral("Division by zero");
    case 13: return QStringLiteral("Type mismatch");
    case 52: return QStringLiteral("Bad file name or number");
    case 53: return QStringLiteral("File not found");
    case 54: return QStringLiteral("Bad file mode");
    case 55: return QStringLiteral("File already open");
    case 57: return QStringLiteral("Device I/O error");
    case 58: return QStringLiteral("File already exists");
    case 61: return QStringLiteral("Disk full");
    case 62: return QStringLiteral("Input past end of file");
    case 68: return QStringLiteral("Device unavailable");
    case 70: return QStringLiteral("Permission denied");
    case 71: return QStringLiteral("Disk not ready");
    case 75: return QStringLiteral("Path/File access error");
    case 76: return QStringLiteral("Path not found");
    case 91: return QStringLiteral("Object variable or With block variable not set");
    case 92: return QStringLiteral("For loop not initialized");
    case 94: return QStringLiteral("Invalid use of Null");
    case 380: return QStringLiteral("Invalid property value");
    case 381: return QStringLiteral("Invalid property array index");
    case 383: return QStringLiteral("Set not supported (read-only property)");
    case 424: return QStringLiteral("Object required");
    case 438: return QStringLiteral("Object doesn't support this property or method");
    case 449: return QStringLiteral("Argument not optional");
    case 450: return QStringLiteral("Wrong number of arguments or invalid property assignment");
    case 481: return QStringLiteral("Invalid picture");
    case 482: return QStringLiteral("Printer error");
    // An unlisted number, such as 1000, stays in number() and gets this general text.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

// e must not be null, which std::rethrow_exception does not allow; tryStep calls this inside its
// catch block.
RuntimeError toRuntimeError(std::exception_ptr e)
{
    try {
        // The handlers run from special to general: with std::exception first, a 380 would come
        // out as a 5.
        std::rethrow_exception(e);
    } catch (const RuntimeError& r) {
        return r;
    } catch (const std::bad_alloc&) {
        return RuntimeError(err::OutOfMemory);
    } catch (const std::exception& x) {
        return RuntimeError(err::InvalidProcedureCall, QString::fromLocal8Bit(x.what()));
    } catch (...) {
        // A thrown int, say, has no message to keep, so describe(5) supplies the text.
        return RuntimeError(err::InvalidProcedureCall);
    }
}

} // namespace platform
