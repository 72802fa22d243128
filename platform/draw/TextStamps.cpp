#include "platform/draw/TextStamps.h"

#include "platform/KeptCache.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace platform::text {
namespace {

bool stampsOn = true;

struct Key {
    QFont font;
    QString text; // the lines, joined by line feeds
    int lineHeight = 0;
    int ascent = 0;
    int ratio = 1;
    bool operator==(const Key& o) const
    {
        return lineHeight == o.lineHeight && ascent == o.ascent && ratio == o.ratio && text == o.text && font == o.font;
    }
};

size_t qHash(const Key& k, size_t seed = 0) noexcept
{
    return qHashMulti(seed, k.font, k.text, k.lineHeight, k.ascent, k.ratio);
}

// The text drawn as a surface prints it, in opaque black on a clear picture that
// reaches a line's height beyond its box each way (as far as a print's drawing
// reaches), then read back as runs; null when a pixel is neither clear nor black.
std::shared_ptr<const Stamp> render(const QFont& font, const QStringList& lines, int widest, int lineHeight, int ascent,
                                    int ratio)
{
    const int margin = lineHeight;
    const QSize logical(widest + 2 * margin, lineHeight * int(lines.size()) + 2 * margin);
    QImage picture(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return nullptr;
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.translate(margin, margin);
        p.setFont(font);
        p.setPen(Qt::black);
        for (int i = 0; i < lines.size(); ++i)
            if (!lines[i].isEmpty())
                p.drawText(QPoint(0, i * lineHeight + ascent), lines[i]);
    }
    auto out = std::make_shared<Stamp>();
    const QRgb black = qRgb(0, 0, 0);
    Stamp* const into = out.get();
    if (!raster::readStamps(picture, QPoint(margin * ratio, margin * ratio), {&black, 1}, {&into, 1}))
        return nullptr;
    return out;
}

using Kept = KeptCache<Key, std::shared_ptr<const Stamp>>;

// Labels, captions and legend texts of a few charts; the bytes bound the rest.
constexpr qsizetype kMaxKeptTextStamps = 512;

Kept& kept()
{
    thread_local Kept stamps(kMaxKeptTextStamps, kMaxKeptStampBytes);
    return stamps;
}

} // namespace

qint64 stampPicturePixels(int widest, int lineCount, int lineHeight, int ratio)
{
    const qint64 side = qint64(ratio);
    return (qint64(widest) + 2 * qint64(lineHeight)) * side * (qint64(lineHeight) * (lineCount + 2)) * side;
}

std::shared_ptr<const Stamp> stampOf(const QFont& font, const QStringList& lines, int widest, int lineHeight, int ascent,
                                     int ratio)
{
    if (!stampsOn || ratio < 1 || stampPicturePixels(widest, int(lines.size()), lineHeight, ratio) > kMaxStampPixels)
        return nullptr;
    Key key{font, lines.join(QLatin1Char('\n')), lineHeight, ascent, ratio};
    if (std::optional<std::shared_ptr<const Stamp>> found = kept().find(key))
        return *std::move(found);
    std::shared_ptr<const Stamp> made = render(font, lines, widest, lineHeight, ascent, ratio);
    const qsizetype bytes = qsizetype(sizeof(Key) + sizeof(Stamp)) + key.text.size() * qsizetype(sizeof(QChar))
                            + (made ? qsizetype(made->runs.size() * sizeof(Stamp::Run)) : 0);
    kept().insert(std::move(key), made, bytes);
    return made;
}

KeptStamps keptStamps()
{
    return {kept().size(), kept().bytes()};
}

void setStamps(bool on)
{
    stampsOn = on;
}

} // namespace platform::text
