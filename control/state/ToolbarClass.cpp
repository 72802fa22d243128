/*
 * Ties a toolbar to its shared buttons object and holds its visibility and position. Both button
 * signals are connected to the single signal ToolbarButtonChange, so a listener of the toolbar
 * need not follow a change of the buttons object. The position is written by Class_SetGeometry;
 * the public setters for it only report an error.
 */
#include "Orvane4_4/ToolbarClass.h"

#include "state/ToolbarClassInternal.h"

namespace Orvane4_4 {

ToolbarClass::ToolbarClass(QObject* parent) : CheckingSetting(std::make_unique<Private>(), parent)
{
    // Going through the setter also makes the connections. Its unlisten() then meets two empty
    // connection handles, which disconnect() simply turns down.
    setButtons(std::make_shared<ToolbarButtonClass>());
}

ToolbarClass::~ToolbarClass()
{
    // The buttons object may outlive the toolbar when someone else shares it.
    impl<Private>().unlisten();
}

void ToolbarClass::setButtons(std::shared_ptr<ToolbarButtonClass> v)
{
    auto& d = impl<Private>();
    // The control and its layout read Buttons as an object at any time, so an empty
    // pointer must never be held.
    if (!v) {
        ReportError(QStringLiteral("Toolbar.Buttons"), QStringLiteral("Invalid input for Toolbar.Buttons.  An object is required."));
        return;
    }
    // Must come before the handles are overwritten, or the old object would keep raising
    // ToolbarButtonChange. It also keeps signals from doubling when the same object is set again.
    d.unlisten();
    d.buttons = std::move(v);
    d.stateConn = connect(d.buttons.get(), &ToolbarButtonClass::ButtonStateChange, this, &ToolbarClass::ToolbarButtonChange);
    d.toolTipConn = connect(d.buttons.get(), &ToolbarButtonClass::ButtonToolTipTextChange, this, &ToolbarClass::ToolbarButtonChange);
}

void ToolbarClass::setVisible(bool v)
{
    auto& d = impl<Private>();
    d.visible = v;
    notifyChanged(QStringLiteral("Visible"));
}

void ToolbarClass::setLeft(float)
{
    ReportError(QStringLiteral("Toolbar.Left"), QStringLiteral("Setting Toolbar Left is not supported."));
}

void ToolbarClass::setTop(float)
{
    ReportError(QStringLiteral("Toolbar.Top"), QStringLiteral("Setting Toolbar Top is not supported."));
}

void ToolbarClass::setWidth(float)
{
    ReportError(QStringLiteral("Toolbar.Width"), QStringLiteral("Setting Toolbar Width is not supported."));
}

void ToolbarClass::setHeight(float)
{
    ReportError(QStringLiteral("Toolbar.Height"), QStringLiteral("Setting Toolbar Height is not supported."));
}

std::shared_ptr<ToolbarButtonClass> ToolbarClass::Buttons() const { return impl<Private>().buttons; }
bool ToolbarClass::Visible() const { return impl<Private>().visible; }
// Zero until Class_SetGeometry first runs, as are the other three.
float ToolbarClass::Left() const { return impl<Private>().left; }
float ToolbarClass::Top() const { return impl<Private>().top; }
float ToolbarClass::Width() const { return impl<Private>().width; }
float ToolbarClass::Height() const { return impl<Private>().height; }

} // namespace Orvane4_4
