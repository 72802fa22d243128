#pragma once
// The road of a file written itself where room reserved in it would not hold (a file
// system that writes every block anew, blocks shared with another file): the file is cut
// and written as `cp` writes it, and its old content is kept whole meanwhile under a
// name of its own, which a kill of the save leaves where WholeFile.h says.

#include "platform/files/FileSpool.h"
#include "platform/files/WholeFile.h"
#include "platform/files/WriteTarget.h"

namespace platform::file {

// Whether any block of the file is shared with another file (a copy made by a clone, a
// snapshot): cutting the file frees none of those, and writing over them takes new ones.
bool sharesBlocks(int fd);

// Whether room reserved in the target's file holds for writing over its own blocks, by
// its file system as the target read it. A file system that writes every block anew
// (copy on write) takes new blocks for the old ones, and answers a reservation over
// blocks the file has with success without reserving anything: there it holds only
// for a file marked to be written in place (+C), and nowhere for a file whose blocks
// another file shares.
bool overwritesInPlace(const WriteTarget& target, bool shared);

// Whether room reserved in a file that overwritesInPlace holds for the whole write, as
// measured: on the file systems that reserve blocks of their own for it (ext4, XFS,
// tmpfs; a copy-on-write one for a file written in place). Not on a file system in user
// space, which may answer a reservation without making it or make none, nor on one
// this writer does not know.
bool reservationHolds(const WriteTarget& target);

// Writes the content over a file whose reserved room would not hold (overwritesInPlace):
// the file is cut and written as `cp` writes it, but only while its old content is kept
// whole under a name of its own, on its disk before the file is touched:
// - Where the new content lies whole on the file's disk already (the room it takes is
//   had), the old content is kept as a clone of its blocks beside the file
//   ("name~XXXXXX", no room taken), and the file takes the new content's blocks by a
//   clone too (no room taken either).
// - Else the new content fits only in the room the file's own blocks free when it is
//   cut: where the disk tells that room and the temporary folder lies on another disk,
//   the old content is copied there ("name~XXXXXX"), the file cut, the room for the new
//   content reserved where the file has no block any more, and the content written.
// - Else (blocks shared, the room told short, nowhere to keep the old content): 61,
//   with nothing touched.
// A write that fails puts the old content back into the file (by a clone, else a copy;
// the file as it was, its other names and all it has), else puts the kept file in its
// place (one name only); where neither can be done, it stays where it was kept and the
// 61 says where. False where the old content cannot be read (the file may not be
// opened for reading): the caller writes it as any other.
bool writeOverKeepingTheOld(const WriteTarget& target, FileSink& content, bool shared, Durability durability);

} // namespace platform::file
