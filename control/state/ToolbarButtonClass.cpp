/*
 * Holds what a toolbar shows for its buttons, namely visibility, tips and pressed states, together
 * with the options for exporting data. Visibility and tip setters go through two shared helpers
 * that store, raise a button signal and then notify; ToolbarClass listens to those signals and
 * passes them on as its own. Pressed states can only be read here: their setters report an error,
 * and the real values arrive through Class_SetPressedStates. Export options raise the property
 * notice alone.
 */
#include "Orvane4_4/ToolbarButtonClass.h"

#include "state/ToolbarButtonClassInternal.h"

#include "Orvane4_4/Enums.h"

namespace Orvane4_4 {

ToolbarButtonClass::ToolbarButtonClass(QObject* parent) : CheckingSetting(std::make_unique<Private>(), parent) {}

// The helper gets a reference to the field itself, so flag and property name must match in each
// call: the name is what listeners of PropertyChanged receive. The old value is not compared, so
// setting the same value again raises both signals again.
void ToolbarButtonClass::setCrosshairsVisible(bool v) { Private::setVisibleFlag(*this, impl<Private>().crosshairsVisible, v, "CrosshairsVisible"); }
// One flag covers zooming as a whole, although zoom in/out and zoom out all have separate tips and
// pressed states.
void ToolbarButtonClass::setZoomVisible(bool v) { Private::setVisibleFlag(*this, impl<Private>().zoomVisible, v, "ZoomVisible"); }
void ToolbarButtonClass::setPanVisible(bool v) { Private::setVisibleFlag(*this, impl<Private>().panVisible, v, "PanVisible"); }
void ToolbarButtonClass::setExportDataVisible(bool v) { Private::setVisibleFlag(*this, impl<Private>().exportDataVisible, v, "ExportDataVisible"); }
void ToolbarButtonClass::setSaveImageVisible(bool v) { Private::setVisibleFlag(*this, impl<Private>().saveImageVisible, v, "SaveImageVisible"); }
void ToolbarButtonClass::setPrintVisible(bool v) { Private::setVisibleFlag(*this, impl<Private>().printVisible, v, "PrintVisible"); }

// Tips raise ButtonToolTipTextChange instead of ButtonStateChange, so a direct listener can tell a
// new text from a changed visibility. The text is stored as given, and an empty one is accepted.
void ToolbarButtonClass::setCrosshairsToolTipText(const QString& v) { Private::setToolTip(*this, impl<Private>().crosshairsToolTipText, v, "CrosshairsToolTipText"); }
void ToolbarButtonClass::setZoomInOutToolTipText(const QString& v) { Private::setToolTip(*this, impl<Private>().zoomInOutToolTipText, v, "ZoomInOutToolTipText"); }
void ToolbarButtonClass::setZoomOutAllToolTipText(const QString& v) { Private::setToolTip(*this, impl<Private>().zoomOutAllToolTipText, v, "ZoomOutAllToolTipText"); }
void ToolbarButtonClass::setPanToolTipText(const QString& v) { Private::setToolTip(*this, impl<Private>().panToolTipText, v, "PanToolTipText"); }
void ToolbarButtonClass::setExportDataToolTipText(const QString& v) { Private::setToolTip(*this, impl<Private>().exportDataToolTipText, v, "ExportDataToolTipText"); }
void ToolbarButtonClass::setSaveImageToolTipText(const QString& v) { Private::setToolTip(*this, impl<Private>().saveImageToolTipText, v, "SaveImageToolTipText"); }
void ToolbarButtonClass::setPrintToolTipText(const QString& v) { Private::setToolTip(*this, impl<Private>().printToolTipText, v, "PrintToolTipText"); }

// The argument is ignored: the stored state stays as it was, and no change signal is raised. The
// other three pressed setters work the same way.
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
    auto& d = impl<Private>();
    // Both ends of the range are accepted. A value outside it is reported and the previous
    // destination stays, without a notice.
    if (v < edFile || v > edClipboard) {
        ReportError(QStringLiteral("ToolbarButton.ExportDataDestination"), QStringLiteral("Invalid input for ExportDataDestination."));
        return;
    }
    d.exportDataDestination = v;
    // No button signal is raised for an export option, so a ToolbarClass holding this object does
    // not raise ToolbarButtonChange for it.
    notifyChanged(QStringLiteral("ExportDataDestination"));
}

void ToolbarButtonClass::setExportDataDelimiter(const QString& v)
{
    auto& d = impl<Private>();
    // Taken without a check, so a delimiter may be empty or longer than one character. It is a tab
    // until set.
    d.exportDataDelimiter = v;
    notifyChanged(QStringLiteral("ExportDataDelimiter"));
}

void ToolbarButtonClass::setExportDataVisibleProfilesOnly(bool v)
{
    auto& d = impl<Private>();
    d.exportDataVisibleProfilesOnly = v;
    notifyChanged(QStringLiteral("ExportDataVisibleProfilesOnly"));
}

bool ToolbarButtonClass::CrosshairsVisible() const { return impl<Private>().crosshairsVisible; }
QString ToolbarButtonClass::CrosshairsToolTipText() const { return impl<Private>().crosshairsToolTipText; }
bool ToolbarButtonClass::ZoomVisible() const { return impl<Private>().zoomVisible; }
QString ToolbarButtonClass::ZoomInOutToolTipText() const { return impl<Private>().zoomInOutToolTipText; }
QString ToolbarButtonClass::ZoomOutAllToolTipText() const { return impl<Private>().zoomOutAllToolTipText; }
bool ToolbarButtonClass::PanVisible() const { return impl<Private>().panVisible; }
QString ToolbarButtonClass::PanToolTipText() const { return impl<Private>().panToolTipText; }
bool ToolbarButtonClass::ExportDataVisible() const { return impl<Private>().exportDataVisible; }
QString ToolbarButtonClass::ExportDataToolTipText() const { return impl<Private>().exportDataToolTipText; }
bool ToolbarButtonClass::SaveImageVisible() const { return impl<Private>().saveImageVisible; }
QString ToolbarButtonClass::SaveImageToolTipText() const { return impl<Private>().saveImageToolTipText; }
bool ToolbarButtonClass::PrintVisible() const { return impl<Private>().printVisible; }
QString ToolbarButtonClass::PrintToolTipText() const { return impl<Private>().printToolTipText; }
// The four pressed getters return what Class_SetPressedStates last stored, where only 1 counts as
// pressed: the values 0, 1, 0, 0 make ZoomInOutPressed true and the other three false, and -1
// would also read as not pressed. Before the first such call, only ZoomOutAllPressed is true.
bool ToolbarButtonClass::CrosshairsPressed() const { return impl<Private>().crosshairsPressed; }
bool ToolbarButtonClass::ZoomInOutPressed() const { return impl<Private>().zoomInOutPressed; }
bool ToolbarButtonClass::ZoomOutAllPressed() const { return impl<Private>().zoomOutAllPressed; }
bool ToolbarButtonClass::PanPressed() const { return impl<Private>().panPressed; }
int ToolbarButtonClass::ExportDataDestination() const { return impl<Private>().exportDataDestination; }
QString ToolbarButtonClass::ExportDataDelimiter() const { return impl<Private>().exportDataDelimiter; }
bool ToolbarButtonClass::ExportDataVisibleProfilesOnly() const { return impl<Private>().exportDataVisibleProfilesOnly; }

} // namespace Orvane4_4
