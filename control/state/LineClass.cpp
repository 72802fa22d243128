#include "Orvane4_4/LineClass.h"

namespace Orvane4_4 {

LineClass::LineClass(QObject* parent) : CheckingSetting(parent)
{
    // Creation defaults through the setters (the colour notifies nothing).
    setLineOption(loCustom);
    setLineColor(0);
    setLineStyle(soSolid);
    setLineWidth(woOnePoint);
}

void LineClass::setLineStyle(int v)
{
    if (v < soSolid || v > soDashDotDot) {
        ReportError(QStringLiteral("Line.LineStyle"), QStringLiteral("Invalid input for LineStyle."));
        return;
    }
    m_lineStyle = v;
    notifyChanged(QStringLiteral("LineStyle"));
}

void LineClass::setLineWidth(int v)
{
    if (v < woOnePoint || v > woFivePoint) {
        ReportError(QStringLiteral("Line.LineWidth"), QStringLiteral("Invalid input for LineWidth."));
        return;
    }
    m_lineWidth = v;
    notifyChanged(QStringLiteral("LineWidth"));
}

void LineClass::setLineOption(int v)
{
    if (v < loNone || v > loCustom) {
        ReportError(QStringLiteral("Line.LineOption"), QStringLiteral("Invalid input for LineOption."));
        return;
    }
    m_lineOption = v;
    notifyChanged(QStringLiteral("LineOption"));
}

void LineClass::setLineColor(int v)
{
    m_lineColor = v;
}

} // namespace Orvane4_4
