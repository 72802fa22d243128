#pragma once

#include "Orvane4_4/Enums.h"
#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// The look of a line: the plot's border and each X and Y grid. Enumerated
// properties are set as whole numbers (an out-of-range value is refused) and read
// back as their enumeration.
class LineClass : public CheckingSetting {
    Q_OBJECT
public:
    explicit LineClass(QObject* parent = nullptr);

    StyleOptions LineStyle() const;
    void setLineStyle(int v);
    WidthOptions LineWidth() const;
    void setLineWidth(int v);
    LineOptions LineOption() const;
    void setLineOption(int v);
    int LineColor() const;
    // Stores the colour without a property-changed notification.
    void setLineColor(int v);

private:
    struct Private;
};

} // namespace Orvane4_4
