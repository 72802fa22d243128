/*
 * Sorts errno values through one switch, where openFailure and writeFailure differ only in the
 * fallback they pass for values it does not name.
 */
#include "platform/files/FileErrors.h"

#include "platform/RuntimeError.h"

#include <cerrno>

namespace platform::file {

bool isFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

int runtimeError(int systemError, int otherwise)
{
    switch (systemError) {
    // The same two values as in isFull: keep both lists alike.
    case ENOSPC:
    case EDQUOT:
        return err::DiskFull;
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return err::PathNotFound;
    case EISDIR:
    case ENXIO: // a FIFO with no reader, a socket: not a file
        return err::PathFileAccessError;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return err::PermissionDenied;
    // Zero lands here too, so call this only after a failure.
    default:
        return otherwise;
    }
}

int openFailure(int error)
{
    return runtimeError(error, err::PermissionDenied);
}

int writeFailure(int error)
{
    // EIO gives DeviceIOError, but EROFS still gives PermissionDenied.
    return runtimeError(error, err::DeviceIOError);
}

} // namespace platform::file
