#pragma once

#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// Whether the legend shows, with a border, and with a header row per Y scale.
class LegendClass : public SettingObject {
    Q_OBJECT
public:
    explicit LegendClass(QObject* parent = nullptr);

    bool Visible() const { return m_visible; }
    void setVisible(bool v);
    bool BorderVisible() const { return m_borderVisible; }
    void setBorderVisible(bool v);
    bool YScaleVisible() const { return m_yScaleVisible; }
    void setYScaleVisible(bool v);

private:
    bool m_visible = true;
    bool m_borderVisible = false;
    bool m_yScaleVisible = false;
};

} // namespace Orvane4_4
