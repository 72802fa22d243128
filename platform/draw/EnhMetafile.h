#pragma once
// Enhanced metafiles: the frame of a picture and a writer of the records a picture
// made of one block copy needs (header, stretch mode, the block copy with its
// device-independent bitmap, end of file), laid out as the published record format
// has them: little-endian 32-bit fields, every record a multiple of 4 bytes.
//
// Every size is checked against the 32-bit field that carries it; a picture too
// large for the format fails with error 6 before anything is allocated.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace platform {

namespace emf {
constexpr std::uint32_t EMR_HEADER = 1;
constexpr std::uint32_t EMR_EOF = 14;
constexpr std::uint32_t EMR_SETSTRETCHBLTMODE = 21;
constexpr std::uint32_t EMR_BITBLT = 76;
constexpr std::uint32_t kSignature = 0x464D4520; // " EMF"
constexpr std::uint32_t kVersion = 0x00010000;
constexpr std::uint32_t kHeaderBytes = 108;       // with both header extensions
constexpr std::uint32_t kBitBltBytes = 100;       // before its bitmap header
constexpr std::uint32_t kBitmapInfoBytes = 40;
// The stretch mode a new metafile's device context starts with (BLACKONWHITE).
constexpr int kInitialStretchMode = 1;
} // namespace emf

// A rectangle in 0.01 mm, as a metafile's frame.
struct MetafileFrame {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const MetafileFrame&) const = default;
};

// The frame of a source rectangle (pixels, right and bottom exclusive) on a
// reference device of the given size in pixels and millimetres: each edge is
// millimetres x 100 x coordinate / pixels, less 0, 10, 48 and 60 for left, top,
// right and bottom, rounded to the nearest integer with halves to even. The product
// is formed in 64 bits. Fails with 11 for a device of no pixels, 6 for an edge
// beyond 32 bits.
MetafileFrame metafileFrame(const QRect& source, QSize devicePixels, QSize deviceMillimetres);

// Bytes of a 24-bit bottom-up device-independent bitmap of cx x cy pixels: rows of
// 3 x cx bytes padded to 4. Fails with 6 when the bitmap or the block-copy record
// carrying it does not fit 32-bit fields, 5 for a size not above 0.
std::uint32_t dibBytes(std::int64_t cx, std::int64_t cy);

// The records made on a metafile's device context, written out whole by close().
class MetafileRecorder {
public:
    MetafileRecorder(MetafileFrame frame, QSize devicePixels, QSize deviceMillimetres, QString description);

    // Records the mode and returns the previous one (0 for a mode outside 1..4).
    int SetStretchBltMode(int mode);
    // Records a plain copy (SRCCOPY) of the block cx x cy at (xSrc, ySrc) of the
    // source image to (x, y), carrying the pixels as a 24-bit bitmap; source pixels
    // outside the image are black. Fails with 5 for another raster operation or an
    // empty block, 6 for a block too large for the record.
    void BitBlt(int x, int y, int cx, int cy, const QImage& source, int xSrc, int ySrc, int rop);
    // Writes the whole metafile: the header, the records in order and the end
    // record; false when a write fell short. Fails with 6 when the whole does not
    // fit the header's 32-bit byte count.
    bool write(QIODevice& out) const;
    // The whole metafile in memory.
    QByteArray close() const;

private:
    // A record: its fixed fields, and for a block copy its bitmap's bits.
    struct Record {
        QByteArray head;
        QByteArray bits;
        std::int64_t size = 0;
    };
    MetafileFrame m_frame;
    QSize m_devicePixels, m_deviceMillimetres;
    QString m_description;
    int m_stretchMode = emf::kInitialStretchMode;
    std::vector<Record> m_records;
    // The box of everything drawn, in pixels, edges included (empty: nothing drawn).
    QRect m_bounds;
};

} // namespace platform
