// Configuration properties: setting objects (handed out shared, assigned by copy),
// plain values and the scale factors.
//
// A setter of an object-valued property never keeps the object it is given: it reads
// the values it copies from that object and writes them into the control's own
// object through the own object's checking setters, so their checks and messages
// apply and every reference a host obtained from a getter stays live. No setter
// draws; the values take effect at the next Refresh or Redraw.
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/ErrorLog.h"
#include "state/StepTrap.h"
#include "interact/ToolbarState.h"
#include "platform/RuntimeError.h"

#include <cmath>

namespace Orvane4_4 {
namespace {

const QString kIndexOutOfBounds = QStringLiteral("Array index out of bounds");

bool isAxisIndex(short n) { return n >= 1 && n <= kMaxScales; }
bool isStackIndex(short n) { return n >= 1 && n <= kMaxStacks; }

// Keeps the message as the last composed one and reports it under the procedure.
void reject(ChartState& s, const QString& procedure, const QString& message)
{
    s.log.ErrorMessage = message;
    LogErrorMessage(s.log, procedure, message);
}

QString indexedOutOfBounds(short n)
{
    return QStringLiteral("Array index (") + QString::number(n) + QStringLiteral(") out of bounds");
}

// An empty reference carries no values to copy: writing zeros in their place would
// silently wipe the control's settings, so the assignment is refused and reported.
template <class T>
bool refuseEmpty(ChartState& s, const std::shared_ptr<T>& given, const QString& property)
{
    if (given)
        return false;
    reject(s, QStringLiteral("Let ") + property,
           QStringLiteral("Invalid input for ") + property + QStringLiteral(".  An object is required."));
    return true;
}

// One write into the control's own object. The own setters report their own
// rejections; a failure raised further on (by a handler of the own object's events)
// skips this write only, and the copy goes on with the next one.
template <class F>
void write(F&& f)
{
    Steps::quietly(std::forward<F>(f));
}

struct FontValues {
    QString name;
    float size = 0;
    int color = 0;
    bool italic = false;
    bool bold = false;
    bool strikethru = false;
    bool underline = false;

    static FontValues of(const FontClass& f)
    {
        return {f.Name(), f.Size(), f.Color(), f.Italic(), f.Bold(), f.Strikethru(), f.Underline()};
    }

    // The order of the scale fonts.
    void writeScaleOrder(FontClass& f) const
    {
        write([&] { f.setName(name); });
        write([&] { f.setSize(size); });
        write([&] { f.setColor(color); });
        write([&] { f.setItalic(italic); });
        write([&] { f.setBold(bold); });
        write([&] { f.setStrikethru(strikethru); });
        write([&] { f.setUnderline(underline); });
    }

    // The order of the title font.
    void writeTitleOrder(FontClass& f) const
    {
        write([&] { f.setBold(bold); });
        write([&] { f.setColor(color); });
        write([&] { f.setItalic(italic); });
        write([&] { f.setName(name); });
        write([&] { f.setSize(size); });
        write([&] { f.setStrikethru(strikethru); });
        write([&] { f.setUnderline(underline); });
    }
};

// Reads a font of the given scale just before it is written into the own font. A
// scale never holds an empty font, but should one be missing on either side the
// own font simply keeps its values.
void copyScaleFont(const std::shared_ptr<FontClass>& from, const std::shared_ptr<FontClass>& into)
{
    if (!from || !into)
        return;
    FontValues::of(*from).writeScaleOrder(*into);
}

struct LineValues {
    int option = 0;
    int color = 0;
    int style = 0;
    int width = 0;

    static LineValues of(const LineClass& l) { return {l.LineOption(), l.LineColor(), l.LineStyle(), l.LineWidth()}; }

