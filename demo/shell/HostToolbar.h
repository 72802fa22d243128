#pragma once
// The host's own toolbar above the chart (`tbrChart`), shown only by the example
// that replaces the chart's toolbar with one of the program's.
//
// Ten buttons, each with a key, a caption under a 24 x 24 picture drawn here, and
// a kind: four two-state buttons that show the chart's modes, the "Zoom Level"
// button with a menu of zoom levels, and plain push buttons. A user's click raises
// ButtonClick with the button's key; choosing a zoom level raises ButtonMenuClick
// with its value in percent. Pressing or releasing a button from code
// (setPressed) raises nothing.

#include "platform/draw/PaintedPicture.h"

#include <QImage>
#include <QString>
#include <QToolBar>

#include <vector>

class QMenu;
class QToolButton;

namespace tallowby {

class HostToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit HostToolbar(QWidget* parent = nullptr);

    struct ButtonInfo {
        const char* key;
        const char* caption;
        bool twoState;
    };
    // The buttons from left to right.
    static const std::vector<ButtonInfo>& Buttons();
    // The zoom levels of the "Zoom Level" menu: item text and value in percent.
    static const std::vector<std::pair<const char*, int>>& ZoomLevels();
    // The picture of button `index` (1-based, as the image list numbers them).
    static platform::PaintedPicture Picture(int index);

    QToolButton* button(const QString& key) const;
    bool isPressed(const QString& key) const;
    // Presses or releases a two-state button; raises no click.
    void setPressed(const QString& key, bool pressed);
    // A user's click on the button (its two-state value toggles as a click does).
    void click(const QString& key);
    QMenu* zoomLevelMenu() const { return m_zoomMenu; }

signals:
    void ButtonClick(const QString& key);
    void ButtonMenuClick(int value);

private:
    std::vector<QToolButton*> m_buttons;
    QMenu* m_zoomMenu = nullptr;
};

} // namespace tallowby
