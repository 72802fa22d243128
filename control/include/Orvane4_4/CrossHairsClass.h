#pragma once

#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// Look of the crosshairs: the two lines with their pen, the coordinate boxes and
// whether the Y values are shown in the legend. Width is checked (1 to 5).
class CrossHairsClass : public CheckingSetting {
    Q_OBJECT
public:
    explicit CrossHairsClass(QObject* parent = nullptr);

    bool HorizontalVisible() const { return m_horizontalVisible; }
    void setHorizontalVisible(bool v);
    bool VerticalVisible() const { return m_verticalVisible; }
    void setVerticalVisible(bool v);
    // Pen width in points, a WidthOptions value.
    int Width() const { return m_width; }
    void setWidth(int v);
    int Color() const { return m_color; }
    void setColor(int v);
    bool CoordsVisible() const { return m_coordsVisible; }
    void setCoordsVisible(bool v);
    int CoordsBackcolor() const { return m_coordsBackcolor; }
    void setCoordsBackcolor(int v);
    bool YCoordInLegend() const { return m_yCoordInLegend; }
    void setYCoordInLegend(bool v);

private:
    bool m_horizontalVisible = false;
    bool m_verticalVisible = false;
    int m_width = 0;
    int m_color = 0;
    bool m_coordsVisible = false;
    int m_coordsBackcolor = 0;
    bool m_yCoordInLegend = false;
};

} // namespace Orvane4_4
