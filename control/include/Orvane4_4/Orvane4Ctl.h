#pragma once
// The chart control.

#include "platform/Variant.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <span>

namespace platform {
class Container;
class PropertyBag;
}

namespace Orvane4_4 {

class CrossHairsClass;
class FontClass;
class LegendClass;
class LineClass;
class LogClass;
class PlotClass;
class PrintClass;
class ProfileClass;
class ScaleClass;
class ScrollbarClass;
class ToolbarClass;
class TrendClass;
class YStackClass;

struct ChartState;

// Numbers of profiles, scales and stacks count from 1. A setter here or in a setting
// class that checks its value names the bounds at its declaration; a value outside
// them is refused and reported, and the old value stays. How the control reports, the
// unit of dates, the date patterns and the form of colours: the README's host section.
class Orvane4Ctl : public QWidget {
    Q_OBJECT
    // The saved settings as one text (the property bag's text form), so that a
    // form designer stores them with the form and a generated form restores them.
    Q_PROPERTY(QString PropertyBag READ PropertyBag WRITE setPropertyBag DESIGNABLE true)
public:
    // Creates a new control with its default settings. The container, when given,
    // names the instance and its form and receives property-changed notifications;
    // by default the names come from objectName() of the control and its window,
    // read when the control is created.
    explicit Orvane4Ctl(QWidget* parent = nullptr, platform::Container* container = nullptr);
    // Creates a control restored from a saved property bag instead of given the
    // defaults; the bag's reading problems and refused values are reported.
    explicit Orvane4Ctl(const platform::PropertyBag& bag, QWidget* parent = nullptr, platform::Container* container = nullptr);
    ~Orvane4Ctl() override;

    // ---- methods ----
    // Draws what changed. Where anything the ranges are made of changed since the
    // shown ranges were made, it shows every scale whole and ends the user's
    // crosshair, zoom and pan modes; so does every Refresh while Trend.Enable is on.
    // Otherwise the shown ranges (a user's zoom) and the mode stay.
    void Refresh();
    // Draws with the shown ranges as they stand and keeps every mode: the way to draw
    // new data (a trend append among them) while a user works in a mode.
    void Redraw();
    void ClearChartData();
    void SetNULLData();
    // Only in crosshair mode (SetCrosshairs(true)); elsewhere it does nothing. A scale
    // index outside 1 to NumXScales or NumYScales is reported and taken as 1.
    void SetCrosshairsPosition(double XCrossCoordinate, double YCrossCoordinate, short XScaleIndex, short YScaleIndex);
    void SetZoom(bool ButtonSelected);
    void SetPan(bool ButtonSelected);
    // Only in zoom mode (SetZoom(true) first); elsewhere refused. Each window, in values
    // of the scale it names, is cut to that scale's whole range (AbsMinXValue to
    // AbsMaxXValue); one that lies outside it or has no width is refused.
    void SetZoomWindow(double newXMin, double newXMax, short XScaleIndex, double newYMin, double newYMax, short YScaleIndex);
    void SaveChartDataToFile(const QString& PathAndFilename, const QString& strDelimiter = QStringLiteral("\t"), bool bVisibleProfilesOnly = false);
    void SaveChartDataToClipboard(const QString& strDelimiter = QStringLiteral("\t"), bool bVisibleProfilesOnly = false);
    void PrintChart();
    void SaveChartImageToBitmap(const QString& PathAndFilename);
    void SaveChartImageToMetafile(const QString& PathAndFilename);
    void ShowAboutBox();
    // Opens the property pages on this control (modal to parent, or to the
    // control's window); true when OK or Apply changed the control. Never throws.
    bool ShowPropertyPages(QWidget* parent = nullptr);

    // ---- property bag ----
    // Writes every persisted setting that differs from its default.
    void WriteProperties(platform::PropertyBag& bag);
    // Restores the settings as a form loader does after construction. Every member
    // setting object (profiles, scales, grids, stacks, toolbar, legend, crosshairs,
    // plot, log, trend, ...) is replaced by a new one: objects a host obtained before
    // are no longer the control's, and changing them changes nothing here. Sample
    // data are cleared and scale factors reset to 1.
    void ReadProperties(const platform::PropertyBag& bag);
    // The settings WriteProperties saves, as the bag's text form.
    QString PropertyBag() const;
    // Restores from a bag's text form as ReadProperties does; lines that cannot be
    // read are reported and their settings keep their defaults. At design time the
    // chart is drawn again at once.
    void setPropertyBag(const QString& text);
    void SetZoomOutAll();
    void SetCrosshairs(bool ButtonSelected);

