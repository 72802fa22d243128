#pragma once
// Runs the current test again in a child process, the same program with another
// environment (rerunWithEnvironment), or one that gives up root and runs as
// another user (with the supplementary groups it is given, none by default), for what a user who may not write a file or
// a folder meets. The test's body holds both sides: as root it lays out the files,
// starts the child and checks what is left; in the child (inUserChild()) it does
// what that user does, and its failures fail the child.
//
// The child runs a copy of this program and of the libraries it loaded from outside
// the system's folders (the control's library among them), put in a fresh folder that
// root owns, so that the other user can start it wherever the build tree lies and so
// that the control's library lies in a folder of a known mode, as an installed one does.
// That folder and the child's home lie in the system's temporary folder, which every
// user can reach, and go when the child has ended. A folder the child makes there
// (a ReachableFolder) carries in its name a word its parent gave that child: one the
// child leaves behind, even by a crash, fails the test, and the parent removes it.

#include <QTemporaryDir>

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The unprivileged user and group of the system ("nobody", "nogroup").
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Every member has an initialiser of its own: a caller names only what it changes
// ({.programFolderMode = 0700}).
struct UserRun {
    uid_t uid = kNobody;
    gid_t gid = kNoGroup;
    // Supplementary groups the user is a member of.
    std::vector<gid_t> groups = {};
    // The mode of the folder holding the copied program and library.
    unsigned programFolderMode = 0755;
    // Variables added to the child's environment.
    std::vector<std::pair<std::string, std::string>> env = {};
};

struct UserRunResult {
    bool started = false; // false: no child ran; `output` says why
    int exitCode = -1;    // the child's exit code, -1 when a signal ended it
    std::string output;   // what the child wrote to its standard output and error
};

// Whether this process is the child that rerunAsUser started.
bool inUserChild();

// Whether this process may become another user (it runs as root).
bool canRunAsAnotherUser();

// Runs the current test again as `run.uid` and waits for it to end (a hang is left to
// ctest's timeout, which stops the child with its parent).
// The child's temporary folder (TMPDIR) is its home, a folder of its own.
UserRunResult rerunAsUser(const UserRun& run = {});

// Whether this process is the child that rerunWithEnvironment started.
bool inRerunChild();

// Runs the current test again in a child process of this program, as this process'
// user, with these variables added to (or replacing those of) its environment, and
// waits for it to end: for what must be set before the application
// object exists, such as the screen's scale factor.
UserRunResult rerunWithEnvironment(const std::vector<std::pair<std::string, std::string>>& env);

// A folder for what a test lays out for the other user, which that user can reach
// whatever this process' temporary folder is (TMPDIR may be a folder of root's alone):
// made in the system's temporary folder, with mode 0755, and removed when it goes.
class ReachableFolder {
public:
    ReachableFolder();
    bool isValid() const { return m_dir.isValid(); }
    std::string path() const { return m_dir.path().toStdString(); }

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport
