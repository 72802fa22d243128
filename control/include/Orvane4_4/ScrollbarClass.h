#pragma once

#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// Whether the horizontal and the vertical scroll bars may show. Every change raises
// ScrollbarChange (after storing, before the property-changed notification).
class ScrollbarClass : public SettingObject {
    Q_OBJECT
public:
    explicit ScrollbarClass(QObject* parent = nullptr);

    bool HorizontalVisible() const { return m_horizontalVisible; }
    void setHorizontalVisible(bool v);
    bool VerticalVisible() const { return m_verticalVisible; }
    void setVerticalVisible(bool v);

signals:
    void ScrollbarChange();

private:
    bool m_horizontalVisible = false;
    bool m_verticalVisible = false;
};

} // namespace Orvane4_4
