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

    bool CrosshairsVisible() const { return m_crosshairsVisible; }
    void setCrosshairsVisible(bool v);
    QString CrosshairsToolTipText() const { return m_crosshairsToolTipText; }
    void setCrosshairsToolTipText(const QString& v);
    // One flag for both the zoom in/out and the zoom out all button.
    bool ZoomVisible() const { return m_zoomVisible; }
    void setZoomVisible(bool v);
    QString ZoomInOutToolTipText() const { return m_zoomInOutToolTipText; }
    void setZoomInOutToolTipText(const QString& v);
    QString ZoomOutAllToolTipText() const { return m_zoomOutAllToolTipText; }
    void setZoomOutAllToolTipText(const QString& v);
    bool PanVisible() const { return m_panVisible; }
    void setPanVisible(bool v);
    QString PanToolTipText() const { return m_panToolTipText; }
    void setPanToolTipText(const QString& v);
    bool ExportDataVisible() const { return m_exportDataVisible; }
    void setExportDataVisible(bool v);
    QString ExportDataToolTipText() const { return m_exportDataToolTipText; }
    void setExportDataToolTipText(const QString& v);
    bool SaveImageVisible() const { return m_saveImageVisible; }
    void setSaveImageVisible(bool v);
    QString SaveImageToolTipText() const { return m_saveImageToolTipText; }
    void setSaveImageToolTipText(const QString& v);
    bool PrintVisible() const { return m_printVisible; }
    void setPrintVisible(bool v);
    QString PrintToolTipText() const { return m_printToolTipText; }
    void setPrintToolTipText(const QString& v);

    // Read-only: the modes are changed through the control; every set is refused.
    bool CrosshairsPressed() const { return m_crosshairsPressed; }
    void setCrosshairsPressed(bool v);
    bool ZoomInOutPressed() const { return m_zoomInOutPressed; }
    void setZoomInOutPressed(bool v);
    bool ZoomOutAllPressed() const { return m_zoomOutAllPressed; }
    void setZoomOutAllPressed(bool v);
    bool PanPressed() const { return m_panPressed; }
    void setPanPressed(bool v);

    // An ExportDataOptions value, edFile or edClipboard.
    int ExportDataDestination() const { return m_exportDataDestination; }
    void setExportDataDestination(int v);
    QString ExportDataDelimiter() const { return m_exportDataDelimiter; }
    void setExportDataDelimiter(const QString& v);
    bool ExportDataVisibleProfilesOnly() const { return m_exportDataVisibleProfilesOnly; }
    void setExportDataVisibleProfilesOnly(bool v);

    struct Internal;
    friend struct Internal;

signals:
    void ButtonStateChange();
    void ButtonToolTipTextChange();

private:
    void setVisibleFlag(bool& field, bool v, const char* name);
    void setToolTip(QString& field, const QString& v, const char* name);

    bool m_crosshairsVisible = true;
    bool m_zoomVisible = true;
    bool m_exportDataVisible = true;
    bool m_saveImageVisible = true;
    bool m_printVisible = true;
    bool m_panVisible = true;
    bool m_crosshairsPressed = false;
    bool m_zoomInOutPressed = false;
    bool m_zoomOutAllPressed = true;
    bool m_panPressed = false;
    QString m_crosshairsToolTipText;
    QString m_zoomInOutToolTipText;
    QString m_zoomOutAllToolTipText;
    QString m_panToolTipText;
    QString m_saveImageToolTipText;
    QString m_exportDataToolTipText;
    QString m_printToolTipText;
    int m_exportDataDestination = 0;
    QString m_exportDataDelimiter;
    bool m_exportDataVisibleProfilesOnly = false;
};

} // namespace Orvane4_4
