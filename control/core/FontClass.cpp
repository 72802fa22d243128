#include "Orvane4_4/FontClass.h"

namespace Orvane4_4 {

// The creation defaults ("Arial", 8 points, black, no flags) are the fields'
// initial values; nothing notifies while the object is made.
FontClass::FontClass(QObject* parent) : SettingObject(parent) {}

void FontClass::setName(const QString& v)
{
    m_name = v;
    notifyChanged(QStringLiteral("Name"));
}

void FontClass::setSize(float v)
{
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
