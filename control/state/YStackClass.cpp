/*
 * Holds the settings of one Y stack. Visibility is stored as given, while the height percentage
 * and the number of scales are checked first; a refused value is reported and leaves the old one
 * in place, without a notice. Position and size can be read, but their setters only report an
 * error.
 */
#include "Orvane4_4/YStackClass.h"

#include "state/YStackClassInternal.h"

namespace Orvane4_4 {

YStackClass::YStackClass(QObject* parent) : CheckingSetting(std::make_unique<Private>(), parent) {}

void YStackClass::setVisible(bool v)
{
    auto& d = impl<Private>();
    d.visible = v;
    notifyChanged(QStringLiteral("Visible"));
}

void YStackClass::setHeightPercentage(float v)
{
    auto& d = impl<Private>();
    // Written so that NaN fails the test.
    if (!(v >= 1.0f && v <= 100.0f)) {
        ReportError(QStringLiteral("YStack.HeightPercentage"), QStringLiteral("Invalid input for HeightPercentage."));
        return;
    }
    d.heightPercentage = v;
    notifyChanged(QStringLiteral("HeightPercentage"));
}

void YStackClass::setNumYScales(short v)
{
    auto& d = impl<Private>();
    // The upper limit is the object's own numYScalesUB and is itself allowed: with a limit of 4, 4
    // is stored, while 5 and 0 are refused.
    if (v < 1 || v > d.numYScalesUB) {
        ReportError(QStringLiteral("YStack.NumYScales"), QStringLiteral("Invalid input for NumYScales."));
        return;
    }
    d.numYScales = v;
    notifyChanged(QStringLiteral("NumYScales"));
}

// The argument is ignored and the stored position stays. The "(#)" in the message is literal text,
// not a stack number filled in.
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

bool YStackClass::Visible() const { return impl<Private>().visible; }
float YStackClass::HeightPercentage() const { return impl<Private>().heightPercentage; }
short YStackClass::NumYScales() const { return impl<Private>().numYScales; }
float YStackClass::Left() const { return impl<Private>().left; }
float YStackClass::Top() const { return impl<Private>().top; }
float YStackClass::Width() const { return impl<Private>().width; }
float YStackClass::Height() const { return impl<Private>().height; }

} // namespace Orvane4_4
