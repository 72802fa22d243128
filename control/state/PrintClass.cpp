#include "Orvane4_4/PrintClass.h"

namespace Orvane4_4 {

PrintClass::PrintClass(QObject* parent) : SettingObject(parent) {}

void PrintClass::setBottomMargin(double v)
{
    m_bottomMargin = v;
    notifyChanged(QStringLiteral("BottomMargin"));
}

void PrintClass::setLeftMargin(double v)
{
    m_leftMargin = v;
    notifyChanged(QStringLiteral("LeftMargin"));
}

void PrintClass::setRightMargin(double v)
{
    m_rightMargin = v;
    notifyChanged(QStringLiteral("RightMargin"));
}

void PrintClass::setTopMargin(double v)
{
    m_topMargin = v;
    notifyChanged(QStringLiteral("TopMargin"));
}

void PrintClass::setOrientation(int v)
{
    m_orientation = v;
    notifyChanged(QStringLiteral("Orientation"));
}

void PrintClass::setShowDialog(bool v)
{
    m_showDialog = v;
    notifyChanged(QStringLiteral("ShowDialog"));
}

} // namespace Orvane4_4
