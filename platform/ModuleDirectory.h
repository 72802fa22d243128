#pragma once
// Where the running program's or library's file lies.

#include <QString>

namespace platform {

// The folder of the running program or library file.
QString moduleDirectory();

} // namespace platform
