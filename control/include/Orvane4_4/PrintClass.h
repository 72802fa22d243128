#pragma once

#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// Printing: page margins in inches, orientation (a PrintOrientationOptions value,
// stored as given) and whether the print dialog shows.
class PrintClass : public SettingObject {
    Q_OBJECT
public:
    explicit PrintClass(QObject* parent = nullptr);

    double BottomMargin() const { return m_bottomMargin; }
    void setBottomMargin(double v);
    double LeftMargin() const { return m_leftMargin; }
    void setLeftMargin(double v);
    double RightMargin() const { return m_rightMargin; }
    void setRightMargin(double v);
    double TopMargin() const { return m_topMargin; }
    void setTopMargin(double v);
    int Orientation() const { return m_orientation; }
    void setOrientation(int v);
    bool ShowDialog() const { return m_showDialog; }
    void setShowDialog(bool v);

private:
    double m_bottomMargin = 0.75;
    double m_leftMargin = 0.75;
    double m_rightMargin = 0.75;
    double m_topMargin = 0.75;
    int m_orientation = 1;
    bool m_showDialog = true;
};

} // namespace Orvane4_4
