#pragma once

#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// Whether the horizontal and the vertical scroll bars may show. Every change raises
// ScrollbarChange (after storing, before the property-changed notification).
class ScrollbarClass : public SettingObject {
    Q_OBJECT
public:
    explicit ScrollbarClass(QObject* parent = nullptr);

    bool HorizontalVisible() const;
    void setHorizontalVisible(bool v);
    bool VerticalVisible() const;
    void setVerticalVisible(bool v);

signals:
    void ScrollbarChange();

private:
    struct Private;
};

} // namespace Orvane4_4
