#include "Orvane4_4/FontClass.h"

#include "platform/draw/Fonts.h"

namespace Orvane4_4 {

// The creation defaults ("Arial", 8 points, black, no flags) are the fields'
// initial values; nothing notifies while the object is made.
FontClass::FontClass(QObject* parent) : CheckingSetting(parent) {}

void FontClass::setName(const QString& v)
{
    m_name = v;
    notifyChanged(QStringLiteral("Name"));
}

void FontClass::setSize(float v)
{
    // A size that no font can take would only fail later, in a drawing step that
    // does not name the font.
    if (!platform::fontSizeFits(v)) {
        ReportError(QStringLiteral("Font.Size"), QStringLiteral("Invalid input for Size."));
        return;
    }
    m_size = v;
    notifyChanged(QStringLiteral("Size"));
}

void FontClass::setColor(int v)
{
    m_color = v;
    notifyChanged(QStringLiteral("Color"));
}

void FontClass::setItalic(bool v)
{
    m_italic = v;
    notifyChanged(QStringLiteral("Italic"));
}

void FontClass::setBold(bool v)
{
    m_bold = v;
    notifyChanged(QStringLiteral("Bold"));
}

void FontClass::setStrikethru(bool v)
{
    m_strikethru = v;
    notifyChanged(QStringLiteral("Strikethru"));
}

void FontClass::setUnderline(bool v)
{
    m_underline = v;
    notifyChanged(QStringLiteral("Underline"));
}

} // namespace Orvane4_4
