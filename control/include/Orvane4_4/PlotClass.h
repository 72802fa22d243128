#pragma once

#include "Orvane4_4/LineClass.h"
#include "Orvane4_4/SettingObject.h"

#include <memory>

namespace Orvane4_4 {

// The plot area: its back colour and its border line. Stores what it is given and
// sends no property-changed notification.
class PlotClass : public SettingObject {
    Q_OBJECT
public:
    explicit PlotClass(QObject* parent = nullptr);

    // The held border itself: changes made through it change this plot's border.
    std::shared_ptr<LineClass> Border() const;
    // Shares the caller's line as the border. An empty pointer is ignored and the
    // current border kept, so the border is never missing.
    void setBorder(std::shared_ptr<LineClass> v);
    int BackColor() const;
    void setBackColor(int v);

private:
    struct Private;
};

} // namespace Orvane4_4
