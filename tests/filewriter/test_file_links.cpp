// Every file writer meets symbolic links alike: the data export, the bitmap, the
// metafile and the property bag write exactly the file that the system reaches
// through the path (the one `cat` would read), keep every link as it was, and
// refuse a path that the system cannot follow with a report, changing nothing.
// The layouts are made of real folders, files and links, their names and link texts
// given as the file system's bytes, and the whole folder is compared byte for byte
// before and after.
#include "FolderSnapshot.h"
#include "Writers.h"

#include "support/AsUser.h"

#include <QDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace file_writer_test::file_links {
namespace {

// One node a case lays out. Names and link texts are bytes, relative to the case's
// folder; "{e}" stands for the writer's extension and "{d}" for the folder itself.
struct Node {
    enum Kind { Folder, File, Link, ReadOnlyFolder } kind;
    std::string name;
    std::string content; // a file's text, or a link's target
};

struct LinkCase {
    const char* name;
    std::vector<Node> layout;
    std::string given;           // the path handed to the writer
    std::optional<int> error;    // none: written through
    std::string written;         // the file written, when none is expected
};

// Longest names a folder takes: 255 bytes, extension included.
const std::string kLongName = std::string(251, 'n') + "{e}";

const LinkCase kCases[] = {
    {"IntoAnExistingFolder", {{Node::Folder, "sub", ""}, {Node::Link, "out{e}", "{d}/sub/real{e}"}}, "out{e}", std::nullopt, "sub/real{e}"},
    // A chain of links, the last given relative to its own folder.
    {"ThroughAChain",
     {{Node::Folder, "sub", ""}, {Node::Link, "out{e}", "{d}/sub/next"}, {Node::Link, "sub/next", "real{e}"}},
     "out{e}", std::nullopt, "sub/real{e}"},
    {"IntoAMissingFolder", {{Node::Link, "out{e}", "{d}/none/real{e}"}}, "out{e}", 76, ""},
    // Refused for every user, root included, as a read-only file is.
    {"IntoAReadOnlyFolder", {{Node::ReadOnlyFolder, "locked", ""}, {Node::Link, "out{e}", "{d}/locked/real{e}"}}, "out{e}", 70, ""},
    {"Loop", {{Node::Link, "out{e}", "back{e}"}, {Node::Link, "back{e}", "out{e}"}}, "out{e}", 76, ""},
    // ".." in a link's text is taken from the folder the link really lies in: through
    // the linked folder "dl", that is deep/er, so ../final is deep/final, not the
    // final beside dl.
    {"DotDotFromTheLinksRealFolder",
     {{Node::Folder, "deep/er", ""},
      {Node::File, "final{e}", "VICTIM"},
      {Node::File, "deep/final{e}", "OLD"},
      {Node::Link, "dl", "deep/er"},
      {Node::Link, "deep/er/in{e}", "../final{e}"}},
     "dl/in{e}", std::nullopt, "deep/final{e}"},
    {"DotDotIntoAFolderOnlyTheRealPlaceHas",
     {{Node::Folder, "deep/er", ""}, {Node::Folder, "deep/sub", ""}, {Node::Link, "dl", "deep/er"}, {Node::Link, "deep/er/in{e}", "../sub/final{e}"}},
     "dl/in{e}", std::nullopt, "deep/sub/final{e}"},
    // ".." in the path as given is the system's too: dl/.. is deep.
    {"DotDotInTheGivenPath",
     {{Node::Folder, "deep/er", ""}, {Node::File, "final{e}", "VICTIM"}, {Node::File, "deep/final{e}", "OLD"}, {Node::Link, "dl", "deep/er"}},
     "dl/../final{e}", std::nullopt, "deep/final{e}"},
    // Links the system cannot follow lead nowhere, whatever tidying their text would give.
    {"ThroughAMissingFolderAndBack", {{Node::File, "f{e}", "KEEP"}, {Node::Link, "out{e}", "nodir/../f{e}"}}, "out{e}", 76, ""},
    {"ThroughAFileAndBack",
     {{Node::File, "afile", "A"}, {Node::File, "f{e}", "KEEP"}, {Node::Link, "out{e}", "afile/../f{e}"}}, "out{e}", 76, ""},
    {"ToANewNameEndingInASlash", {{Node::Link, "out{e}", "f{e}/"}}, "out{e}", 76, ""},
    {"ToAFileNameEndingInASlash", {{Node::File, "f{e}", "KEEP"}, {Node::Link, "out{e}", "f{e}/"}}, "out{e}", 76, ""},
    {"ToAFolderNameEndingInASlash", {{Node::Folder, "f{e}", ""}, {Node::Link, "out{e}", "f{e}/"}}, "out{e}", 75, ""},
    // A link's text is bytes, not text in some encoding.
    {"ToANameThatIsNotUtf8", {{Node::Link, "out{e}", "\xff{e}"}}, "out{e}", std::nullopt, "\xff{e}"},
    // The system takes names of up to 255 bytes, new or replaced.
    {"LongestNewName", {}, kLongName, std::nullopt, kLongName},
    {"LongestExistingName", {{Node::File, kLongName, "OLD"}}, kLongName, std::nullopt, kLongName},
    {"ThroughALinkToTheLongestName", {{Node::Link, "out{e}", kLongName}}, "out{e}", std::nullopt, kLongName},
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Lays out a case in a folder, has the writer write through it, and checks what it
// answered and changed.
class LinkTableTest : public WriterTest {
protected:
    // Names that are not UTF-8 are beyond the temporary folder's own removal.
    void TearDown() override { std::filesystem::remove_all(dir.path().toStdString()); }

    // A case's text with the writer's extension and the folder put in.
    static std::string expand(const std::string& text, const Writer& writer, const std::string& root)
    {
        return replaced(replaced(text, "{e}", writer.extension), "{d}", root);
    }

    void lay(const std::vector<Node>& layout, const Writer& writer, const std::string& root)
    {
        for (const Node& node : layout) {
            const std::string name = root + "/" + expand(node.name, writer, root);
            switch (node.kind) {
            case Node::Folder:
            case Node::ReadOnlyFolder:
                ASSERT_TRUE(QDir().mkpath(QString::fromStdString(name)));
                if (node.kind == Node::ReadOnlyFolder) {
                    ASSERT_EQ(::chmod(name.c_str(), 0555), 0);
                }
                break;
            case Node::File: {
                const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                ASSERT_GE(fd, 0) << name;
                ASSERT_EQ(::write(fd, node.content.data(), node.content.size()), ssize_t(node.content.size()));
                ::close(fd);
                break;
            }
            case Node::Link:
                ASSERT_EQ(::symlink(expand(node.content, writer, root).c_str(), name.c_str()), 0) << name;
                break;
            }
        }
    }

    void writeThrough(const Writer& writer, const LinkCase& link, const std::string& root)
    {
        lay(link.layout, writer, root);
        const QString where = QString::fromStdString(root);
        const Snapshot before = snapshot(where);
        const std::string given = root + "/" + expand(link.given, writer, root);

        const std::optional<int> error = save(writer, QString::fromStdString(given));

        EXPECT_EQ(error, link.error) << boxText();
        Snapshot expected = before;
        if (!link.error) {
            const std::string written = root + "/" + expand(link.written, writer, root);
            const std::string content = readAll(written);
            EXPECT_EQ(content.rfind(writer.starts.toStdString(), 0), 0u) << "no whole file of the writer's at " << written;
            // What the system reads through the path as given is the file written.
            EXPECT_EQ(readAll(given), content);
            expected[expand(link.written, writer, root)] = digest(content);
        }
        EXPECT_EQ(snapshot(where), expected) << "links kept, every other file as it was, nothing left beside";
    }
};

class WritersThroughLinks : public LinkTableTest, public ::testing::WithParamInterface<std::tuple<Writer, LinkCase>> {};

TEST_P(WritersThroughLinks, WriteWhatTheSystemReachesOrRefuseAndChangeNothingElse)
{
    const auto& [writer, link] = GetParam();
    writeThrough(writer, link, dir.path().toStdString());
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WritersThroughLinks, ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// The same table for a user other than root, in a folder of its own (its home).
TEST_F(LinkTableTest, WritersThroughLinksAsAnotherUser)
{
    if (testsupport::inUserChild()) {
        ASSERT_NE(::geteuid(), 0u);
        for (const Writer& writer : kWriters)
            for (const LinkCase& link : kCases) {
                SCOPED_TRACE(std::string(writer.name) + link.name);
                const std::string root = dir.filePath(QString::fromLatin1(writer.name) + QString::fromLatin1(link.name)).toStdString();
                ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
                writeThrough(writer, link, root);
            }
        return;
    }
    if (!testsupport::canRunAsAnotherUser())
        GTEST_SKIP() << "only root can run a child as another user";
    const testsupport::UserRunResult run = testsupport::rerunAsUser();
    ASSERT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

} // namespace
} // namespace file_writer_test::file_links
