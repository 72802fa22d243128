#pragma once
// The control's instance state: one plain struct that the procedures of every
// subsystem work on. The public Orvane4Ctl owns it and is the facade over it.

#include "state/ErrorLog.h"
#include "state/RangeInputs.h"
#include "state/SampleFacts.h"
#include "state/ScaleMemo.h"
#include "state/ScaleState.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QTableView;
class QTimer;

namespace platform {
class Container;
class PictureBox;
class Label;
class ScrollBar;
class Toolbar;
class CommonDialog;
}

namespace Orvane4_4 {

class CrossHairsClass;
class FontClass;
class LegendClass;
class LegendModel;
class LineClass;
class LogClass;
class Orvane4Ctl;
class PlotClass;
class PrintClass;
class ProfileClass;
class ScaleClass;
class ScrollbarClass;
class ToolbarClass;
class TrendClass;
class YStackClass;
struct ProfileDrawCache;

constexpr int kMaxScales = 10;
constexpr int kMaxStacks = 10;
constexpr int kMaxProfiles = 8000;

// The missing-sample marker: recognised only by exact equality.
constexpr double kNullValue = 1.79E+308;

template <class T>
using Ten = std::array<T, kMaxScales>;

struct AxisSettings {
    std::shared_ptr<LineClass> Grid;
    std::shared_ptr<ScaleClass> Scale;
};

struct ProfileSamples {
    std::vector<double> X;
    std::vector<double> Y;
    // Bumped by every write of samples (MarkSamplesChanged), so that the facts
    // below are found again.
    std::uint64_t Generation = 0;
    ArrayFacts XFacts, YFacts;
    // The Generation whose values a log axis cannot take a drawing pass has reported:
    // later passes draw the same samples without reporting them again.
    std::uint64_t LogValuesReported = ~std::uint64_t(0);
};

struct LegendDisplayItem {
    short ProfileIndex = 0;
    QString Label;
};

struct LegendDisplayScale {
    short Count = 0;
    std::vector<LegendDisplayItem> Item; // grows to at most kMaxProfiles entries
};

// The library-wide layout gap (twips), written by every build of a control.
extern short LayoutGap;

struct ChartState {
    Orvane4Ctl* ctl = nullptr;
    platform::Container* container = nullptr;
    std::unique_ptr<platform::Container> ownContainer;

    // Logging and identity
    ErrorLogState log; // LogFolder, StepText, ErrorMessage, ErrorMsgShown, m_LogFile
    QString ExtenderName;
    QString ParentFormName;

    // Member objects
    std::shared_ptr<TrendClass> m_Trend;
    std::shared_ptr<ToolbarClass> m_Toolbar;
    std::shared_ptr<ScrollbarClass> m_Scrollbars;
    std::shared_ptr<LegendClass> Legend;
    std::shared_ptr<CrossHairsClass> CrossHairs;
    std::shared_ptr<PrintClass> PrintSettings;
    std::shared_ptr<PlotClass> Plot;
    std::shared_ptr<FontClass> TitleFont;
    Ten<std::shared_ptr<YStackClass>> YStack;
    Ten<AxisSettings> XAxis;
    Ten<AxisSettings> YAxis;
    std::vector<std::shared_ptr<ProfileClass>> Profile;

    // Configuration values
    short NumProfiles = 0;
    short NumXScales = 0;
    short NumYScales = 0;
    short NumYStacks = 0;
    bool YStacking = false;
    QString Title;
    int BackColor = 0;
    // The colour the control's own surface was last repainted in whole for (none yet).
    std::optional<int> BackColorShown;
    int ZoomWindowColor = 0;
    bool OverrideSaveImageButton = false;
    bool OverrideExportDataButton = false;
    bool OverridePrintButton = false;
    Ten<double> XScaleFactor{};
    Ten<double> YScaleFactor{};

    // Data
    std::vector<ProfileSamples> m_ChartData;
    std::int32_t Row = 0;
    short Column = 0;
    double Data = 0;
    bool ChartDataLoaded = false;

    // Ranges per axis, in scaled units
    Ten<double> AbsMinX{}, AbsMaxX{}, AbsMinY{}, AbsMaxY{};
    Ten<double> MinX{}, MaxX{}, MinY{}, MaxY{};
    Ten<double> LogMinX{}, LogMaxX{}, LogMinY{}, LogMaxY{};
    Ten<double> XSpan{}, YSpan{};
    Ten<double> XGridFactor{}, YGridFactor{};
    Ten<bool> XLogScale{}, YLogScale{};
    Ten<short> XCoordDecimals{}, YCoordDecimals{};
    bool XZoomed = false;
    bool YZoomed = false;

