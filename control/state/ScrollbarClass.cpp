/*
 * Holds two visibility flags and tells listeners when one is set. Each setter stores its flag
 * first, then raises ScrollbarChange and the PropertyChanged notice, so a slot that reads the
 * getters during either signal sees the new value.
 */
#include "Orvane4_4/ScrollbarClass.h"

#include "state/SettingInternal.h"

namespace Orvane4_4 {

struct ScrollbarClass::Private : SettingObject::Private {
    // Both flags are false only until the constructor's setters turn them on.
    bool horizontalVisible = false;
    bool verticalVisible = false;
};

ScrollbarClass::ScrollbarClass(QObject* parent) : SettingObject(std::make_unique<Private>(), parent)
{
    // Through the setters: their events reach no one yet.
    setHorizontalVisible(true);
    setVerticalVisible(true);
}

void ScrollbarClass::setHorizontalVisible(bool v)
{
    auto& d = impl<Private>();
    d.horizontalVisible = v;
    emit ScrollbarChange();
    notifyChanged(QStringLiteral("HorizontalVisible"));
}

void ScrollbarClass::setVerticalVisible(bool v)
{
    auto& d = impl<Private>();
    d.verticalVisible = v;
    emit ScrollbarChange();
    notifyChanged(QStringLiteral("VerticalVisible"));
}

bool ScrollbarClass::HorizontalVisible() const { return impl<Private>().horizontalVisible; }
bool ScrollbarClass::VerticalVisible() const { return impl<Private>().verticalVisible; }

} // namespace Orvane4_4