    // ---- setting objects ----
    std::shared_ptr<TrendClass> Trend() const;
    void setTrend(const std::shared_ptr<TrendClass>& value);
    std::shared_ptr<LogClass> LogFile() const;
    void setLogFile(const std::shared_ptr<LogClass>& value);
    QString Title() const;
    void setTitle(const QString& value);
    std::shared_ptr<FontClass> TitleFont() const;
    void setTitleFont(const std::shared_ptr<FontClass>& value);

    // ---- counts ----
    // NumProfiles: 1 to 8000 (1 at first). NumXScales and NumYScales: 1 to NumProfiles,
    // at most 10 (1 at first); fewer profiles than scales lower them to the profile
    // count. NumYStacks: 1 to NumYScales (1 at first).
    short NumProfiles() const;
    void setNumProfiles(short value);
    short NumXScales() const;
    void setNumXScales(short value);
    short NumYScales() const;
    void setNumYScales(short value);
    short NumYStacks() const;
    void setNumYStacks(short value);

    std::shared_ptr<ToolbarClass> Toolbar() const;
    void setToolbar(const std::shared_ptr<ToolbarClass>& value);
    std::shared_ptr<LegendClass> Legend() const;
    void setLegend(const std::shared_ptr<LegendClass>& value);
    std::shared_ptr<CrossHairsClass> CrossHairs() const;
    void setCrossHairs(const std::shared_ptr<CrossHairsClass>& value);
    std::shared_ptr<PrintClass> PrintSettings() const;
    void setPrintSettings(const std::shared_ptr<PrintClass>& value);
    bool YStacking() const;
    void setYStacking(bool value);
    // Stacks 1 to 10, whatever NumYStacks; another number is refused and gives an empty
    // pointer (so do XScale, YScale, XGrid and YGrid outside 1 to 10, and Profile outside
    // 1 to NumProfiles).
    std::shared_ptr<YStackClass> YStack(short YStackNumber) const;
    void setYStack(short YStackNumber, const std::shared_ptr<YStackClass>& value);
    std::shared_ptr<ScrollbarClass> Scrollbars() const;
    void setScrollbars(const std::shared_ptr<ScrollbarClass>& value);
    int BackColor() const;
    void setBackColor(int value);
    std::shared_ptr<PlotClass> Plot() const;
    void setPlot(const std::shared_ptr<PlotClass>& value);

    // ---- sample data ----
    // Arrays cross as VariantArrays with real lower bounds (rows 1..n, columns 1..2p).
    platform::Variant ChartData() const;
    void setChartData(const platform::Variant& value);
    // Fast path for hosts with large data: a row-major block of rows x columns doubles,
    // laid out as ChartData (column 2p-1 holds X and column 2p holds Y of profile p).
    void setChartData(const double* values, int rows, int columns);
    platform::Variant ProfileData(short profileIndex) const;
    void setProfileData(short profileIndex, const platform::Variant& value);
    // Fast path: n rows of (X, Y) pairs, row-major.
    void setProfileData(short profileIndex, const double* values, int rows);
    platform::Variant ProfileXData(short profileIndex) const;
    void setProfileXData(short profileIndex, const platform::Variant& value);
    platform::Variant ProfileYData(short profileIndex) const;
    void setProfileYData(short profileIndex, const platform::Variant& value);
    // Fast read path for hosts with large data: a profile's samples as the stored
    // doubles (no scale factor, NULL samples as the NULL value), read as the Variant
    // getters read them. The views point into the control's store and stay valid
    // until its samples or counts next change; a refused index or a failure is
    // logged as by the Variant getters and gives an empty view.
    std::span<const double> ProfileXDataView(short profileIndex) const;
    std::span<const double> ProfileYDataView(short profileIndex) const;
    // Copies into a host buffer: ProfileData writes rows of (X, Y) pairs, row-major,
    // as its fast setter takes them; ProfileXData and ProfileYData one double per
    // sample. At most `rows` samples are written; the answer is the profile's sample
    // count (call with rows 0 to size a buffer), or -1 when nothing could be read.
    int ProfileData(short profileIndex, double* values, int rows) const;
    int ProfileXData(short profileIndex, double* values, int rows) const;
    int ProfileYData(short profileIndex, double* values, int rows) const;
    int Row() const;
    void setRow(int value);
    short Column() const;
    void setColumn(short value);
    double Data() const;
    void setData(double value);

    // ---- axes and profiles ----
    std::shared_ptr<LineClass> XGrid(short XAxisNumber) const;
    void setXGrid(short XAxisNumber, const std::shared_ptr<LineClass>& value);
    std::shared_ptr<ScaleClass> XScale(short XAxisNumber) const;
    void setXScale(short XAxisNumber, const std::shared_ptr<ScaleClass>& value);
    double XScaleFactor(short XAxisNumber) const;
    void setXScaleFactor(short XAxisNumber, double value);
    std::shared_ptr<LineClass> YGrid(short YAxisNumber) const;
    void setYGrid(short YAxisNumber, const std::shared_ptr<LineClass>& value);
    std::shared_ptr<ScaleClass> YScale(short YAxisNumber) const;
    void setYScale(short YAxisNumber, const std::shared_ptr<ScaleClass>& value);
    double YScaleFactor(short YAxisNumber) const;
    void setYScaleFactor(short YAxisNumber, double value);
    std::shared_ptr<ProfileClass> Profile(short ProfileNumber) const;
    void setProfile(short ProfileNumber, const std::shared_ptr<ProfileClass>& value);

