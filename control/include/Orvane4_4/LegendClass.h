#pragma once

#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// Whether the legend shows, with a border, and with a header row per Y scale.
class LegendClass : public SettingObject {
    Q_OBJECT
public:
    explicit LegendClass(QObject* parent = nullptr);

    bool Visible() const;
    void setVisible(bool v);
    bool BorderVisible() const;
    void setBorderVisible(bool v);
    bool YScaleVisible() const;
    void setYScaleVisible(bool v);

private:
    struct Private;
};

} // namespace Orvane4_4
