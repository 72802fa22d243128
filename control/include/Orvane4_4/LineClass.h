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

    StyleOptions LineStyle() const { return static_cast<StyleOptions>(m_lineStyle); }
    void setLineStyle(int v);
    WidthOptions LineWidth() const { return static_cast<WidthOptions>(m_lineWidth); }
    void setLineWidth(int v);
    LineOptions LineOption() const { return static_cast<LineOptions>(m_lineOption); }
    void setLineOption(int v);
    int LineColor() const { return m_lineColor; }
    // Stores the colour without a property-changed notification.
    void setLineColor(int v);

private:
    int m_lineColor = 0;
    int m_lineOption = 0;
    int m_lineWidth = 0;
    int m_lineStyle = 0;
};

} // namespace Orvane4_4
