#pragma once

#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// The built-in toolbar's buttons: visibility and tool tip of each, the pressed state
// of the four mode buttons as the control last reported it (read-only), and the
// options of the export-data button. A visibility change raises ButtonStateChange and
// a tool-tip change ButtonToolTipTextChange, each after storing and before the
// property-changed notification.
class ToolbarButtonClass : public CheckingSetting {
    Q_OBJECT
public:
    explicit ToolbarButtonClass(QObject* parent = nullptr);

    bool CrosshairsVisible() const;
    void setCrosshairsVisible(bool v);
    QString CrosshairsToolTipText() const;
    void setCrosshairsToolTipText(const QString& v);
    // One flag for both the zoom in/out and the zoom out all button.
    bool ZoomVisible() const;
    void setZoomVisible(bool v);
    QString ZoomInOutToolTipText() const;
    void setZoomInOutToolTipText(const QString& v);
    QString ZoomOutAllToolTipText() const;
    void setZoomOutAllToolTipText(const QString& v);
    bool PanVisible() const;
    void setPanVisible(bool v);
    QString PanToolTipText() const;
    void setPanToolTipText(const QString& v);
    bool ExportDataVisible() const;
    void setExportDataVisible(bool v);
    QString ExportDataToolTipText() const;
    void setExportDataToolTipText(const QString& v);
    bool SaveImageVisible() const;
    void setSaveImageVisible(bool v);
    QString SaveImageToolTipText() const;
    void setSaveImageToolTipText(const QString& v);
    bool PrintVisible() const;
    void setPrintVisible(bool v);
    QString PrintToolTipText() const;
    void setPrintToolTipText(const QString& v);

    // Read-only: the modes are changed through the control; every set is refused.
    bool CrosshairsPressed() const;
    void setCrosshairsPressed(bool v);
    bool ZoomInOutPressed() const;
    void setZoomInOutPressed(bool v);
    bool ZoomOutAllPressed() const;
    void setZoomOutAllPressed(bool v);
    bool PanPressed() const;
    void setPanPressed(bool v);

    // An ExportDataOptions value, edFile or edClipboard.
    int ExportDataDestination() const;
    void setExportDataDestination(int v);
    QString ExportDataDelimiter() const;
    void setExportDataDelimiter(const QString& v);
    bool ExportDataVisibleProfilesOnly() const;
    void setExportDataVisibleProfilesOnly(bool v);

    struct Internal;
    friend struct Internal;

signals:
    void ButtonStateChange();
    void ButtonToolTipTextChange();

private:
    struct Private;
};

} // namespace Orvane4_4
