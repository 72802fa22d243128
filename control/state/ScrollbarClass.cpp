#include "Orvane4_4/ScrollbarClass.h"

namespace Orvane4_4 {

ScrollbarClass::ScrollbarClass(QObject* parent) : SettingObject(parent)
{
    // Through the setters: their events reach no one yet.
    setHorizontalVisible(true);
    setVerticalVisible(true);
}

void ScrollbarClass::setHorizontalVisible(bool v)
{
    m_horizontalVisible = v;
    emit ScrollbarChange();
    notifyChanged(QStringLiteral("HorizontalVisible"));
}

void ScrollbarClass::setVerticalVisible(bool v)
{
    m_verticalVisible = v;
    emit ScrollbarChange();
    notifyChanged(QStringLiteral("VerticalVisible"));
}

} // namespace Orvane4_4
