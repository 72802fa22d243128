#pragma once
// Fonts sized and measured the way the desktop font mapper does it, so that text
// extents in twips match what the chart's layout arithmetic expects.
//
// - A font of p points gets a character (em) height of round(p x dpi / 72) pixels,
//   with dpi = 1440 / the screen's vertical twips per pixel.
// - The classic desktop faces are served by metric-compatible substitutes
//   ("MS Sans Serif" and "Arial" by Liberation Sans, "Times New Roman" by
//   Liberation Serif, "Courier New" by Liberation Mono), registered once.
// - A line of text is as high as the font's cell: ascent + descent, each taken
//   from the face's own desktop metrics and rounded up to whole pixels.
// - Glyphs are rendered fully hinted and without antialiasing, so text pixels
//   are exactly the text colour.

#include "platform/RuntimeError.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// The sizes in points a font takes: above 0, up to kMaxFontPoints. Setting any
// other size on a surface or label fails with 380.
constexpr double kMaxFontPoints = 2160;
inline bool fontSizeFits(double points)
{
    return points > 0 && points <= kMaxFontPoints;
}

// A font as the control's properties describe it.
struct FontSpec {
    QString name = QStringLiteral("MS Sans Serif");
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;

    bool operator==(const FontSpec&) const = default;
};

// The font settings a surface and a label share. Each setter stores its value and
// then tells the owner through its fontSettingChanged(); a size fontSizeFits refuses
// fails with 380 and changes nothing.
template <class Owner>
class FontSettings {
public:
    QString FontName() const { return m_font.name; }
    double FontSize() const { return m_font.size; }
    bool FontBold() const { return m_font.bold; }
    bool FontItalic() const { return m_font.italic; }
    bool FontUnderline() const { return m_font.underline; }
    bool FontStrikethru() const { return m_font.strikethru; }
    const FontSpec& fontSpec() const { return m_font; }

    void setFontName(const QString& name) { set(&FontSpec::name, name); }
    void setFontSize(double points) { set(&FontSpec::size, fitting(points)); }
    void setFontBold(bool on) { set(&FontSpec::bold, on); }
    void setFontItalic(bool on) { set(&FontSpec::italic, on); }
    void setFontUnderline(bool on) { set(&FontSpec::underline, on); }
    void setFontStrikethru(bool on) { set(&FontSpec::strikethru, on); }
    void setFontSpec(const FontSpec& font)
    {
        fitting(font.size);
        m_font = font;
        static_cast<Owner&>(*this).fontSettingChanged();
    }

protected:
    FontSpec m_font;

private:
    static double fitting(double points)
    {
        if (!fontSizeFits(points))
            throw RuntimeError(err::InvalidPropertyValue);
        return points;
    }
    template <class T>
    void set(T FontSpec::*field, const T& value)
    {
        m_font.*field = value;
        static_cast<Owner&>(*this).fontSettingChanged();
    }
};

// A logical font description of a device context: the fields the control fills
// to create a font at an angle. height < 0 is the character (em) height in
// pixels, height > 0 the cell height, 0 a default size. escapement is the angle
// of the text line in tenths of a degree, counter-clockwise.
struct LogFont {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 0;
    int outPrecision = 0;
    int clipPrecision = 0;
    int quality = 0;
    int pitchAndFamily = 0;
    QString faceName; // at most 31 characters are used
};

// Registers the face substitutions (idempotent; every font factory calls it).
void registerFontSubstitutions();

// The families a font named `name` asks for: those the name lists, each followed by
// the faces substituted for it now (QFont::insertSubstitution). A font made with them
// differs from one made before a substitution changed, for Qt's own font cache and for
// everything kept per font, so that it finds and measures the face served now. Within
// a steady span (kept::Steady) each name's list is made once.
QStringList substitutedFamilies(const QString& name);

// Character height in pixels of a font of the given point size on the screen.
int fontPixelHeight(double points);

QFont makeFont(const FontSpec& font);
QFont makeFont(const LogFont& logFont);

// Cell metrics of a font in whole pixels.
struct CellMetrics {
    int ascent = 0;
    int descent = 0;
    int height() const { return ascent + descent; }
};
CellMetrics cellMetrics(const QFont& font);

// Lines of a text as printing and measuring see them: a carriage return ends a
// line (a line feed right after it belongs to the break); any other control
// character is dropped.
QStringList textLines(const QString& text);

// Width in pixels of the widest line, and height of all lines.
int textWidthPx(const QFont& font, const QString& text);
// The advance in pixels of one line of text (no line breaks in it).
int textLineWidthPx(const QFont& font, const QString& line);
int textHeightPx(const QFont& font, const QString& text);

// The hinting a font of default hinting gets from fontconfig, as Qt draws it on a
// screen it does not scale: once any screen is scaled, Qt draws text of default
// hinting unhinted, so text drawn there for a picture of ratio 1 takes this
// preference to come out as on an unscaled screen.
QFont::HintingPreference unscaledHinting(const QFont& font);

} // namespace platform
