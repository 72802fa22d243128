// Every file writer meets symbolic links alike: the data export, the bitmap, the
// metafile and the property bag write through a link to the file it leads to and
// keep the link, and refuse a link whose file cannot be made (its folder missing or
// read-only, a loop) with a report, leaving the links as they were and creating
// nothing.
#include "CaptureFixture.h"

#include "platform/PropertyBag.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QDirIterator>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace capture_test {
namespace {

struct Writer {
    const char* name;
    const char* extension;
    QByteArray starts; // how a written file begins
    // The control's method reporting a failure; none for the bag, which raises it.
    const char* procedure;
    std::function<void(Orvane4Ctl&, const QString&)> write;
};

const Writer kWriters[] = {
    {"Export", ".txt", "Time (s)", "SaveChartDataToFile", [](Orvane4Ctl& c, const QString& path) { c.SaveChartDataToFile(path); }},
    {"Bitmap", ".bmp", "BM", "SaveChartImageToBitmap", [](Orvane4Ctl& c, const QString& path) { c.SaveChartImageToBitmap(path); }},
    {"Metafile", ".emf", QByteArray("\x01\0\0\0", 4), "SaveChartImageToMetafile",
     [](Orvane4Ctl& c, const QString& path) { c.SaveChartImageToMetafile(path); }},
    {"PropertyBag", ".bag", "OrvanePropertyBag", nullptr,
     [](Orvane4Ctl&, const QString& path) {
         platform::PropertyBag bag;
         bag.WriteProperty(QStringLiteral("Label"), platform::Variant("Pressure"), platform::Variant(""));
         bag.saveFile(path);
     }},
};

// Writes as a host does and gives the error number the host is told of, if any:
// the control reports a failure in one box and a line of its method in the error
// log; the bag raises it.
class LinkTest : public CaptureTest {
protected:
    std::optional<int> save(const Writer& writer, const QString& path)
    {
        try {
            writer.write(*ctl, path);
        } catch (const platform::RuntimeError& e) {
            EXPECT_FALSE(writer.procedure) << "the control reports, it does not raise";
            return e.number();
        }
        if (boxes.calls().isEmpty())
            return std::nullopt;
        EXPECT_EQ(boxes.calls().size(), 1) << boxText();
        EXPECT_TRUE(writer.procedure && logged(QString::fromLatin1(writer.procedure)));
        for (const int n : {52, 57, 70, 75, 76})
            if (reported(n))
                return n;
        ADD_FAILURE() << "unexpected report: " << boxText();
        return -1;
    }
};

// The links a case lays out: each of its name and the target it was given.
using Links = std::vector<std::pair<QString, QString>>;

struct LinkCase {
    const char* name;
    std::optional<int> error; // none: written through
    const char* written;      // the file written through the links, under the folder
    // Lays out the links (the first is the one written to), given the writer's extension.
    std::function<Links(const QTemporaryDir&, const QString&)> prepare;
};

void made(const QTemporaryDir& d, const char* folder, QFileDevice::Permissions permissions = {})
{
    QDir(d.path()).mkdir(QString::fromLatin1(folder));
    if (permissions)
        QFile::setPermissions(d.filePath(QString::fromLatin1(folder)), permissions);
}

const LinkCase kCases[] = {
    {"IntoAnExistingFolder", std::nullopt, "sub/real",
     [](const QTemporaryDir& d, const QString& ext) {
         made(d, "sub");
         return Links{{d.filePath("out" + ext), d.filePath("sub/real" + ext)}};
     }},
    // A chain of links, the last given relative to its own folder.
    {"ThroughAChain", std::nullopt, "sub/real",
     [](const QTemporaryDir& d, const QString& ext) {
         made(d, "sub");
         return Links{{d.filePath("out" + ext), d.filePath("sub/next")}, {d.filePath("sub/next"), "real" + ext}};
     }},
    {"IntoAMissingFolder", 76, nullptr,
     [](const QTemporaryDir& d, const QString& ext) { return Links{{d.filePath("out" + ext), d.filePath("none/real" + ext)}}; }},
    // Refused for every user, root included, as a read-only file is.
    {"IntoAReadOnlyFolder", 70, nullptr,
     [](const QTemporaryDir& d, const QString& ext) {
         made(d, "locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
         return Links{{d.filePath("out" + ext), d.filePath("locked/real" + ext)}};
     }},
    {"Loop", 76, nullptr,
     [](const QTemporaryDir& d, const QString& ext) {
         return Links{{d.filePath("out" + ext), d.filePath("back" + ext)}, {d.filePath("back" + ext), d.filePath("out" + ext)}};
     }},
};

void PrintTo(const Writer& w, std::ostream* os)
{
    *os << w.name;
}
void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

// Every node under the folder, links not followed, but the error log.
QStringList nodesUnder(const QString& folder)
{
    QStringList nodes;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString node = it.next();
        if (!node.endsWith(QStringLiteral("/OrvaneERR.log")))
            nodes.push_back(node);
    }
    nodes.sort();
    return nodes;
}

std::string lines(const QStringList& list)
{
    return list.join(QLatin1Char('\n')).toStdString();
}

class WritersThroughLinks : public LinkTest, public ::testing::WithParamInterface<std::tuple<Writer, LinkCase>> {};

TEST_P(WritersThroughLinks, WriteThroughOrRefuseAndKeepTheLinks)
{
    const auto& [writer, link] = GetParam();
    const QString ext = QString::fromLatin1(writer.extension);
    const Links links = link.prepare(dir, ext);
    for (const auto& [name, target] : links)
        ASSERT_TRUE(QFile::link(target, name));
    const QStringList before = nodesUnder(dir.path());

    const std::optional<int> error = save(writer, links.front().first);

    EXPECT_EQ(error, link.error);
    for (const auto& [name, target] : links) {
        const QFileInfo fi(name);
        EXPECT_TRUE(fi.isSymLink()) << name.toStdString() << " is still a link";
        EXPECT_EQ(QFile::symLinkTarget(name).toStdString(), QFileInfo(fi.absolutePath(), target).absoluteFilePath().toStdString());
    }
    if (link.written) {
        const QString file = dir.filePath(QString::fromLatin1(link.written) + ext);
        ASSERT_TRUE(QFileInfo(file).isFile());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith(writer.starts));
        QStringList expected = before;
        expected.push_back(file);
        expected.sort();
        EXPECT_EQ(lines(nodesUnder(dir.path())), lines(expected));
    } else {
        EXPECT_EQ(lines(nodesUnder(dir.path())), lines(before)) << "nothing is created or removed";
    }
}

INSTANTIATE_TEST_SUITE_P(CaptureTest, WritersThroughLinks, ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

} // namespace
} // namespace capture_test
