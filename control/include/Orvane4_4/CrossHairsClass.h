#pragma once

#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// Look of the crosshairs: the two lines with their pen, the coordinate boxes and
// whether the Y values are shown in the legend. Width is checked (1 to 5).
class CrossHairsClass : public CheckingSetting {
    Q_OBJECT
public:
    explicit CrossHairsClass(QObject* parent = nullptr);

    bool HorizontalVisible() const;
    void setHorizontalVisible(bool v);
    bool VerticalVisible() const;
    void setVerticalVisible(bool v);
    // Pen width in points, a WidthOptions value.
    int Width() const;
    void setWidth(int v);
    int Color() const;
    void setColor(int v);
    bool CoordsVisible() const;
    void setCoordsVisible(bool v);
    int CoordsBackcolor() const;
    void setCoordsBackcolor(int v);
    bool YCoordInLegend() const;
    void setYCoordInLegend(bool v);

private:
    struct Private;
};

} // namespace Orvane4_4
