#pragma once

#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// One of the stacked plot bands: whether it shows, its share of the plot height, how
// many Y scales it shows, and (read-only) where layout last placed it, in twips.
class YStackClass : public CheckingSetting {
    Q_OBJECT
public:
    explicit YStackClass(QObject* parent = nullptr);

    bool Visible() const;
    void setVisible(bool v);
    // Percent of the plot height, 1 to 100.
    float HeightPercentage() const;
    void setHeightPercentage(float v);
    // 1 up to the chart's number of Y scales.
    short NumYScales() const;
    void setNumYScales(short v);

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

private:
    struct Private;
};

} // namespace Orvane4_4
