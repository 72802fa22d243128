#pragma once
// The run-time error each file writer raises for the system's answer, one map for all.

namespace platform::file {

// Whether the system's error tells of a full disk (no room, or the user's quota spent).
bool isFull(int error);

// The run-time error for the system's error: 76 where the path leads nowhere, 70 for
// what is refused, 75 for a folder or another node that is not a file, 61 for a full
// disk; `otherwise` for the rest.
int runtimeError(int systemError, int otherwise);

// For a file that could not be opened, made or named (otherwise 70).
int openFailure(int error);

// For a file that could not be written (otherwise 57).
int writeFailure(int error);

} // namespace platform::file
