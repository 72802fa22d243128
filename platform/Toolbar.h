#pragma once
// A toolbar of keyed buttons in one row: two-state buttons whose pressed state code
// sets, and plain push buttons. Buttons are fixed-size, so the bar's width is the
// button width times the buttons shown and its height a button's (relayout).
//
// The bar paints its own face in the system button-face colour, whatever its parent's
// colour: flat buttons that show raised under the mouse and sunken while pressed or
// down, pictures drawn over that face (greyed and embossed while disabled). So each
// button reads the same on any background, on the screen and when rendered elsewhere.

#include <QIcon>
#include <QString>
#include <QWidget>

#include <vector>

class QToolButton;

namespace platform {

class Toolbar : public QWidget {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);

    void addButton(const QString& key, const QString& toolTip, const QIcon& icon, bool twoState);

    int buttonCount() const { return int(m_buttons.size()); }
    int buttonWidth() const;  // pixels
    int buttonHeight() const; // pixels

    bool pressed(const QString& key) const;
    void setPressed(const QString& key, bool pressed);
    bool buttonVisible(const QString& key) const;
    void setButtonVisible(const QString& key, bool visible);
    // The button's own setting, whatever its ancestors' (a host may disable a parent).
    bool buttonEnabled(const QString& key) const;
    void setButtonEnabled(const QString& key, bool enabled);
    QString toolTip(const QString& key) const;
    void setToolTip(const QString& key, const QString& text);

    // Lays the visible buttons out from the left and sizes the bar to them: a
    // button's height, the button width times the buttons shown.
    void relayout();

protected:
    void paintEvent(QPaintEvent* event) override;

signals:
    // A click by the user (never raised by setPressed).
    void ButtonClick(const QString& key);

private:
    struct Button {
        QString key;
        QToolButton* widget = nullptr;
        bool visible = true;
    };
    const Button& find(const QString& key) const;
    Button& find(const QString& key);

    std::vector<Button> m_buttons;
};

} // namespace platform
