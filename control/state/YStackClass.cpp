#include "Orvane4_4/YStackClass.h"

namespace Orvane4_4 {

YStackClass::YStackClass(QObject* parent) : CheckingSetting(parent) {}

void YStackClass::setVisible(bool v)
{
    m_visible = v;
    notifyChanged(QStringLiteral("Visible"));
}

void YStackClass::setHeightPercentage(float v)
{
    // Written so that NaN fails the test.
    if (!(v >= 1.0f && v <= 100.0f)) {
        ReportError(QStringLiteral("YStack.HeightPercentage"), QStringLiteral("Invalid input for HeightPercentage."));
        return;
    }
    m_heightPercentage = v;
    notifyChanged(QStringLiteral("HeightPercentage"));
}

void YStackClass::setNumYScales(short v)
{
    if (v < 1 || v > m_numYScalesUB) {
        ReportError(QStringLiteral("YStack.NumYScales"), QStringLiteral("Invalid input for NumYScales."));
        return;
    }
    m_numYScales = v;
    notifyChanged(QStringLiteral("NumYScales"));
}

void YStackClass::setLeft(float)
{
    ReportError(QStringLiteral("YStack.Left"), QStringLiteral("Setting YStack(#).Left is not supported."));
}

void YStackClass::setTop(float)
{
    ReportError(QStringLiteral("YStack.Top"), QStringLiteral("Setting YStack(#).Top is not supported."));
}

void YStackClass::setWidth(float)
{
    ReportError(QStringLiteral("YStack.Width"), QStringLiteral("Setting YStack(#).Width is not supported."));
}

void YStackClass::setHeight(float)
{
    ReportError(QStringLiteral("YStack.Height"), QStringLiteral("Setting YStack(#).Height is not supported."));
}

} // namespace Orvane4_4
