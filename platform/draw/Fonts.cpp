#include "platform/draw/Fonts.h"

#include "platform/KeptCache.h"
#include "platform/Screen.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

QFont withRendering(QFont f)
{
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    return f;
}

// Ascent and descent of the face in font units, from its OS/2 table; 0 when the
// face has none (then Qt's own metrics are used).
struct FaceMetrics {
    int unitsPerEm = 0;
    int winAscent = 0;
    int winDescent = 0;
};

FaceMetrics faceMetrics(const QRawFont& raw)
{
    FaceMetrics m;
    const QByteArray head = raw.fontTable("head");
    const QByteArray os2 = raw.fontTable("OS/2");
    if (head.size() < 20 || os2.size() < 78)
        return m;
    m.unitsPerEm = qFromBigEndian<quint16>(head.constData() + 18);
    m.winAscent = qFromBigEndian<quint16>(os2.constData() + 74);
    m.winDescent = qFromBigEndian<quint16>(os2.constData() + 76);
    if (m.unitsPerEm <= 0)
        m = {};
    return m;
}

// The face a font finds: its family and style as the font database serves them.
// Another font that finds the same face has the same design metrics.
QString foundFace(const QRawFont& raw)
{
    return raw.familyName() + u'\n' + raw.styleName() + u'\n' + QString::number(raw.weight()) + u'\n'
           + QString::number(int(raw.style()));
}

// The faces whose measures a thread keeps, and the memory they may take.
constexpr qsizetype kMaxKeptFaces = 4096;
constexpr qsizetype kMaxKeptFaceBytes = qsizetype(1) << 20;
// The line widths kept per font, and the memory they may take.
constexpr qsizetype kMaxKeptWidths = 4096;
constexpr qsizetype kMaxKeptWidthBytes = qsizetype(4) << 20;

FaceMetrics faceMetricsOfFound(const QFont& font)
{
    // The face (family and style) decides the design metrics, not the size.
    QFont probe = font;
    probe.setPixelSize(100);
    probe.setUnderline(false);
    probe.setStrikeOut(false);
    const QRawFont raw = QRawFont::fromFont(probe);
    if (!raw.isValid())
        return {};
    thread_local KeptCache<QString, FaceMetrics> kept(kMaxKeptFaces, kMaxKeptFaceBytes);
    const QString face = foundFace(raw);
    if (const std::optional<FaceMetrics> found = kept.find(face))
        return *found;
    const FaceMetrics made = faceMetrics(raw);
    kept.insert(face, made, qsizetype(sizeof(FaceMetrics)) + face.size() * qsizetype(sizeof(QChar)));
    return made;
}

// The fonts last asked for, most recent first, with what was found for them. A
// surface keeps its font, so the same one comes back redraw after redraw, and
// comparing it with a kept copy (the same shared data, mostly) costs far less than
// the key by which the faces are found.
template <class Entry>
class RecentFonts {
public:
    // The entry of `font`, made by `make(font)` when it is not among the recent ones.
    template <class Make>
    Entry& of(const QFont& font, Make&& make)
    {
        // What a font finds, and so all kept for it, may change with the font database.
        if (const std::uint64_t now = kept::epoch(); now != m_epoch) {
            m_entries.clear();
            m_epoch = now;
        }
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].first == font) {
                if (i > 0)
                    std::rotate(m_entries.begin(), m_entries.begin() + qsizetype(i), m_entries.begin() + qsizetype(i) + 1);
                return m_entries.front().second;
            }
        }
        kept::listen();
        if (m_entries.size() == kKept)
            m_entries.pop_back();
        m_entries.emplace(m_entries.begin(), font, make(font));
        return m_entries.front().second;
    }

private:
    static constexpr std::size_t kKept = 8;
    std::vector<std::pair<QFont, Entry>> m_entries;
    std::uint64_t m_epoch = kept::epoch();
};

FaceMetrics cachedFaceMetrics(const QFont& font)
{
    thread_local RecentFonts<FaceMetrics> recent;
    return recent.of(font, [](const QFont& f) { return faceMetricsOfFound(f); });
}

} // namespace

void registerFontSubstitutions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    });
}

QStringList substitutedFamilies(const QString& name)
{
    const QStringList named = QFont(name).families();
    QStringList families = named;
    for (const QString& family : named)
        for (const QString& substitute : QFont::substitutes(family))
            if (!families.contains(substitute, Qt::CaseInsensitive))
                families.append(substitute);
    return families;
}

