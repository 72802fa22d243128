// Content handed to the writer in small pieces (lines of an export, rows of a picture)
// reaches the disk in whole blocks: once a block fills, the next piece starts the
// next block rather than going out on its own.
#include "support/ParamName.h"

#include "platform/files/WholeFile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <vector>

// A stand-in for the system's pwrite, for the library: while `recording` is set on a
// thread, it notes the size of every write that thread makes, and writes.
namespace file_pieces_shims {
thread_local bool recording = false;
thread_local std::vector<std::size_t> sizes;
} // namespace file_pieces_shims

extern "C" ssize_t pwrite(int fd, const void* bytes, std::size_t size, off_t at)
{
    using Write = ssize_t (*)(int, const void*, std::size_t, off_t);
    static const auto real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "pwrite"));
    if (file_pieces_shims::recording)
        file_pieces_shims::sizes.push_back(size);
    return real(fd, bytes, size, at);
}

namespace file_writer_test::file_pieces {
namespace {
using testsupport::PrintTo;

constexpr qint64 kBytes = 2'000'000;
constexpr std::size_t kBlock = std::size_t(1) << 17;

struct PieceCase {
    const char* name;
    std::vector<int> pieces; // the sizes handed over, in turn, again and again
};

class WriterPieces : public ::testing::TestWithParam<PieceCase> {};

// 2 MB handed over in the case's pieces: the file holds them all, and every write the
// writer made but the last is a whole block.
TEST_P(WriterPieces, GoToTheDiskInWholeBlocks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("pieces.bin"));
    const QByteArray content = QByteArray("abcdefghijklmnopqrstuvw").repeated(kBytes / 23 + 1).left(kBytes);

    file_pieces_shims::sizes.clear();
    file_pieces_shims::recording = true;
    platform::writeWholeFile(file, [&](QIODevice& out) {
        std::size_t next = 0;
        for (qint64 at = 0; at < kBytes;) {
            const qint64 n = std::min<qint64>(GetParam().pieces[next++ % GetParam().pieces.size()], kBytes - at);
            if (out.write(content.constData() + at, n) != n)
                return false;
            at += n;
        }
        return true;
    });
    file_pieces_shims::recording = false;

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll() == content);
    const std::vector<std::size_t>& sizes = file_pieces_shims::sizes;
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.size(), (std::size_t(kBytes) + kBlock - 1) / kBlock);
    std::vector<std::size_t> short_;
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
        if (sizes[i] != kBlock)
            short_.push_back(sizes[i]);
    EXPECT_TRUE(short_.empty()) << short_.size() << " of " << sizes.size() << " writes short of a block, the first of "
                                << short_.front() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(WriterPieces, WriterPieces,
                         ::testing::Values(PieceCase{"Of1000Bytes", {1000}}, PieceCase{"Of1KiB", {1024}},
                                           PieceCase{"Of4KiB", {4096}}, PieceCase{"JustOverHalfABlock", {65537}},
                                           PieceCase{"JustUnderABlock", {131071}},
                                           PieceCase{"OfMixedSizes", {1, 77, 4096, 12345, 2, 999}}),
                         testsupport::ParamName());

} // namespace
} // namespace file_writer_test::file_pieces
