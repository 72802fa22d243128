#include "Orvane4_4/ToolbarClass.h"

namespace Orvane4_4 {

ToolbarClass::ToolbarClass(QObject* parent) : CheckingSetting(parent)
{
    setButtons(std::make_shared<ToolbarButtonClass>());
}

ToolbarClass::~ToolbarClass()
{
    // The buttons object may outlive the toolbar when someone else shares it.
    unlisten();
}

void ToolbarClass::unlisten()
{
    QObject::disconnect(m_stateConn);
    QObject::disconnect(m_toolTipConn);
}

void ToolbarClass::setButtons(std::shared_ptr<ToolbarButtonClass> v)
{
    // The control and its layout read Buttons as an object at any time, so an empty
    // pointer must never be held.
    if (!v) {
        ReportError(QStringLiteral("Toolbar.Buttons"), QStringLiteral("Invalid input for Toolbar.Buttons.  An object is required."));
        return;
    }
    unlisten();
    m_buttons = std::move(v);
    m_stateConn = connect(m_buttons.get(), &ToolbarButtonClass::ButtonStateChange, this, &ToolbarClass::ToolbarButtonChange);
    m_toolTipConn = connect(m_buttons.get(), &ToolbarButtonClass::ButtonToolTipTextChange, this, &ToolbarClass::ToolbarButtonChange);
}

void ToolbarClass::setVisible(bool v)
{
    m_visible = v;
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

} // namespace Orvane4_4
