#include "Orvane4_4/LegendClass.h"

namespace Orvane4_4 {

LegendClass::LegendClass(QObject* parent) : SettingObject(parent) {}

void LegendClass::setVisible(bool v)
{
    m_visible = v;
    notifyChanged(QStringLiteral("Visible"));
}

void LegendClass::setBorderVisible(bool v)
{
    m_borderVisible = v;
    notifyChanged(QStringLiteral("BorderVisible"));
}

void LegendClass::setYScaleVisible(bool v)
{
    m_yScaleVisible = v;
    notifyChanged(QStringLiteral("YScaleVisible"));
}

} // namespace Orvane4_4
