#include "platform/Toolbar.h"

#include "platform/Color.h"
#include "platform/RuntimeError.h"

#include <QPaintEngine>
#include <QPainter>
#include <QToolButton>

namespace platform {
namespace {
constexpr int kButtonW = 23;
constexpr int kButtonH = 22;
constexpr int kIconSide = 16;

QColor faceColor()
{
    return toQColor(syscolor::ButtonFace);
}

// A flat button on the button face: a one-pixel raised edge under the mouse, a sunken
// one while pressed or down (a down two-state button also gets the light checkered
// face), the picture one pixel down and right while sunken.
class FaceButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // A window too large for the memory at hand has no backing store to paint on.
        if (!p.isActive())
            return;
        const QRect r = rect();
        p.fillRect(r, faceColor());
        const bool sunken = isDown() || isChecked();
        if (isChecked() && !isDown())
            p.fillRect(r.adjusted(1, 1, -1, -1), QBrush(toQColor(syscolor::ButtonHighlight), Qt::Dense4Pattern));
        if (sunken || (underMouse() && isEnabled()))
            edge(p, r, sunken);

        const int shift = sunken ? 1 : 0;
        const QPoint at((r.width() - kIconSide) / 2 + shift, (r.height() - kIconSide) / 2 + shift);
        // At the ratio of what is painted on: the screen's backing store, or a picture
        // of ratio 1 when the bar is rendered into a capture.
        const QPixmap picture = icon().pixmap(QSize(kIconSide, kIconSide), p.paintEngine()->paintDevice()->devicePixelRatioF());
        if (isEnabled()) {
            p.drawPixmap(at, picture);
            return;
        }
        // Disabled: the picture's shape embossed, light one pixel down and right under shadow.
        p.drawPixmap(at + QPoint(1, 1), tinted(picture, toQColor(syscolor::ButtonHighlight)));
        p.drawPixmap(at, tinted(picture, toQColor(syscolor::ButtonShadow)));
    }

private:
    static void edge(QPainter& p, const QRect& r, bool sunken)
    {
        const QColor light = toQColor(syscolor::ButtonHighlight);
        const QColor dark = toQColor(syscolor::ButtonShadow);
        p.setPen(sunken ? dark : light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(sunken ? light : dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }

    // The picture's shape in one colour.
    static QPixmap tinted(const QPixmap& picture, const QColor& color)
    {
        QPixmap out = picture;
        QPainter p(&out);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(out.rect(), color);
        return out;
    }
};
} // namespace

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) {}

void Toolbar::addButton(const QString& key, const QString& toolTip, const QIcon& icon, bool twoState)
{
    auto* b = new FaceButton(this);
    b->setObjectName(key);
    b->setIcon(icon);
    b->setToolTip(toolTip);
    b->setCheckable(twoState);
    b->setAutoRaise(true);
    b->setFixedSize(kButtonW, kButtonH);
    b->setIconSize(QSize(kIconSide, kIconSide));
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

void Toolbar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), faceColor());
}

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
    // The bar is as high as a button whatever is shown and whenever it is laid out:
    // before its first show too, where Qt would otherwise leave a widget's default size.
    resize(x, kButtonH);
}

} // namespace platform
