#include "Orvane4_4/ToolbarButtonClass.h"

#include "Orvane4_4/Enums.h"

namespace Orvane4_4 {

ToolbarButtonClass::ToolbarButtonClass(QObject* parent)
    : CheckingSetting(parent)
    , m_crosshairsToolTipText(QStringLiteral("Crosshairs"))
    , m_zoomInOutToolTipText(QStringLiteral("Zoom in/out"))
    , m_zoomOutAllToolTipText(QStringLiteral("Zoom out all"))
    , m_panToolTipText(QStringLiteral("Pan"))
    , m_saveImageToolTipText(QStringLiteral("Save Image"))
    , m_exportDataToolTipText(QStringLiteral("Export Data"))
    , m_printToolTipText(QStringLiteral("Print Chart"))
    , m_exportDataDelimiter(QStringLiteral("\t"))
{
}

void ToolbarButtonClass::setVisibleFlag(bool& field, bool v, const char* name)
{
    field = v;
    emit ButtonStateChange();
    notifyChanged(QLatin1String(name));
}

void ToolbarButtonClass::setToolTip(QString& field, const QString& v, const char* name)
{
    field = v;
    emit ButtonToolTipTextChange();
    notifyChanged(QLatin1String(name));
}

void ToolbarButtonClass::setCrosshairsVisible(bool v) { setVisibleFlag(m_crosshairsVisible, v, "CrosshairsVisible"); }
void ToolbarButtonClass::setZoomVisible(bool v) { setVisibleFlag(m_zoomVisible, v, "ZoomVisible"); }
void ToolbarButtonClass::setPanVisible(bool v) { setVisibleFlag(m_panVisible, v, "PanVisible"); }
void ToolbarButtonClass::setExportDataVisible(bool v) { setVisibleFlag(m_exportDataVisible, v, "ExportDataVisible"); }
void ToolbarButtonClass::setSaveImageVisible(bool v) { setVisibleFlag(m_saveImageVisible, v, "SaveImageVisible"); }
void ToolbarButtonClass::setPrintVisible(bool v) { setVisibleFlag(m_printVisible, v, "PrintVisible"); }

void ToolbarButtonClass::setCrosshairsToolTipText(const QString& v) { setToolTip(m_crosshairsToolTipText, v, "CrosshairsToolTipText"); }
void ToolbarButtonClass::setZoomInOutToolTipText(const QString& v) { setToolTip(m_zoomInOutToolTipText, v, "ZoomInOutToolTipText"); }
void ToolbarButtonClass::setZoomOutAllToolTipText(const QString& v) { setToolTip(m_zoomOutAllToolTipText, v, "ZoomOutAllToolTipText"); }
void ToolbarButtonClass::setPanToolTipText(const QString& v) { setToolTip(m_panToolTipText, v, "PanToolTipText"); }
void ToolbarButtonClass::setExportDataToolTipText(const QString& v) { setToolTip(m_exportDataToolTipText, v, "ExportDataToolTipText"); }
void ToolbarButtonClass::setSaveImageToolTipText(const QString& v) { setToolTip(m_saveImageToolTipText, v, "SaveImageToolTipText"); }
void ToolbarButtonClass::setPrintToolTipText(const QString& v) { setToolTip(m_printToolTipText, v, "PrintToolTipText"); }

void ToolbarButtonClass::setCrosshairsPressed(bool)
{
    ReportError(QStringLiteral("ToolbarButton.CrosshairsPressed"), QStringLiteral("Setting CrosshairsPressed is not supported."));
}

void ToolbarButtonClass::setZoomInOutPressed(bool)
{
    ReportError(QStringLiteral("ToolbarButton.ZoomInOutPressed"), QStringLiteral("Setting ZoomInOutPressed is not supported."));
}

void ToolbarButtonClass::setZoomOutAllPressed(bool)
{
    ReportError(QStringLiteral("ToolbarButton.ZoomOutAllPressed"), QStringLiteral("Setting ZoomOutAllPressed is not supported."));
}

void ToolbarButtonClass::setPanPressed(bool)
{
    ReportError(QStringLiteral("ToolbarButton.PanPressed"), QStringLiteral("Setting PanPressed is not supported."));
}

void ToolbarButtonClass::setExportDataDestination(int v)
{
    if (v < edFile || v > edClipboard) {
        ReportError(QStringLiteral("ToolbarButton.ExportDataDestination"), QStringLiteral("Invalid input for ExportDataDestination."));
        return;
    }
    m_exportDataDestination = v;
    notifyChanged(QStringLiteral("ExportDataDestination"));
}

void ToolbarButtonClass::setExportDataDelimiter(const QString& v)
{
    m_exportDataDelimiter = v;
    notifyChanged(QStringLiteral("ExportDataDelimiter"));
}

void ToolbarButtonClass::setExportDataVisibleProfilesOnly(bool v)
{
    m_exportDataVisibleProfilesOnly = v;
    notifyChanged(QStringLiteral("ExportDataVisibleProfilesOnly"));
}

} // namespace Orvane4_4
