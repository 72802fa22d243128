/*
 * Stores page margins, orientation and the dialog choice for printing. No setter checks its value:
 * a negative margin or an unknown orientation is kept as given, so a reader of these values has to
 * allow for that. Each setter writes its field first and then calls notifyChanged with the
 * property's name, even when the value did not change.
 */
#include "Orvane4_4/PrintClass.h"

#include "state/SettingInternal.h"

namespace Orvane4_4 {

struct PrintClass::Private : SettingObject::Private {
    double bottomMargin = 0.75;
    double leftMargin = 0.75;
    double rightMargin = 0.75;
    double topMargin = 0.75;
    int orientation = 1;
    bool showDialog = true;
};

// The body is empty: the starting values are the field initializers in Private, and no setter
// runs, so none of them is announced.
PrintClass::PrintClass(QObject* parent) : SettingObject(std::make_unique<Private>(), parent) {}

void PrintClass::setBottomMargin(double v)
{
    auto& d = impl<Private>();
    d.bottomMargin = v;
    notifyChanged(QStringLiteral("BottomMargin"));
}

void PrintClass::setLeftMargin(double v)
{
    auto& d = impl<Private>();
    d.leftMargin = v;
    notifyChanged(QStringLiteral("LeftMargin"));
}

void PrintClass::setRightMargin(double v)
{
    auto& d = impl<Private>();
    d.rightMargin = v;
    notifyChanged(QStringLiteral("RightMargin"));
}

void PrintClass::setTopMargin(double v)
{
    auto& d = impl<Private>();
    d.topMargin = v;
    notifyChanged(QStringLiteral("TopMargin"));
}

void PrintClass::setOrientation(int v)
{
    auto& d = impl<Private>();
    d.orientation = v;
    notifyChanged(QStringLiteral("Orientation"));
}

void PrintClass::setShowDialog(bool v)
{
    auto& d = impl<Private>();
    d.showDialog = v;
    notifyChanged(QStringLiteral("ShowDialog"));
}

double PrintClass::BottomMargin() const { return impl<Private>().bottomMargin; }
double PrintClass::LeftMargin() const { return impl<Private>().leftMargin; }
double PrintClass::RightMargin() const { return impl<Private>().rightMargin; }
double PrintClass::TopMargin() const { return impl<Private>().topMargin; }
int PrintClass::Orientation() const { return impl<Private>().orientation; }
bool PrintClass::ShowDialog() const { return impl<Private>().showDialog; }

} // namespace Orvane4_4