    // ---- read-back values (their setters only report that they are read-only) ----
    QString XCoordinate(short XAxisNumber, bool bFormatted = true) const;
    void setXCoordinate(short XAxisNumber, bool bFormatted, const QString& value);
    QString YCoordinate(short YAxisNumber, bool bFormatted = true) const;
    void setYCoordinate(short YAxisNumber, bool bFormatted, const QString& value);
    QString ProfileYCoordinate(short ProfileNumber, double XAxisValue) const;
    void setProfileYCoordinate(short ProfileNumber, double XAxisValue, const QString& value);
    double MinXValue(short XAxisNumber) const;
    void setMinXValue(short XAxisNumber, double value);
    double MaxXValue(short XAxisNumber) const;
    void setMaxXValue(short XAxisNumber, double value);
    double MinYValue(short YAxisNumber) const;
    void setMinYValue(short YAxisNumber, double value);
    double MaxYValue(short YAxisNumber) const;
    void setMaxYValue(short YAxisNumber, double value);
    double AbsMinXValue(short XAxisNumber) const;
    void setAbsMinXValue(short XAxisNumber, double value);
    double AbsMaxXValue(short XAxisNumber) const;
    void setAbsMaxXValue(short XAxisNumber, double value);
    double AbsMinYValue(short YAxisNumber) const;
    void setAbsMinYValue(short YAxisNumber, double value);
    double AbsMaxYValue(short YAxisNumber) const;
    void setAbsMaxYValue(short YAxisNumber, double value);

    // ---- plain switches ----
    int ZoomWindowColor() const;
    void setZoomWindowColor(int value);
    bool OverrideSaveImageButton() const;
    void setOverrideSaveImageButton(bool value);
    bool OverrideExportDataButton() const;
    void setOverrideExportDataButton(bool value);
    bool OverridePrintButton() const;
    void setOverridePrintButton(bool value);

    // ---- handles and picture ----
    int hwnd() const;
    int hdc() const;
    // The chart as captured now.
    QImage Image();

    struct Internal;

signals:
    void CrossHairsSelected();
    void CrossHairsNotSelected();
    void CrossHairsMove();
    void CrossHairsLeave();
    void ZoomInSelected();
    void ZoomInComplete();
    void ZoomOutSelected();
    void ZoomOutComplete();
    void ZoomOutAllSelected();
    void ZoomOutAllComplete();
    void XScroll();
    void YScroll(short Index);
    void Resize();
    void LegendClick(short Button, short Profile, short YScaleLabel);
    void LegendDoubleClick(short Profile, short YScaleLabel);
    void LegendMouseDown(short Button, short Profile, short YScaleLabel);
    void LegendMouseUp(short Button, short Profile, short YScaleLabel);
    void LegendMouseMove(short Button, short Profile, short YScaleLabel);
    void Click(float xPos, float yPos);
    void DoubleClick(float xPos, float yPos);
    void PlotClick(short Index, float xPos, float yPos);
    void PlotDoubleClick(short Index, float xPos, float yPos);
    void PlotMouseDown(short Button, short Index, float xPos, float yPos);
    void PlotMouseUp(short Button, short Index, float xPos, float yPos);
    void PlotMouseMove(short Button, short Index, float xPos, float yPos);
    void YScaleClick(short Index, float xPos, float yPos);
    void YScaleDoubleClick(short Index, float xPos, float yPos);
    void YScaleMouseDown(short Button, short Index, float xPos, float yPos);
    void YScaleMouseUp(short Button, short Index, float xPos, float yPos);
    void YScaleMouseMove(short Button, short Index, float xPos, float yPos);
    void XScaleClick(short Index, float xPos, float yPos);
    void XScaleDoubleClick(short Index, float xPos, float yPos);
    void XScaleMouseDown(short Button, short Index, float xPos, float yPos);
    void XScaleMouseUp(short Button, short Index, float xPos, float yPos);
    void XScaleMouseMove(short Button, short Index, float xPos, float yPos);
    void PrintButtonSelected();
    void SaveImageButtonSelected();
    void ExportDataButtonSelected();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // At design time the context menu offers the property pages.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend struct Internal;
    std::unique_ptr<ChartState> d;
};

} // namespace Orvane4_4
