#pragma once

#include "Orvane4_4/SettingObject.h"
#include "Orvane4_4/ToolbarButtonClass.h"

#include <memory>

namespace Orvane4_4 {

// The built-in toolbar: whether it shows, where layout last placed it (read-only, in
// twips) and its Buttons object. The toolbar listens to the buttons object it holds
// and passes each of its changes on as ToolbarButtonChange.
class ToolbarClass : public CheckingSetting {
    Q_OBJECT
public:
    explicit ToolbarClass(QObject* parent = nullptr);
    ~ToolbarClass() override;

    // The held object itself, shared with whoever else holds it.
    std::shared_ptr<ToolbarButtonClass> Buttons() const { return m_buttons; }
    // Holds and listens to the given object from now on (no event, no notification);
    // an empty pointer is refused with a report and the current object kept.
    void setButtons(std::shared_ptr<ToolbarButtonClass> v);

    bool Visible() const { return m_visible; }
    void setVisible(bool v);

    // Read-only: every set is refused with a report.
    float Left() const { return m_left; }
    void setLeft(float v);
    float Top() const { return m_top; }
    void setTop(float v);
    float Width() const { return m_width; }
    void setWidth(float v);
    float Height() const { return m_height; }
    void setHeight(float v);

    struct Internal;
    friend struct Internal;

signals:
    void ToolbarButtonChange();

private:
    void unlisten();

    std::shared_ptr<ToolbarButtonClass> m_buttons;
    QMetaObject::Connection m_stateConn;
    QMetaObject::Connection m_toolTipConn;
    bool m_visible = true;
    float m_left = 0;
    float m_width = 0;
    float m_top = 0;
    float m_height = 0;
};

} // namespace Orvane4_4