    // Scale drawing state
    ScaleStateArray XScaleState{};
    ScaleStateArray YScaleState{};
    // The last generation of each scale picture, kept to skip a repeat (state/ScaleMemo.h).
    ScaleGenerationArray XScaleGeneration{};
    ScaleGenerationArray YScaleGeneration{};
    // Set while a scale is generated on a picture not yet placed for the range: by the
    // range pass and by the layout's first generation of each X scale, each raising it
    // for its call and giving back the value it found (QScopedValueRollback). A scale interval
    // that gives more ticks than such a picture has pixels is not reported from it, and
    // the generation is not stored, so that the generation on the placed picture runs
    // and reports it with the scale's own pixels.
    bool ScalePictureUnplaced = false;
    StripComposition XStripComposition;
    StripComposition YStripComposition;
    Ten<std::optional<CaptionDrawing>> YCaptionDrawn{};
    QString DecimalSeparator;
    short MaxXLabelOverhang = 0;

    // Layout and pixel metrics
    double TwipsPerPixelX = 15;
    double TwipsPerPixelY = 15;
    short MajorTickLength = 0;
    short MinorTickLength = 0;
    short TickLabelGap = 0;
    short XScaleGap = 0;
    short YScaleGap = 0;
    short YStackGap = 0;
    double ChartScaleWidth = 0;
    double ChartScaleHeight = 0;
    double PlotWidth = 0;
    Ten<double> PlotHeight{};
    double PlotTop = 0;
    double PlotLeft = 0;
    short PlotBorderWidth = 0;
    Ten<bool> StackVisible{};
    // With stacking, the stack of each Y scale; a scale past the stacks' total belongs
    // to the first stack not in use, which is never shown (StackVisible false).
    Ten<short> StackOfYScale{};
    Ten<short> FirstYScaleOfStack{};
    short FirstVisibleStack = 0;
    short LastVisibleStack = 0;

    // Redraw road and pending work
    bool ChartInitialised = false;
    bool RescaleNeeded = false;
    bool ScaleFactorChanged = false;
    bool RedrawPending = false;
    bool ToolbarActionPending = false;
    bool CrosshairsOnPending = false;
    bool CrosshairsOffPending = false;
    bool ZoomCrosshairsOffPending = false;
    bool ZoomOutAllPending = false;
    bool ZoomOutAllCrosshairsOffPending = false;
    bool ScrollbarChangePending = false;
    // The paint handler's pending work is queued to run after the control's paint.
    bool PaintWorkQueued = false;
    bool TrendModeActive = false;
    bool PlotScrolled = false;
    bool CapturingImage = false;
    bool UpdatingScrollbars = false;
    // The count of changes to what the range pass reads, shared with the chart's setting
    // objects (state/RangeInputs.h), and the count the shown ranges were made at, which
    // the range pass that made them records (none before the first). A Redraw keeps the shown
    // ranges and with them this record; Refresh asks for new ranges when the count has
    // moved on from it.
    std::shared_ptr<RangeInputCount> RangeInputs = std::make_shared<RangeInputCount>();
    std::optional<std::uint64_t> RangesMadeAt;

    // Modes and mouse state
    bool CrosshairsMode = false;
    bool ZoomMode = false;
    bool PanMode = false;
    double ZoomStartX = 0, ZoomStartY = 0;
    bool ZoomStarted = false;
    // The far corner of the zoom band shown now, drawn since the press (ZoomBandShown).
    double ZoomBandX = 0, ZoomBandY = 0;
    bool ZoomBandShown = false;
    double LastCrosshairsMoveTime = 0;
    bool CrossHairsLeaveRaised = false;
    double PanAnchorX = 0, PanAnchorY = 0;
    double PanDeltaX = 0, PanDeltaY = 0;
    bool PlotPanDrag = false, XScaleDrag = false, YScaleDrag = false;
    // The debug log has been opened (or failed to open) in the current plot drag.
    bool DebugLogTouched = false;
    short DragIndex = 0;
    float MouseXPos = 0, MouseYPos = 0;
    bool HitOutside = false;
    short HitXScaleIndex = 0, HitIndex = 0;

    // Interaction procedures running now: a host handler that calls one of them
    // again is refused (the nested call is reported and ignored).
    bool ZoomOutAllRunning = false;
    bool ZoomApplyRunning = false;
    // The wait between the Print button and printing (owned by the control, so a
    // control destroyed during it prints nothing), and the prints it started.
    QTimer* PrintWait = nullptr;
    unsigned PrintRunCount = 0;

