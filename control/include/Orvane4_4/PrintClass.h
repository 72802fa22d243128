#pragma once

#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// Printing: page margins in inches, orientation (a PrintOrientationOptions value,
// stored as given) and whether the print dialog shows.
class PrintClass : public SettingObject {
    Q_OBJECT
public:
    explicit PrintClass(QObject* parent = nullptr);

    double BottomMargin() const;
    void setBottomMargin(double v);
    double LeftMargin() const;
    void setLeftMargin(double v);
    double RightMargin() const;
    void setRightMargin(double v);
    double TopMargin() const;
    void setTopMargin(double v);
    int Orientation() const;
    void setOrientation(int v);
    bool ShowDialog() const;
    void setShowDialog(bool v);

private:
    struct Private;
};

} // namespace Orvane4_4
