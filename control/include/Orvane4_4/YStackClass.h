#pragma once

#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// One of the stacked plot bands: whether it shows, its share of the plot height, how
// many Y scales it shows, and (read-only) where layout last placed it, in twips.
class YStackClass : public CheckingSetting {
    Q_OBJECT
public:
    explicit YStackClass(QObject* parent = nullptr);

    bool Visible() const { return m_visible; }
    void setVisible(bool v);
    // Percent of the plot height, 1 to 100.
    float HeightPercentage() const { return m_heightPercentage; }
    void setHeightPercentage(float v);
    // 1 up to the chart's number of Y scales.
    short NumYScales() const { return m_numYScales; }
    void setNumYScales(short v);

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

private:
    bool m_visible = true;
    float m_heightPercentage = 100.0f;
    short m_numYScales = 1;
    float m_left = 0;
    float m_width = 0;
    float m_top = 0;
    float m_height = 0;
    short m_numYScalesUB = 1;
};

} // namespace Orvane4_4