int fontPixelHeight(double points)
{
    const double dpi = 1440.0 / twipsPerPixelY();
    const long px = std::lround(points * dpi / 72.0);
    return px < 1 ? 1 : static_cast<int>(px);
}

QFont makeFont(const FontSpec& font)
{
    registerFontSubstitutions();
    QFont f;
    f.setFamilies(substitutedFamilies(font.name));
    f.setPixelSize(fontPixelHeight(font.size));
    f.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethru);
    return withRendering(f);
}

QFont makeFont(const LogFont& lf)
{
    registerFontSubstitutions();
    QFont f;
    f.setFamilies(substitutedFamilies(lf.faceName.left(31)));
    f.setWeight(QFont::Weight(lf.weight <= 0 ? 400 : std::min(lf.weight, 1000)));
    f.setItalic(lf.italic);
    f.setUnderline(lf.underline);
    f.setStrikeOut(lf.strikeOut);
    f = withRendering(f);
    int px = 12;
    if (lf.height < 0) {
        px = -lf.height;
    } else if (lf.height > 0) {
        // A positive height asks for the cell; derive the character height from
        // the face's proportions.
        const FaceMetrics m = cachedFaceMetrics(f);
        const int cell = m.winAscent + m.winDescent;
        px = cell > 0 ? static_cast<int>(std::lround(double(lf.height) * m.unitsPerEm / cell)) : lf.height;
    }
    f.setPixelSize(std::max(px, 1));
    return f;
}

CellMetrics cellMetrics(const QFont& font)
{
    const FaceMetrics m = cachedFaceMetrics(font);
    if (m.unitsPerEm > 0) {
        const double px = font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
        // A small tolerance keeps exact multiples from being pushed up by rounding noise.
        const auto up = [&](int units) { return static_cast<int>(std::ceil(units * px / m.unitsPerEm - 1e-9)); };
        return {up(m.winAscent), up(m.winDescent)};
    }
    const QFontMetrics fm(font);
    return {fm.ascent(), fm.descent()};
}

QStringList textLines(const QString& text)
{
    // Most texts are one line without a control character: the text itself, shared.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return {text};
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            lines.append(line);
            line.clear();
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c.category() != QChar::Other_Control) {
            line.append(c);
        }
    }
    lines.append(line);
    return lines;
}

int textWidthPx(const QFont& font, const QString& text)
{
    int widest = 0;
    for (const QString& line : textLines(text))
        widest = std::max(widest, textLineWidthPx(font, line));
    return widest;
}

// The advance of one line of text in a font, in pixels. Label texts come back with
// every redraw, and shaping them is most of what measuring them costs, so the
// advances are kept per font (a bounded number and size of texts each).
int textLineWidthPx(const QFont& font, const QString& line)
{
    struct Advances {
        explicit Advances(const QFont& f) : metrics(f) {}
        QFontMetrics metrics;
        KeptCache<QString, int> widths{kMaxKeptWidths, kMaxKeptWidthBytes};
    };
    thread_local RecentFonts<std::shared_ptr<Advances>> recent;
    Advances& a = *recent.of(font, [](const QFont& f) { return std::make_shared<Advances>(f); });
    if (const std::optional<int> kept = a.widths.find(line))
        return *kept;
    const int width = a.metrics.horizontalAdvance(line);
    a.widths.insert(line, width, qsizetype(sizeof(int)) + line.size() * qsizetype(sizeof(QChar)));
    return width;
}

int textHeightPx(const QFont& font, const QString& text)
{
    return cellMetrics(font).height() * static_cast<int>(textLines(text).size());
}

QFont::HintingPreference unscaledHinting(const QFont& font)
{
    // The face and pixel size Qt chose, matched by fontconfig with its own and the
    // system's rules; a style the match leaves unset is full hinting.
    const QFontInfo info(font);
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return QFont::PreferFullHinting;
    const QByteArray family = info.family().toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    if (info.pixelSize() > 0)
        FcPatternAddDouble(pattern, FC_PIXEL_SIZE, info.pixelSize());
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    int style = FC_HINT_FULL;
    if (match) {
        if (FcPatternGetInteger(match, FC_HINT_STYLE, 0, &style) != FcResultMatch)
            style = FC_HINT_FULL;
        FcPatternDestroy(match);
    }
    switch (style) {
    case FC_HINT_NONE:
        return QFont::PreferNoHinting;
    case FC_HINT_SLIGHT:
        return QFont::PreferVerticalHinting;
    default:
        // Medium and full hinting both fit the outlines on both axes.
        return QFont::PreferFullHinting;
    }
}

} // namespace platform
