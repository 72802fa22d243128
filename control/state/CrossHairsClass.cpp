#include "Orvane4_4/CrossHairsClass.h"

namespace Orvane4_4 {

CrossHairsClass::CrossHairsClass(QObject* parent) : CheckingSetting(parent)
{
    setHorizontalVisible(true);
    setVerticalVisible(true);
    setWidth(1);
    setColor(255);
    setCoordsVisible(true);
    setCoordsBackcolor(65535);
    setYCoordInLegend(false);
}

void CrossHairsClass::setHorizontalVisible(bool v)
{
    m_horizontalVisible = v;
    notifyChanged(QStringLiteral("HorizontalVisible"));
}

void CrossHairsClass::setVerticalVisible(bool v)
{
    m_verticalVisible = v;
    notifyChanged(QStringLiteral("VerticalVisible"));
}

void CrossHairsClass::setWidth(int v)
{
    if (v < 1 || v > 5) {
        ReportError(QStringLiteral("CrossHairs.Width"), QStringLiteral("Invalid input for CrossHairs.Width."));
        return;
    }
    m_width = v;
    notifyChanged(QStringLiteral("Width"));
}

void CrossHairsClass::setColor(int v)
{
    m_color = v;
    notifyChanged(QStringLiteral("Color"));
}

void CrossHairsClass::setCoordsVisible(bool v)
{
    m_coordsVisible = v;
    notifyChanged(QStringLiteral("CoordsVisible"));
}

void CrossHairsClass::setCoordsBackcolor(int v)
{
    m_coordsBackcolor = v;
    notifyChanged(QStringLiteral("CoordsBackcolor"));
}

void CrossHairsClass::setYCoordInLegend(bool v)
{
    m_yCoordInLegend = v;
    notifyChanged(QStringLiteral("YCoordInLegend"));
}

} // namespace Orvane4_4
