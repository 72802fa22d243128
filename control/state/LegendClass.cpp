/*
 * Keeps three on/off settings of the legend; each setter stores its flag before it calls
 * notifyChanged with the property's name, so the new value is readable by then.
 */
#include "Orvane4_4/LegendClass.h"

#include "state/SettingInternal.h"

namespace Orvane4_4 {

struct LegendClass::Private : SettingObject::Private {
    bool visible = true;
    bool borderVisible = false;
    bool yScaleVisible = false;
};

// The defaults come from the initial values in Private, not from the setters, so this constructor
// makes no notifyChanged call of its own.
LegendClass::LegendClass(QObject* parent) : SettingObject(std::make_unique<Private>(), parent) {}

void LegendClass::setVisible(bool v)
{
    auto& d = impl<Private>();
    d.visible = v;
    notifyChanged(QStringLiteral("Visible"));
}

void LegendClass::setBorderVisible(bool v)
{
    auto& d = impl<Private>();
    d.borderVisible = v;
    notifyChanged(QStringLiteral("BorderVisible"));
}

void LegendClass::setYScaleVisible(bool v)
{
    auto& d = impl<Private>();
    d.yScaleVisible = v;
    notifyChanged(QStringLiteral("YScaleVisible"));
}

bool LegendClass::Visible() const { return impl<Private>().visible; }
bool LegendClass::BorderVisible() const { return impl<Private>().borderVisible; }
bool LegendClass::YScaleVisible() const { return impl<Private>().yScaleVisible; }

} // namespace Orvane4_4
