/*
 * Holds the cross-hair settings as values that are read and written one at a time. Each setter
 * stores its value in the Private block reached through impl and then calls notifyChanged with the
 * property's name, so code reacting to that call can already read the new value. Only the width is
 * checked; a refused width goes to ReportError and changes nothing.
 */
#include "Orvane4_4/CrossHairsClass.h"

#include "state/SettingInternal.h"

namespace Orvane4_4 {

struct CrossHairsClass::Private : CheckingSetting::Private {
    bool horizontalVisible = false;
    bool verticalVisible = false;
    // 0 lies outside the accepted range of 1 to 5 and stands only until the constructor calls
    // setWidth(1).
    int width = 0;
    int color = 0;
    bool coordsVisible = false;
    int coordsBackcolor = 0;
    bool yCoordInLegend = false;
};

CrossHairsClass::CrossHairsClass(QObject* parent) : CheckingSetting(std::make_unique<Private>(), parent)
{
    // The defaults go in through the setters, so the width passes its range check and
    // notifyChanged runs once per setting during construction.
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
    auto& d = impl<Private>();
    d.horizontalVisible = v;
    notifyChanged(QStringLiteral("HorizontalVisible"));
}

void CrossHairsClass::setVerticalVisible(bool v)
{
    auto& d = impl<Private>();
    d.verticalVisible = v;
    notifyChanged(QStringLiteral("VerticalVisible"));
}

void CrossHairsClass::setWidth(int v)
{
    auto& d = impl<Private>();
    // A width of 5 is stored; 6 is reported and the method returns before the store, so the old
    // width stays and notifyChanged is not called.
    if (v < 1 || v > 5) {
        ReportError(QStringLiteral("CrossHairs.Width"), QStringLiteral("Invalid input for CrossHairs.Width."));
        return;
    }
    d.width = v;
    notifyChanged(QStringLiteral("Width"));
}

void CrossHairsClass::setColor(int v)
{
    auto& d = impl<Private>();
    d.color = v;
    notifyChanged(QStringLiteral("Color"));
}

void CrossHairsClass::setCoordsVisible(bool v)
{
    auto& d = impl<Private>();
    d.coordsVisible = v;
    notifyChanged(QStringLiteral("CoordsVisible"));
}

void CrossHairsClass::setCoordsBackcolor(int v)
{
    auto& d = impl<Private>();
    d.coordsBackcolor = v;
    notifyChanged(QStringLiteral("CoordsBackcolor"));
}

void CrossHairsClass::setYCoordInLegend(bool v)
{
    auto& d = impl<Private>();
    d.yCoordInLegend = v;
    notifyChanged(QStringLiteral("YCoordInLegend"));
}

bool CrossHairsClass::HorizontalVisible() const { return impl<Private>().horizontalVisible; }
bool CrossHairsClass::VerticalVisible() const { return impl<Private>().verticalVisible; }
int CrossHairsClass::Width() const { return impl<Private>().width; }
int CrossHairsClass::Color() const { return impl<Private>().color; }
bool CrossHairsClass::CoordsVisible() const { return impl<Private>().coordsVisible; }
int CrossHairsClass::CoordsBackcolor() const { return impl<Private>().coordsBackcolor; }
bool CrossHairsClass::YCoordInLegend() const { return impl<Private>().yCoordInLegend; }

} // namespace Orvane4_4
