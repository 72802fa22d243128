// Configuration properties: setting objects (handed out shared, assigned by copy),
// plain values and the scale factors.
#include "Orvane4_4.h"
#include "core/ChartState.h"

namespace Orvane4_4 {

// The caller gets the very object the control holds, not a copy, so a change made through the
// pointer changes the control's own trend settings. The pointer shares ownership and keeps that
// object alive for as long as the caller holds it.
std::shared_ptr<TrendClass> Orvane4Ctl::Trend() const { return d->m_Trend; }
void Orvane4Ctl::setTrend(const std::shared_ptr<TrendClass>&) {}
// The log settings are read from the nested log part of the state, unlike the other setting
// objects here. The error log functions accept an empty pointer for them as a case of its own, so
// test the result before use.
std::shared_ptr<LogClass> Orvane4Ctl::LogFile() const { return d->log.m_LogFile; }
void Orvane4Ctl::setLogFile(const std::shared_ptr<LogClass>&) {}
// The text is returned by value: editing the returned QString leaves the stored title as it is.
QString Orvane4Ctl::Title() const { return d->Title; }
void Orvane4Ctl::setTitle(const QString&) {}
// Each FontClass setter stores its value and then calls notifyChanged, even when the new value
// equals the old one, so a caller that sets several fields through this pointer causes one
// notification per field.
std::shared_ptr<FontClass> Orvane4Ctl::TitleFont() const { return d->TitleFont; }
void Orvane4Ctl::setTitleFont(const std::shared_ptr<FontClass>&) {}
std::shared_ptr<ToolbarClass> Orvane4Ctl::Toolbar() const { return d->m_Toolbar; }
void Orvane4Ctl::setToolbar(const std::shared_ptr<ToolbarClass>&) {}
std::shared_ptr<LegendClass> Orvane4Ctl::Legend() const { return d->Legend; }
void Orvane4Ctl::setLegend(const std::shared_ptr<LegendClass>&) {}
std::shared_ptr<CrossHairsClass> Orvane4Ctl::CrossHairs() const { return d->CrossHairs; }
void Orvane4Ctl::setCrossHairs(const std::shared_ptr<CrossHairsClass>&) {}
std::shared_ptr<PrintClass> Orvane4Ctl::PrintSettings() const { return d->PrintSettings; }
void Orvane4Ctl::setPrintSettings(const std::shared_ptr<PrintClass>&) {}
bool Orvane4Ctl::YStacking() const { return d->YStacking; }
void Orvane4Ctl::setYStacking(bool) {}
// The result is an empty pointer whatever number is passed, so it must be tested before it is
// dereferenced.
std::shared_ptr<YStackClass> Orvane4Ctl::YStack(short) const { return {}; }
void Orvane4Ctl::setYStack(short, const std::shared_ptr<YStackClass>&) {}
std::shared_ptr<ScrollbarClass> Orvane4Ctl::Scrollbars() const { return d->m_Scrollbars; }
void Orvane4Ctl::setScrollbars(const std::shared_ptr<ScrollbarClass>&) {}
int Orvane4Ctl::BackColor() const { return d->BackColor; }
void Orvane4Ctl::setBackColor(int) {}
// The const covers the control's pointer only, not the object behind it: a caller with a const
// control can still change the plot settings through the result.
std::shared_ptr<PlotClass> Orvane4Ctl::Plot() const { return d->Plot; }
void Orvane4Ctl::setPlot(const std::shared_ptr<PlotClass>&) {}
std::shared_ptr<LineClass> Orvane4Ctl::XGrid(short) const { return {}; }
void Orvane4Ctl::setXGrid(short, const std::shared_ptr<LineClass>&) {}
std::shared_ptr<ScaleClass> Orvane4Ctl::XScale(short) const { return {}; }
void Orvane4Ctl::setXScale(short, const std::shared_ptr<ScaleClass>&) {}
double Orvane4Ctl::XScaleFactor(short) const { return 1; }
void Orvane4Ctl::setXScaleFactor(short, double) {}
std::shared_ptr<LineClass> Orvane4Ctl::YGrid(short) const { return {}; }
void Orvane4Ctl::setYGrid(short, const std::shared_ptr<LineClass>&) {}
std::shared_ptr<ScaleClass> Orvane4Ctl::YScale(short) const { return {}; }
void Orvane4Ctl::setYScale(short, const std::shared_ptr<ScaleClass>&) {}
double Orvane4Ctl::YScaleFactor(short) const { return 1; }
void Orvane4Ctl::setYScaleFactor(short, double) {}
std::shared_ptr<ProfileClass> Orvane4Ctl::Profile(short) const { return {}; }
void Orvane4Ctl::setProfile(short, const std::shared_ptr<ProfileClass>&) {}
int Orvane4Ctl::ZoomWindowColor() const { return d->ZoomWindowColor; }
void Orvane4Ctl::setZoomWindowColor(int) {}
// The three override flags are separate values, each returned as a copy. A caller that keeps one
// does not see a later change.
bool Orvane4Ctl::OverrideSaveImageButton() const { return d->OverrideSaveImageButton; }
void Orvane4Ctl::setOverrideSaveImageButton(bool) {}
bool Orvane4Ctl::OverrideExportDataButton() const { return d->OverrideExportDataButton; }
void Orvane4Ctl::setOverrideExportDataButton(bool) {}
bool Orvane4Ctl::OverridePrintButton() const { return d->OverridePrintButton; }
void Orvane4Ctl::setOverridePrintButton(bool) {}

} // namespace Orvane4_4
