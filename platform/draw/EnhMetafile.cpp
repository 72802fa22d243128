/*
 * Turns a block of pixels into the bytes of an enhanced metafile. A caller computes the frame with
 * metafileFrame and hands it to a recorder; each accepted call then appends a finished record to
 * m_records, and block copies also widen m_bounds. The header comes first in the output but states
 * the total size, record count and bounds, so it is built only in write, once the records are
 * known. Fields does the little-endian encoding throughout, while rowBytes and dibBytes fix the
 * bitmap layout that BitBlt fills.
 */
#include "platform/draw/EnhMetafile.h"

#include "platform/RuntimeError.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/PixelRaster.h"

#include <QBuffer>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace platform {
namespace {

// Largest value a 32-bit size field holds, kept as a signed 64-bit number so that sums and
// differences of sizes can be compared with it without wrapping.
constexpr std::int64_t kMaxField = std::numeric_limits<std::uint32_t>::max();

// Appends little-endian fields to a record.
class Fields {
public:
    explicit Fields(QByteArray& out) : m_out(out) {}
    Fields& u32(std::uint32_t v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_out.append(b, 4);
        return *this;
    }
    // The cast keeps the two's complement bits, so -1 is stored as FF FF FF FF.
    Fields& i32(std::int32_t v) { return u32(std::uint32_t(v)); }
    Fields& u16(std::uint16_t v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_out.append(b, 2);
        return *this;
    }
    Fields& f32(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    Fields& rect(const QRect& r)
    {
        // QRect's right and bottom are the last pixels inside, so a box at x = 10 that is 5 wide
        // is written with edges 10 and 14.
        return i32(r.left()).i32(r.top()).i32(r.right()).i32(r.bottom());
    }

private:
    // Held by reference: the array must outlive this object, and fields land after whatever it
    // already contains.
    QByteArray& m_out;
};

// One frame edge in 0.01 mm. With 320 mm across 1024 pixels, coordinate 100 and correction 48: 320
// * 100 * 100 / 1024 = 3125, less 48 gives 3077.
std::int32_t frameEdge(std::int64_t millimetres, std::int64_t coordinate, int pixels, double correction)
{
    if (pixels == 0)
        throw RuntimeError(err::DivisionByZero);
    std::int64_t product = 0;
    if (__builtin_mul_overflow(millimetres * 100, coordinate, &product))
        throw RuntimeError(err::Overflow);
    const double v = std::nearbyint(double(product) / pixels - correction);
    // Written as a negated range test so that a NaN would be refused too; the cast below is
    // defined only for values in range.
    if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
        throw RuntimeError(err::Overflow);
    return std::int32_t(v);
}

std::int32_t micrometres(int millimetres)
{
    const std::int64_t um = std::int64_t(millimetres) * 1000;
    if (um > std::numeric_limits<std::int32_t>::max() || um < std::numeric_limits<std::int32_t>::min())
        throw RuntimeError(err::Overflow);
    return std::int32_t(um);
}

std::uint32_t rowBytes(std::int64_t cx)
{
    // Rounds 3 * cx up to a multiple of 4: 4 pixels take 12 bytes with no padding, 5 pixels take
    // 15 and are padded to 16.
    return std::uint32_t((cx * 3 + 3) / 4 * 4);
}

} // namespace

MetafileFrame metafileFrame(const QRect& source, QSize devicePixels, QSize deviceMillimetres)
{
    // The edges as the source rectangle gives them: right and bottom exclusive.
    const std::int64_t right = std::int64_t(source.left()) + source.width();
    // left + width and top + height are used because QRect::right() and bottom() are one less; the
    // 64-bit sum cannot overflow for int inputs.
    const std::int64_t bottom = std::int64_t(source.top()) + source.height();
    MetafileFrame f;
    f.left = frameEdge(deviceMillimetres.width(), source.left(), devicePixels.width(), 0);
    f.top = frameEdge(deviceMillimetres.height(), source.top(), devicePixels.height(), 10);
    f.right = frameEdge(deviceMillimetres.width(), right, devicePixels.width(), 48);
    f.bottom = frameEdge(deviceMillimetres.height(), bottom, devicePixels.height(), 60);
    return f;
}

std::uint32_t dibBytes(std::int64_t cx, std::int64_t cy)
{
    if (cx <= 0 || cy <= 0)
        throw RuntimeError(err::InvalidProcedureCall);
    if (cx > kMaxField / 3 || cy > kMaxField)
        throw RuntimeError(err::Overflow);
    // A 5 x 2 bitmap has 16-byte rows and so takes 32 bytes.
    const std::int64_t bits = std::int64_t(rowBytes(cx)) * cy;
    // The block-copy record carries its fixed part, the bitmap header and the bits.
    if (bits > kMaxField - emf::kBitBltBytes - emf::kBitmapInfoBytes)
        throw RuntimeError(err::Overflow);
    return std::uint32_t(bits);
}

MetafileRecorder::MetafileRecorder(MetafileFrame frame, QSize devicePixels, QSize deviceMillimetres, QString description)
    : m_frame(frame), m_devicePixels(devicePixels), m_deviceMillimetres(deviceMillimetres), m_description(std::move(description))
{
}

int MetafileRecorder::SetStretchBltMode(int mode)
{
    // A refused mode adds no record and leaves the remembered mode alone, so the next valid call
    // still returns the last accepted one.
    if (mode < gdi::BLACKONWHITE || mode > gdi::HALFTONE)
        return 0;
    Record r;
    Fields(r.head).u32(emf::EMR_SETSTRETCHBLTMODE).u32(12).u32(std::uint32_t(mode));
    r.size = r.head.size();
    m_records.push_back(std::move(r));
    return std::exchange(m_stretchMode, mode);
}

void MetafileRecorder::BitBlt(int x, int y, int cx, int cy, const QImage& source, int xSrc, int ySrc, int rop)
{
    if (rop != gdi::SRCCOPY)
        throw RuntimeError(err::InvalidProcedureCall);
    // Checks the size before any pixel is converted or allocated, so a refused block leaves the
    // recorder unchanged.
    const std::uint32_t bitsSize = dibBytes(cx, cy);
    const QRect block(xSrc, ySrc, cx, cy);
    // Pixels outside the source read as black, as a copy of the block gives them.
    const QImage src = (source.rect().contains(block) ? source : source.copy(block)).convertToFormat(QImage::Format_RGB32);
    // A block inside the image is read in place at its own offset. Otherwise src is already a cx x
    // cy copy of the block, so reading starts at its corner; using the block's offset there would
    // apply it twice.
    const QPoint origin = source.rect().contains(block) ? block.topLeft() : QPoint(0, 0);
    Record r;
    r.bits.resize(qsizetype(bitsSize));
    if (r.bits.size() != qsizetype(bitsSize))
        throw RuntimeError(err::OutOfMemory);
    // Rows bottom-up, 3 bytes a pixel in blue, green, red order (a pixel's first
    // three bytes in memory), each row padded with 0 to 4 bytes.
    const std::uint32_t stride = rowBytes(cx);
    char* out = r.bits.data();
    const raster::ReadableRows rows = raster::readableRows(src);
    // The last source row is stored first, and out moves on by one padded row each time.
    for (int row = cy - 1; row >= 0; --row, out += stride) {
        const QRgb* in = rows.row(origin.y() + row) + origin.x();
        char* p = out;
        // Four bytes stored, three kept: the next pixel overwrites the fourth.
        for (int k = 0; k + 1 < cx; ++k, p += 3) {
            // QRgb is 0xAARRGGBB, so its little-endian bytes are blue, green, red, alpha; the
            // alpha byte is the one overwritten.
            const std::uint32_t v = qToLittleEndian(std::uint32_t(in[k]));
            std::memcpy(p, &v, 4);
        }
        // The last pixel is written byte by byte, since a four-byte store would run past the
        // buffer when the final row has no padding, as with 4 pixels in 12 bytes.
        p[0] = char(qBlue(in[cx - 1]));
        p[1] = char(qGreen(in[cx - 1]));
        p[2] = char(qRed(in[cx - 1]));
        std::memset(p + 3, 0, std::size_t(out + stride - (p + 3)));
    }
    const QRect bounds(x, y, cx, cy);
    const std::uint32_t offBmi = emf::kBitBltBytes;
    // Offsets count from the start of the record: the bitmap header begins at 100 and the bits at
    // 140. For a 5 x 2 block the record is 140 + 32 = 172 bytes.
    const std::uint32_t offBits = offBmi + emf::kBitmapInfoBytes;
    Fields f(r.head);
    f.u32(emf::EMR_BITBLT).u32(offBits + bitsSize).rect(bounds);
    f.i32(x).i32(y).i32(cx).i32(cy).u32(std::uint32_t(rop)).i32(xSrc).i32(ySrc);
    f.f32(1).f32(0).f32(0).f32(1).f32(0).f32(0); // the source's transform: identity
    f.u32(0x00FFFFFF);                           // the source's background colour
    f.u32(0);                                    // DIB_RGB_COLORS
    f.u32(offBmi).u32(emf::kBitmapInfoBytes).u32(offBits).u32(bitsSize);
    // BITMAPINFOHEADER: bottom-up, one plane, 24 bits, no compression.
    f.u32(emf::kBitmapInfoBytes).i32(cx).i32(cy).u16(1).u16(24).u32(0).u32(bitsSize).i32(0).i32(0).u32(0).u32(0);
    r.size = offBits + std::int64_t(bitsSize);
    m_records.push_back(std::move(r));
    // The first block replaces the empty box; later ones extend it to the smallest box holding
    // both.
    m_bounds = m_bounds.isEmpty() ? bounds : (m_bounds | bounds);
}

bool MetafileRecorder::write(QIODevice& out) const
{
    // The description in UTF-16 with two terminating NULs, padded to 4 bytes.
    std::u16string text = m_description.toStdU16String();
    text.push_back(u'\0');
    text.push_back(u'\0');
    // Counts both NULs but not the padding. "Map" gives 5 units, 10 bytes, padded to 12, for a
    // header of 120 bytes.
    const std::uint32_t descBytes = std::uint32_t(text.size() * 2);
    const std::uint32_t headerSize = emf::kHeaderBytes + (descBytes + 3) / 4 * 4;
    constexpr std::uint32_t eofSize = 20;

    std::int64_t total = std::int64_t(headerSize) + eofSize;
    for (const Record& r : m_records)
        total += r.size;
    // Checked before the first write, as are the micrometre conversions below, so either overflow
    // throws with nothing sent to the device.
    if (total > kMaxField)
        throw RuntimeError(err::Overflow);
    // The two extra records are the header and the end record, which are not kept in m_records.
    const std::uint32_t records = std::uint32_t(m_records.size() + 2);
    // Nothing drawn gives the empty box (0, 0)-(-1, -1).
    const QRect bounds = m_bounds.isEmpty() ? QRect(QPoint(0, 0), QPoint(-1, -1)) : m_bounds;

    QByteArray head;
    Fields f(head);
    f.u32(emf::EMR_HEADER).u32(headerSize).rect(bounds);
    f.i32(m_frame.left).i32(m_frame.top).i32(m_frame.right).i32(m_frame.bottom);
    f.u32(emf::kSignature).u32(emf::kVersion).u32(std::uint32_t(total)).u32(records);
    f.u16(1).u16(0); // handles (the reserved entry only), reserved
    f.u32(std::uint32_t(text.size())).u32(emf::kHeaderBytes).u32(0); // description, no palette
    f.i32(m_devicePixels.width()).i32(m_devicePixels.height());
    f.i32(m_deviceMillimetres.width()).i32(m_deviceMillimetres.height());
    f.u32(0).u32(0).u32(0); // no pixel format, no OpenGL
    f.i32(micrometres(m_deviceMillimetres.width())).i32(micrometres(m_deviceMillimetres.height()));
    for (char16_t c : text)
        f.u16(std::uint16_t(c));
    // The fields above fill exactly kHeaderBytes, so the text starts at the offset stated for it,
    // and zeros fill up to headerSize.
    head.append(QByteArray(qsizetype(headerSize) - head.size(), '\0'));
    bool ok = out.write(head) == head.size();
    for (const Record& r : m_records) {
        // After a short write, ok stops every later write. A mode record has empty bits and adds
        // only its head.
        ok = ok && out.write(r.head) == r.head.size();
        ok = ok && out.write(r.bits) == r.bits.size();
    }
    QByteArray eof;
    // No palette entries, their offset 16, and the record size repeated as its last field, which
    // lets a reader find this record from the end of the file.
    Fields(eof).u32(emf::EMR_EOF).u32(eofSize).u32(0).u32(16).u32(eofSize);
    return ok && out.write(eof) == eof.size();
}

QByteArray MetafileRecorder::close() const
{
    // Declared before the buffer that writes into it, so it outlives the buffer. The recorder
    // itself is not changed and can be written again.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer))
        throw RuntimeError(err::OutOfMemory);
    return bytes;
}

} // namespace platform
