#pragma once
// The roads by which a whole file reaches its target (writeWholeFile chooses among them).

#include "platform/TextFile.h"
#include "platform/WriteTarget.h"

#include <QIODevice>

#include <functional>

namespace platform::file {

// A new file is filled beside the target and takes its place when whole: unnamed while
// it is written where the system offers it, forced to the disk before it replaces a
// file. An existing file is replaced only where the new file carries all that is its
// own (owner, group, mode, every extended attribute); elsewhere it is written itself.
void writeByRename(const WriteTarget& target, const std::function<bool(QIODevice&)>& write, Durability durability);

// The content is written whole into spool files first (spoolFiles), so that its length
// is known before the old content is cut and it is never held in memory where a file
// can hold it, then into the existing file itself, which keeps all but its content.
void writeThroughSpool(const WriteTarget& target, const std::function<bool(QIODevice&)>& write, Durability durability);

// A new file in a folder that only grows, named only when whole.
void writeNewNamedWhenWhole(const WriteTarget& target, const std::function<bool(QIODevice&)>& write, Durability durability);

} // namespace platform::file
