#include "platform/Toolbar.h"

#include "platform/RuntimeError.h"

#include <QToolButton>

namespace platform {
namespace {
constexpr int kButtonW = 23;
constexpr int kButtonH = 22;
}

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) {}

void Toolbar::addButton(const QString& key, const QString& toolTip, const QIcon& icon, bool twoState)
{
    auto* b = new QToolButton(this);
    b->setObjectName(key);
    b->setIcon(icon);
    b->setToolTip(toolTip);
    b->setCheckable(twoState);
    b->setAutoRaise(true);
    b->setFixedSize(kButtonW, kButtonH);
    b->setIconSize(QSize(16, 16));
    if (twoState) {
        // A two-state button's state belongs to the code: a click asks, the code decides.
        connect(b, &QToolButton::clicked, this, [this, b, key](bool) {
            b->setChecked(!b->isChecked());
            emit ButtonClick(key);
        });
    } else {
        connect(b, &QToolButton::clicked, this, [this, key] { emit ButtonClick(key); });
    }
    m_buttons.push_back({key, b, true});
    relayout();
}

int Toolbar::buttonWidth() const { return kButtonW; }
int Toolbar::buttonHeight() const { return kButtonH; }

const Toolbar::Button& Toolbar::find(const QString& key) const
{
    for (const auto& b : m_buttons)
        if (b.key == key)
            return b;
    throw RuntimeError(35601, QStringLiteral("Element not found"));
}

Toolbar::Button& Toolbar::find(const QString& key)
{
    return const_cast<Button&>(static_cast<const Toolbar*>(this)->find(key));
}

bool Toolbar::pressed(const QString& key) const { return find(key).widget->isChecked(); }
void Toolbar::setPressed(const QString& key, bool p) { find(key).widget->setChecked(p); }
bool Toolbar::buttonVisible(const QString& key) const { return find(key).visible; }

void Toolbar::setButtonVisible(const QString& key, bool visible)
{
    find(key).visible = visible;
    relayout();
}

bool Toolbar::buttonEnabled(const QString& key) const { return find(key).widget->isEnabledTo(this); }
void Toolbar::setButtonEnabled(const QString& key, bool enabled) { find(key).widget->setEnabled(enabled); }
QString Toolbar::toolTip(const QString& key) const { return find(key).widget->toolTip(); }
void Toolbar::setToolTip(const QString& key, const QString& text) { find(key).widget->setToolTip(text); }

void Toolbar::relayout()
{
    int x = 0;
    for (auto& b : m_buttons) {
        b.widget->setVisible(b.visible);
        if (b.visible) {
            b.widget->move(x, 0);
            x += kButtonW;
        }
    }
}

} // namespace platform
