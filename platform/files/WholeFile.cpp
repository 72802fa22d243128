#include "platform/files/WholeFile.h"

#include "platform/files/FileRoads.h"
#include "platform/RuntimeError.h"
#include "platform/files/WriteTarget.h"

namespace platform {
namespace {
// How many times a save is tried where the name changes under it, before it reports.
constexpr int kSaveTries = 4;

// The one place that chooses the road, for the target as it stands.
file::Outcome writeTo(file::WriteTarget& target, file::Content& content, Durability durability)
{
    // A file that a new file cannot stand in for is written itself: one with another
    // name, and one in a folder that only grows (where a file made beside could never go
    // again). A new file in a folder that only grows is named when whole.
    const bool grows = file::onlyGrows(target);
    if (target.exists && (file::hasAnotherName(target) || grows))
        return file::writeThroughSpool(target, content, durability);
    if (grows)
        return file::writeNewNamedWhenWhole(target, content, durability);
    // Otherwise a new file beside the target takes its place only when it is whole, and
    // where it cannot carry the existing file, or finds no room beside it, that file is
    // written itself.
    const file::Outcome renamed = file::writeByRename(target, content, durability);
    if (renamed.kind != file::Outcome::CannotCarry)
        return renamed;
    return file::writeThroughSpool(target, content, durability);
}
} // namespace

void writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write, Durability durability)
{
    file::Content content(write);
    for (int tries = 1;; ++tries) {
        // What stands at the name now, checked as the system checks it: a save that found
        // the name changed meets what appeared there as `cat new > name` would.
        file::WriteTarget target = file::writableTarget(path);
        const file::Outcome outcome = writeTo(target, content, durability);
        if (outcome.kind == file::Outcome::Written && file::reaches(path, outcome.written))
            return;
        if (tries == kSaveTries)
            throw RuntimeError(err::PermissionDenied);
    }
}

} // namespace platform