    // Crosshair state
    short NumYCoordTexts = 0;
    double CrosshairsX = 0, CrosshairsY = 0;
    short CrosshairsStack = 0;
    double CrosshairsDataX = 0, CrosshairsDataY = 0;
    Ten<double> CrosshairsXValues{};
    // Whether CrosshairsDataX/Y hold a position the crosshair display computed
    // (0 is a valid position and cannot mean "none").
    bool CrosshairsDataKnown = false;
    // The value under the horizontal crosshair on the first Y scale of the
    // crosshair's own stack (log10 on a log scale); equals CrosshairsDataY unstacked.
    double CrosshairsStackDataY = 0;
    // A placement by SetCrosshairsPosition while crosshair mode waits for the chart's
    // first layout (CrosshairsOnPending): its values and 1-based scale numbers, made
    // once the mode has started there.
    struct PendingCrosshairsPosition {
        double x = 0, y = 0;
        short xScale = 1, yScale = 1;
    };
    std::optional<PendingCrosshairsPosition> CrosshairsPositionPending;

    // Legend state
    Ten<LegendDisplayScale> LegendDisplay;
    // The last sample picture of each profile row (by 0-based profile), kept so that a
    // redraw that draws the same sample hands the grid the same image again.
    std::vector<QImage> LegendSamples;
    std::int32_t LegendTopRow = 0;
    // While the legend is filled: its scrolling then is the fill's, not the user's.
    bool LegendFilling = false;
    // The RenderCount when the legend was last filled: a render in crosshair mode whose
    // crosshair display filled it (with the values at the crosshair) leaves it so.
    unsigned LegendFilledAtRender = 0;
    // The legend's column widths in pixels as layout gave them, before they give way
    // to the grid's frame and vertical scroll bar.
    std::array<int, 5> LegendColumnWidths{};
    short LegendButton = 0, LegendProfile = 0, LegendYScaleLabel = 0;

    // Child windows (owned by the control widget through Qt parenthood)
    platform::PictureBox* TitleLabel = nullptr;
    Ten<platform::PictureBox*> GraphPicture{};
    platform::PictureBox* GraphPictureVisible = nullptr;
    platform::PictureBox* GraphGapPB = nullptr;
    Ten<platform::PictureBox*> picXScale{};
    Ten<platform::PictureBox*> picYScale{};
    Ten<platform::PictureBox*> picYLabel{};
    platform::PictureBox* picXScalesVisible = nullptr;
    platform::PictureBox* picYScalesVisible = nullptr;
    Ten<platform::PictureBox*> XCoordPB{};
    Ten<platform::Label*> XCoordText{};
    platform::PictureBox* YCoordsPB = nullptr;
    Ten<platform::Label*> YCoordText{};
    QTableView* LegendGrid = nullptr;
    LegendModel* LegendRows = nullptr; // the grid's model, its child
    platform::PictureBox* LegendPB = nullptr;
    platform::Label* LegendLabel = nullptr;
    platform::Label* ScaleLabel = nullptr;
    platform::Toolbar* PicToolbar = nullptr;
    platform::ScrollBar* HScroll1 = nullptr;
    Ten<platform::ScrollBar*> VScroll1{};
    platform::PictureBox* picCaptureImage = nullptr;
    platform::PictureBox* picCaptureOneControl = nullptr;
    platform::CommonDialog* dlgCommonDialog = nullptr;
    platform::PictureBox* ZoomInImage = nullptr;
    platform::PictureBox* ZoomInImageBlackBG = nullptr;
    platform::PictureBox* PanImage = nullptr;
    // The picture the plot's custom pointer shows (null: none), kept so that the
    // pointer can be drawn again when the screen's ratio changes.
    const platform::PictureBox* ShownPointer = nullptr;

    // Handles of the control's own window and device context (stable per instance).
    int ownWindowHandle = 0;
    int ownDeviceContext = 0;

    // Passes run so far (layouts and full renders), for diagnostics and tests.
    unsigned LayoutPassCount = 0;
    unsigned RenderCount = 0;
    // Drawing at the control's present size found a surface without the buffers it
    // asked for, and that was reported (ReportShortBuffers); a new size clears it.
    bool ShortBuffersReported = false;

    // Buffers and marker stamps the profile drawing reuses between renders.
    std::shared_ptr<ProfileDrawCache> ProfileCache;

    // Convenience
    void notify(const QString& propertyName);
};

// True while a design environment edits the control (its container's user mode is
// off); a container that cannot answer counts as run time.
bool DesignTime(const ChartState& s);

// Every writer of a profile's samples calls this once it has written them: the facts
// of the samples are found again, and the next Refresh makes new ranges.
inline void MarkSamplesChanged(ChartState& s, ProfileSamples& d)
{
    ++d.Generation;
    s.RangeInputs->bump();
}

} // namespace Orvane4_4
