/*
 * Holds what the property pages share: the changed mark and its signal, the report of refused
 * input, the refresh after applying, the tab layout and small makers of named widgets. Edit
 * handlers go through markChanged, which drops changes made during a load and passes the others to
 * setChanged.
 */
#include "pages/PageBase.h"

#include "Orvane4_4.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Orvane4_4::pages {

PropertyPage::PropertyPage(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption)
{
    setObjectName(caption);
}

// Signals only when the state flips, so several edits in a row raise ChangedChanged once.
void PropertyPage::setChanged(bool changed)
{
    if (m_changed == changed)
        return;
    m_changed = changed;
    emit ChangedChanged(changed);
}

void PropertyPage::markChanged()
{
    if (!Loading())
        setChanged(true);
}

// A refresher that has been set takes the place of the control's own Refresh(); the two are not
// both run.
void PropertyPage::refreshControl(Orvane4Ctl& ctl)
{
    if (m_refresher)
        m_refresher(ctl);
    else
        ctl.Refresh();
}

// With a null field, only the message is shown.
void PropertyPage::reject(QWidget* field, const QString& message)
{
    platform::MessageBox::show(message);
    if (field)
        field->setFocus();
}

// Call it once per page, since a widget takes only one top layout. The label is used only when a
// chooser is given, so pass both or neither.
QTabWidget* PropertyPage::layOutTabs(QLabel* chooserLabel, QComboBox* chooser)
{
    auto* top = new QVBoxLayout(this);
    if (chooser) {
        auto* row = new QHBoxLayout;
        row->addWidget(chooserLabel);
        row->addWidget(chooser, 1);
        top->addLayout(row);
    }
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(tabs);
    return tabs;
}

QWidget* newTab(QTabWidget& tabs, const QString& caption)
{
    auto* tab = new QWidget;
    tabs.addTab(tab, caption);
    return tab;
}

void setEnabledAll(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* w : widgets)
        w->setEnabled(enabled);
}

namespace {
// Keeps the widget's own type, so the makers below can create, name and return it in one
// expression.
template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}
} // namespace

QCheckBox* newCheck(const QString& name, const QString& caption, QWidget* parent)
{
    return named(new QCheckBox(caption, parent), name);
}

QRadioButton* newOption(const QString& name, const QString& caption, QWidget* parent)
{
    return named(new QRadioButton(caption, parent), name);
}

QLabel* newLabel(const QString& name, const QString& caption, QWidget* parent)
{
    return named(new QLabel(caption, parent), name);
}

QGroupBox* newFrame(const QString& name, const QString& caption, QWidget* parent)
{
    return named(new QGroupBox(caption, parent), name);
}

void showBool(QCheckBox& box, bool value)
{
    box.setChecked(value);
}

} // namespace Orvane4_4::pages
