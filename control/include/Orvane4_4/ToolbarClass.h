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
    std::shared_ptr<ToolbarButtonClass> Buttons() const;
    // Holds and listens to the given object from now on (no event, no notification);
    // an empty pointer is refused with a report and the current object kept.
    void setButtons(std::shared_ptr<ToolbarButtonClass> v);

    bool Visible() const;
    void setVisible(bool v);

    // Read-only: every set is refused with a report.
    float Left() const;
    void setLeft(float v);
    float Top() const;
    void setTop(float v);
    float Width() const;
    void setWidth(float v);
    float Height() const;
    void setHeight(float v);

    struct Internal;
    friend struct Internal;

signals:
    void ToolbarButtonChange();

private:
    struct Private;
};

} // namespace Orvane4_4