    void writeTo(LineClass& l) const
    {
        write([&] { l.setLineOption(option); });
        write([&] { l.setLineColor(color); });
        write([&] { l.setLineStyle(style); });
        write([&] { l.setLineWidth(width); });
    }
};

// Copies a scale. The own Min and Max are written only when the copy leaves the own
// scale in manual mode, after the mode itself; a maximum below the minimum is
// reported and raised to the minimum.
void copyScale(ChartState& s, ScaleClass& own, const ScaleClass& given, bool withVertical, const QString& procedure)
{
    const bool visible = given.Visible();
    const QString label = given.Label();
    const QString labelVertical = given.LabelVertical();
    const int formatStyle = given.FormatStyle();
    const QString dateTimeFormat = given.DateTimeFormat();
    const QString numericFormat = given.NumericFormat();
    const double tickLabelSpacing = given.TickLabelSpacing();
    const int scaleType = given.ScaleType();
    const int scaleMode = given.ScaleMode();
    const double min = given.Min();
    const double max = given.Max();
    const std::shared_ptr<FontClass> givenLabelFont = given.LabelFont();
    const bool haveLabelFont = bool(givenLabelFont);
    const FontValues labelFont = haveLabelFont ? FontValues::of(*givenLabelFont) : FontValues{};

    write([&] { own.setVisible(visible); });
    write([&] { own.setLabel(label); });
    if (withVertical)
        write([&] { own.setLabelVertical(labelVertical); });
    if (haveLabelFont && own.LabelFont())
        labelFont.writeScaleOrder(*own.LabelFont());
    copyScaleFont(given.TicksFont(), own.TicksFont());
    if (withVertical)
        copyScaleFont(given.LabelVerticalFont(), own.LabelVerticalFont());
    write([&] { own.setFormatStyle(formatStyle); });
    write([&] { own.setDateTimeFormat(dateTimeFormat); });
    write([&] { own.setNumericFormat(numericFormat); });
    write([&] { own.setTickLabelSpacing(tickLabelSpacing); });
    write([&] { own.setScaleType(scaleType); });
    write([&] { own.setScaleMode(scaleMode); });

    if (own.ScaleMode() == smManual) {
        write([&] { own.setMin(min); });
        write([&] { own.setMax(max); });
        if (own.Max() < own.Min()) {
            reject(s, procedure, QStringLiteral("Maximum is less than minimum; setting maximum value to the minimum value."));
            write([&] { own.setMax(own.Min()); });
        }
    }
}

enum class Axis { X, Y };

QString axisName(Axis a) { return a == Axis::X ? QStringLiteral("X") : QStringLiteral("Y"); }

std::shared_ptr<ScaleClass> getScale(ChartState& s, Axis a, short n)
{
    if (!isAxisIndex(n)) {
        reject(s, QStringLiteral("Get ") + axisName(a) + QStringLiteral("Scale"), kIndexOutOfBounds);
        return {};
    }
    return (a == Axis::X ? s.XAxis : s.YAxis)[std::size_t(n - 1)].Scale;
}

void setScale(ChartState& s, Axis a, short n, const std::shared_ptr<ScaleClass>& value)
{
    const QString property = axisName(a) + QStringLiteral("Scale");
    const QString procedure = QStringLiteral("Let ") + property;
    if (!isAxisIndex(n)) {
        reject(s, procedure, kIndexOutOfBounds);
        return;
    }
    if (refuseEmpty(s, value, property))
        return;
    const auto& own = (a == Axis::X ? s.XAxis : s.YAxis)[std::size_t(n - 1)].Scale;
    if (own)
        copyScale(s, *own, *value, a == Axis::Y, procedure);
    s.notify(property);
}

std::shared_ptr<LineClass> getGrid(ChartState& s, Axis a, short n)
{
    if (!isAxisIndex(n)) {
        reject(s, QStringLiteral("Get ") + axisName(a) + QStringLiteral("Grid"), kIndexOutOfBounds);
        return {};
    }
    return (a == Axis::X ? s.XAxis : s.YAxis)[std::size_t(n - 1)].Grid;
}

void setGrid(ChartState& s, Axis a, short n, const std::shared_ptr<LineClass>& value)
{
    const QString property = axisName(a) + QStringLiteral("Grid");
    if (!isAxisIndex(n)) {
        reject(s, QStringLiteral("Let ") + property, kIndexOutOfBounds);
        return;
    }
    if (refuseEmpty(s, value, property))
        return;
    const LineValues values = LineValues::of(*value);
    if (const auto& own = (a == Axis::X ? s.XAxis : s.YAxis)[std::size_t(n - 1)].Grid)
        values.writeTo(*own);
    s.notify(property);
}

double getScaleFactor(ChartState& s, Axis a, short n)
{
    if (!isAxisIndex(n)) {
        reject(s, QStringLiteral("Get ") + axisName(a) + QStringLiteral("ScaleFactor"), indexedOutOfBounds(n));
        return 0;
    }
    return (a == Axis::X ? s.XScaleFactor : s.YScaleFactor)[std::size_t(n - 1)];
}

// Changes an axis's display multiplier. The displayed window is rescaled with it, so
// the axis goes on showing the same raw values; the absolute ranges are recomputed
// at the next redraw.
void setScaleFactor(ChartState& s, Axis a, short n, double f)
{
    const QString property = axisName(a) + QStringLiteral("ScaleFactor");
    const QString procedure = QStringLiteral("Let ") + property;
    if (!isAxisIndex(n)) {
        reject(s, procedure, indexedOutOfBounds(n));
        return;
    }
    if (f == 0) {
        reject(s, procedure, property + QStringLiteral(" for axis ") + QString::number(n) + QStringLiteral(" cannot be zero."));
        return;
    }
    // A factor that is not a number or infinite would turn the displayed window and
    // every value shown or exported into NaN or infinity, beyond repair by later
    // factors.
    if (!std::isfinite(f)) {
        reject(s, procedure, property + QStringLiteral(" for axis ") + QString::number(n) + QStringLiteral(" must be a finite number."));
        return;
    }
    const std::size_t i = std::size_t(n - 1);
    auto& factor = (a == Axis::X ? s.XScaleFactor : s.YScaleFactor)[i];
    auto& minimum = (a == Axis::X ? s.MinX : s.MinY)[i];
    auto& maximum = (a == Axis::X ? s.MaxX : s.MaxY)[i];
    const double old = factor;
    minimum = minimum / old * f;
    maximum = maximum / old * f;
    // The record's range, which the next drawing is made from, follows the shown one.
    ScaleState& record = (a == Axis::X ? s.XScaleState : s.YScaleState)[i];
    record.Min = record.Min / old * f;
    record.Max = record.Max / old * f;
    s.ScaleFactorChanged = true;
    s.RescaleNeeded = true;
    if (!SameBits(old, f))
        s.RangeInputs->bump();
    if (s.CrosshairsMode && i == 0) {
        double& data = a == Axis::X ? s.CrosshairsDataX : s.CrosshairsDataY;
        data = data / old * f;
    }
    factor = f;
    s.notify(property);
}

bool isProfileIndex(const ChartState& s, short n)
{
    return n >= 1 && n <= s.NumProfiles && std::size_t(n) <= s.Profile.size();
}

} // namespace

// ---- setting objects without an index ----

std::shared_ptr<TrendClass> Orvane4Ctl::Trend() const { return d->m_Trend; }

void Orvane4Ctl::setTrend(const std::shared_ptr<TrendClass>& value)
{
    ChartState& s = *d;
    if (refuseEmpty(s, value, QStringLiteral("Trend")))
        return;
    // Only the display length: trend mode is switched on the control's own object.
    const double displayLength = value->DisplayLength();
    write([&] { s.m_Trend->setDisplayLength(displayLength); });
    s.notify(QStringLiteral("Trend"));
}

std::shared_ptr<LogClass> Orvane4Ctl::LogFile() const { return d->log.m_LogFile; }

void Orvane4Ctl::setLogFile(const std::shared_ptr<LogClass>& value)
{
    ChartState& s = *d;
    if (refuseEmpty(s, value, QStringLiteral("LogFile")))
        return;
    const QString instName = value->CTRLInstName();
    const QString formName = value->FormName();
    const bool enable = value->Enable();
    const bool displayErrorMsg = value->DisplayErrorMsg();
    LogClass& own = *s.log.m_LogFile;
    write([&] { own.setCTRLInstName(instName); });
    write([&] { own.setFormName(formName); });
    write([&] { own.setEnable(enable); });
    write([&] { own.setDisplayErrorMsg(displayErrorMsg); });
    s.notify(QStringLiteral("LogFile"));
}

QString Orvane4Ctl::Title() const { return d->Title; }

void Orvane4Ctl::setTitle(const QString& value)
{
    d->Title = value;
    d->notify(QStringLiteral("Title"));
}

std::shared_ptr<FontClass> Orvane4Ctl::TitleFont() const { return d->TitleFont; }

void Orvane4Ctl::setTitleFont(const std::shared_ptr<FontClass>& value)
{
    ChartState& s = *d;
    if (refuseEmpty(s, value, QStringLiteral("TitleFont")))
        return;
    FontValues::of(*value).writeTitleOrder(*s.TitleFont);
    s.notify(QStringLiteral("TitleFont"));
}

std::shared_ptr<ToolbarClass> Orvane4Ctl::Toolbar() const { return d->m_Toolbar; }

void Orvane4Ctl::setToolbar(const std::shared_ptr<ToolbarClass>& value)
{
    ChartState& s = *d;
    if (refuseEmpty(s, value, QStringLiteral("Toolbar")))
        return;
    // The visibility switches only: tool tips, export options and pressed states stay
    // the control's own, and the given Buttons object is never taken over.
    const bool visible = value->Visible();
    const std::shared_ptr<ToolbarButtonClass> givenButtons = value->Buttons();
    const bool haveButtons = bool(givenButtons);
    struct {
        bool crosshairs = false, zoom = false, pan = false, saveImage = false, exportData = false, print = false;
    } b;
    if (haveButtons) {
        b.crosshairs = givenButtons->CrosshairsVisible();
        b.zoom = givenButtons->ZoomVisible();
        b.pan = givenButtons->PanVisible();
        b.saveImage = givenButtons->SaveImageVisible();
        b.exportData = givenButtons->ExportDataVisible();
        b.print = givenButtons->PrintVisible();
    }

    write([&] { s.m_Toolbar->setVisible(visible); });
    // Each write raises the button settings' change event, which the control applies
    // to the built-in toolbar at once.
    if (const std::shared_ptr<ToolbarButtonClass> own = s.m_Toolbar->Buttons(); own && haveButtons) {
        write([&] { own->setCrosshairsVisible(b.crosshairs); });
        write([&] { own->setZoomVisible(b.zoom); });
        write([&] { own->setPanVisible(b.pan); });
        write([&] { own->setSaveImageVisible(b.saveImage); });
        write([&] { own->setExportDataVisible(b.exportData); });
        write([&] { own->setPrintVisible(b.print); });
    }
    s.notify(QStringLiteral("Toolbar"));
    write([&] { ApplyToolbarButtonSettings(s); });
}

std::shared_ptr<LegendClass> Orvane4Ctl::Legend() const { return d->Legend; }

void Orvane4Ctl::setLegend(const std::shared_ptr<LegendClass>& value)
{
    ChartState& s = *d;
    if (refuseEmpty(s, value, QStringLiteral("Legend")))
        return;
    const bool visible = value->Visible();
    const bool borderVisible = value->BorderVisible();
    const bool yScaleVisible = value->YScaleVisible();
    LegendClass& own = *s.Legend;
    write([&] { own.setVisible(visible); });
    write([&] { own.setBorderVisible(borderVisible); });
    write([&] { own.setYScaleVisible(yScaleVisible); });
    s.notify(QStringLiteral("Legend"));
}

std::shared_ptr<CrossHairsClass> Orvane4Ctl::CrossHairs() const { return d->CrossHairs; }

void Orvane4Ctl::setCrossHairs(const std::shared_ptr<CrossHairsClass>& value)
{
    ChartState& s = *d;
    if (refuseEmpty(s, value, QStringLiteral("CrossHairs")))
        return;
    const int color = value->Color();
    const int width = value->Width();
    const bool horizontal = value->HorizontalVisible();
    const bool vertical = value->VerticalVisible();
    const int coordsBackcolor = value->CoordsBackcolor();
    const bool coordsVisible = value->CoordsVisible();
    const bool yCoordInLegend = value->YCoordInLegend();
    CrossHairsClass& own = *s.CrossHairs;
    write([&] { own.setColor(color); });
    write([&] { own.setWidth(width); });
    write([&] { own.setHorizontalVisible(horizontal); });
    write([&] { own.setVerticalVisible(vertical); });
    write([&] { own.setCoordsBackcolor(coordsBackcolor); });
    write([&] { own.setCoordsVisible(coordsVisible); });
    write([&] { own.setYCoordInLegend(yCoordInLegend); });
    s.notify(QStringLiteral("CrossHairs"));
}

std::shared_ptr<PrintClass> Orvane4Ctl::PrintSettings() const { return d->PrintSettings; }

void Orvane4Ctl::setPrintSettings(const std::shared_ptr<PrintClass>& value)
{
    ChartState& s = *d;
    if (refuseEmpty(s, value, QStringLiteral("PrintSettings")))
        return;
    const double bottom = value->BottomMargin();
    const double left = value->LeftMargin();
    const double right = value->RightMargin();
    const double top = value->TopMargin();
    const int orientation = value->Orientation();
    const bool showDialog = value->ShowDialog();
    PrintClass& own = *s.PrintSettings;
    write([&] { own.setBottomMargin(bottom); });
    write([&] { own.setLeftMargin(left); });
    write([&] { own.setRightMargin(right); });
    write([&] { own.setTopMargin(top); });
    write([&] { own.setOrientation(orientation); });
    write([&] { own.setShowDialog(showDialog); });
    s.notify(QStringLiteral("PrintSettings"));
}

std::shared_ptr<ScrollbarClass> Orvane4Ctl::Scrollbars() const { return d->m_Scrollbars; }

void Orvane4Ctl::setScrollbars(const std::shared_ptr<ScrollbarClass>& value)
{
    ChartState& s = *d;
    if (refuseEmpty(s, value, QStringLiteral("Scrollbars")))
        return;
    // Each write raises the scroll-bar settings' change event, which marks the change
    // as pending for the next repaint.
    const bool horizontal = value->HorizontalVisible();
    const bool vertical = value->VerticalVisible();
    write([&] { s.m_Scrollbars->setHorizontalVisible(horizontal); });
    write([&] { s.m_Scrollbars->setVerticalVisible(vertical); });
    s.notify(QStringLiteral("Scrollbars"));
}

std::shared_ptr<PlotClass> Orvane4Ctl::Plot() const { return d->Plot; }

void Orvane4Ctl::setPlot(const std::shared_ptr<PlotClass>& value)
{
    ChartState& s = *d;
    if (refuseEmpty(s, value, QStringLiteral("Plot")))
        return;
    // The border's values go into the own border object; the given one is not held.
    const int backColor = value->BackColor();
    const std::shared_ptr<LineClass> givenBorder = value->Border();
    write([&] { s.Plot->setBackColor(backColor); });
    if (givenBorder) {
        const LineValues border = LineValues::of(*givenBorder);
        if (const std::shared_ptr<LineClass> own = s.Plot->Border())
            border.writeTo(*own);
    }
    s.notify(QStringLiteral("Plot"));
}

// ---- plain values ----

bool Orvane4Ctl::YStacking() const { return d->YStacking; }

void Orvane4Ctl::setYStacking(bool value)
{
    d->YStacking = value;
    d->notify(QStringLiteral("YStacking"));
}

int Orvane4Ctl::BackColor() const { return d->BackColor; }

void Orvane4Ctl::setBackColor(int value)
{
    d->BackColor = value;
    d->notify(QStringLiteral("BackColor"));
}

int Orvane4Ctl::ZoomWindowColor() const { return d->ZoomWindowColor; }

void Orvane4Ctl::setZoomWindowColor(int value)
{
    d->ZoomWindowColor = value;
    d->notify(QStringLiteral("ZoomWindowColor"));
}

bool Orvane4Ctl::OverrideSaveImageButton() const { return d->OverrideSaveImageButton; }

void Orvane4Ctl::setOverrideSaveImageButton(bool value)
{
    d->OverrideSaveImageButton = value;
    d->notify(QStringLiteral("OverrideSaveImageButton"));
}

bool Orvane4Ctl::OverrideExportDataButton() const { return d->OverrideExportDataButton; }

void Orvane4Ctl::setOverrideExportDataButton(bool value)
{
    d->OverrideExportDataButton = value;
    d->notify(QStringLiteral("OverrideExportDataButton"));
}

bool Orvane4Ctl::OverridePrintButton() const { return d->OverridePrintButton; }

void Orvane4Ctl::setOverridePrintButton(bool value)
{
    d->OverridePrintButton = value;
    d->notify(QStringLiteral("OverridePrintButton"));
}

// ---- indexed setting objects ----

std::shared_ptr<YStackClass> Orvane4Ctl::YStack(short YStackNumber) const
{
    if (!isStackIndex(YStackNumber)) {
        reject(*d, QStringLiteral("Get YStack"), kIndexOutOfBounds);
        return {};
    }
    return d->YStack[std::size_t(YStackNumber - 1)];
}

void Orvane4Ctl::setYStack(short YStackNumber, const std::shared_ptr<YStackClass>& value)
{
    ChartState& s = *d;
    if (!isStackIndex(YStackNumber)) {
        reject(s, QStringLiteral("Let YStack"), kIndexOutOfBounds);
        return;
    }
    if (refuseEmpty(s, value, QStringLiteral("YStack")))
        return;
    // Each value is read just before it is written; the own stack checks the height
    // share and the number of Y scales against the chart's count.
    YStackClass& own = *s.YStack[std::size_t(YStackNumber - 1)];
    write([&] { own.setVisible(value->Visible()); });
    write([&] { own.setHeightPercentage(value->HeightPercentage()); });
    write([&] { own.setNumYScales(value->NumYScales()); });
    s.notify(QStringLiteral("YStack"));
}

std::shared_ptr<LineClass> Orvane4Ctl::XGrid(short XAxisNumber) const { return getGrid(*d, Axis::X, XAxisNumber); }
void Orvane4Ctl::setXGrid(short XAxisNumber, const std::shared_ptr<LineClass>& value) { setGrid(*d, Axis::X, XAxisNumber, value); }
std::shared_ptr<LineClass> Orvane4Ctl::YGrid(short YAxisNumber) const { return getGrid(*d, Axis::Y, YAxisNumber); }
void Orvane4Ctl::setYGrid(short YAxisNumber, const std::shared_ptr<LineClass>& value) { setGrid(*d, Axis::Y, YAxisNumber, value); }

std::shared_ptr<ScaleClass> Orvane4Ctl::XScale(short XAxisNumber) const { return getScale(*d, Axis::X, XAxisNumber); }
void Orvane4Ctl::setXScale(short XAxisNumber, const std::shared_ptr<ScaleClass>& value) { setScale(*d, Axis::X, XAxisNumber, value); }
std::shared_ptr<ScaleClass> Orvane4Ctl::YScale(short YAxisNumber) const { return getScale(*d, Axis::Y, YAxisNumber); }
void Orvane4Ctl::setYScale(short YAxisNumber, const std::shared_ptr<ScaleClass>& value) { setScale(*d, Axis::Y, YAxisNumber, value); }

double Orvane4Ctl::XScaleFactor(short XAxisNumber) const { return getScaleFactor(*d, Axis::X, XAxisNumber); }
void Orvane4Ctl::setXScaleFactor(short XAxisNumber, double value) { setScaleFactor(*d, Axis::X, XAxisNumber, value); }
double Orvane4Ctl::YScaleFactor(short YAxisNumber) const { return getScaleFactor(*d, Axis::Y, YAxisNumber); }
void Orvane4Ctl::setYScaleFactor(short YAxisNumber, double value) { setScaleFactor(*d, Axis::Y, YAxisNumber, value); }

std::shared_ptr<ProfileClass> Orvane4Ctl::Profile(short ProfileNumber) const
{
    if (!isProfileIndex(*d, ProfileNumber)) {
        reject(*d, QStringLiteral("Get Profile"), kIndexOutOfBounds);
        return {};
    }
    return d->Profile[std::size_t(ProfileNumber - 1)];
}

void Orvane4Ctl::setProfile(short ProfileNumber, const std::shared_ptr<ProfileClass>& value)
{
    ChartState& s = *d;
    if (!isProfileIndex(s, ProfileNumber)) {
        reject(s, QStringLiteral("Let Profile"), kIndexOutOfBounds);
        return;
    }
    if (refuseEmpty(s, value, QStringLiteral("Profile")))
        return;
    const ProfileClass& given = *value;
    const bool visible = given.Visible();
    const short yScale = given.YScale();
    const short xScale = given.XScale();
    const QString label = given.Label();
    const int numSamples = given.NumSamples();
    const int lineOption = given.LineOption();
    const int lineColor = given.LineColor();
    const int lineStyle = given.LineStyle();
    const int lineWidth = given.LineWidth();
    const int markerOption = given.MarkerOption();
    const int markerFillcolor = given.MarkerFillcolor();
    const int markerBordercolor = given.MarkerBordercolor();
    const int markerStyle = given.MarkerStyle();
    const short markerSize = given.MarkerSize();

    // The scale numbers go through the profile's checks against the chart's counts; a
    // changed sample count reaches the data store when the profile's arrays are next
    // sized.
    ProfileClass& own = *s.Profile[std::size_t(ProfileNumber - 1)];
    write([&] { own.setVisible(visible); });
    write([&] { own.setYScale(yScale); });
    write([&] { own.setXScale(xScale); });
    write([&] { own.setLabel(label); });
    write([&] { own.setNumSamples(numSamples); });
    write([&] { own.setLineOption(lineOption); });
    write([&] { own.setLineColor(lineColor); });
    write([&] { own.setLineStyle(lineStyle); });
    write([&] { own.setLineWidth(lineWidth); });
    write([&] { own.setMarkerOption(markerOption); });
    write([&] { own.setMarkerFillcolor(markerFillcolor); });
    write([&] { own.setMarkerBordercolor(markerBordercolor); });
    write([&] { own.setMarkerStyle(markerStyle); });
    write([&] { own.setMarkerSize(markerSize); });
    s.notify(QStringLiteral("Profile"));
}

} // namespace Orvane4_4
