#include "state/ScaleMemo.h"

#include "state/ChartState.h"
#include "platform/KeptCache.h"
#include "platform/Screen.h"
#include "platform/draw/PictureBox.h"

#include <algorithm>
#include <limits>


namespace Orvane4_4 {
namespace {

bool same(double a, double b)
{
    return SameBits(a, b);
}

bool same(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool sameTicks(const ScaleTicks& a, const ScaleTicks& b)
{
    return same(a.FirstTick, b.FirstTick) && same(a.LastTick, b.LastTick) && same(a.Min, b.Min) && same(a.Max, b.Max)
        && a.NumTicks == b.NumTicks && same(a.Interval, b.Interval) && same(a.TickSpacing, b.TickSpacing)
        && same(a.FirstTickPos, b.FirstTickPos) && same(a.TickEndPos, b.TickEndPos) && same(a.FirstDecade, b.FirstDecade)
        && same(a.LastDecade, b.LastDecade) && same(a.LogMin, b.LogMin) && same(a.LogMax, b.LogMax)
        && same(a.DecadeStep, b.DecadeStep) && a.CalendarMonths == b.CalendarMonths
        && same(a.ClockMs, b.ClockMs);
}

bool sameFont(const platform::FontSpec& a, const platform::FontSpec& b)
{
    return a.name == b.name && same(a.size, b.size) && a.bold == b.bold && a.italic == b.italic
        && a.underline == b.underline && a.strikethru == b.strikethru;
}

// What of a picture's facts a comparison takes: all, or all but what a generation on
// the X (Y) axis writes before it reads it (the leftovers of the drawing before).
enum class Facts { All, ButLeftoversX, ButLeftoversY };

// The facts of a picture, all but its change count (and the leftovers `which` leaves out).
bool sameState(const ScalePictureFacts& a, const ScalePictureFacts& b, Facts which = Facts::All)
{
    const bool leftovers = which == Facts::All;
    // An X generation sizes its picture's height, a Y one its width.
    const bool height = which != Facts::ButLeftoversX;
    const bool width = which != Facts::ButLeftoversY;
    return a.present == b.present && (!width || (same(a.width, b.width) && same(a.scaleWidth, b.scaleWidth)))
        && (!height || (same(a.height, b.height) && same(a.scaleHeight, b.scaleHeight)))
        && same(a.shownFrom, b.shownFrom) && same(a.shownTo, b.shownTo) && same(a.shownDown, b.shownDown)
        && same(a.parentFrom, b.parentFrom) && same(a.parentTo, b.parentTo) && a.scaleMode == b.scaleMode
        && same(a.scaleLeft, b.scaleLeft) && same(a.scaleTop, b.scaleTop) && a.borderStyle == b.borderStyle
        && a.appearance == b.appearance && a.backColor == b.backColor && a.autoRedraw == b.autoRedraw
        && a.backgroundPicture == b.backgroundPicture
        && (!leftovers
            || (sameFont(a.font, b.font) && a.foreColor == b.foreColor && same(a.currentX, b.currentX)
                && same(a.currentY, b.currentY)))
        && a.drawStyle == b.drawStyle && a.drawWidth == b.drawWidth && a.fillStyle == b.fillStyle
        && a.fillColor == b.fillColor && a.graphicsMode == b.graphicsMode && a.selectedFont == b.selectedFont;
}

// Every field of the record but the ticks and the label form, which a generation writes.
bool sameSettingsAndRanges(const ScaleState& a, const ScaleState& b)
{
    return a.Visible == b.Visible && a.LogScale == b.LogScale && a.DateTimeScale == b.DateTimeScale
        && a.DateTimeFormat == b.DateTimeFormat && a.NumericFormat == b.NumericFormat && a.KeepInterval == b.KeepInterval
        && same(a.TickLabelSpacing, b.TickLabelSpacing) && same(a.ScaleInterval, b.ScaleInterval)
        && same(a.ScaleWidthHeight, b.ScaleWidthHeight) && same(a.FullMax, b.FullMax) && same(a.Max, b.Max)
        && same(a.Min, b.Min) && same(a.FullMin, b.FullMin) && a.ShowTickMarks == b.ShowTickMarks
        && a.TicksFontName == b.TicksFontName && same(a.TicksFontSize, b.TicksFontSize)
        && a.TicksFontItalic == b.TicksFontItalic && a.TicksFontBold == b.TicksFontBold
        && a.TicksFontStrikethru == b.TicksFontStrikethru && a.TicksFontUnderline == b.TicksFontUnderline
        && a.Label == b.Label && a.LabelFontName == b.LabelFontName && same(a.LabelFontSize, b.LabelFontSize)
        && a.LabelFontItalic == b.LabelFontItalic && a.LabelFontBold == b.LabelFontBold
        && a.LabelFontStrikethru == b.LabelFontStrikethru && a.LabelFontUnderline == b.LabelFontUnderline
        && a.LabelFontColor == b.LabelFontColor && a.TicksFontColor == b.TicksFontColor
        && a.LabelOverhang == b.LabelOverhang;
}

// Everything a generation reads but its record: the screen, the faces, the locale and
// the picture's facts (`facts` says which of those the comparison takes).
bool sameBesideTheRecord(const ScaleGenerationInputs& a, const ScaleGenerationInputs& b, Facts facts)
{
    return a.decimalSeparator == b.decimalSeparator && same(a.chartScaleWidth, b.chartScaleWidth)
        && a.majorTickLength == b.majorTickLength && a.minorTickLength == b.minorTickLength
        && a.tickLabelGap == b.tickLabelGap && same(a.twipsPerPixelX, b.twipsPerPixelX)
        && same(a.twipsPerPixelY, b.twipsPerPixelY) && same(a.screenTwipsPerPixelX, b.screenTwipsPerPixelX)
        && a.keptEpoch == b.keptEpoch && a.faces == b.faces && a.locale == b.locale
        && sameState(a.picture, b.picture, facts);
}

// The key of a stored generation (its inputs `stored`, and whether it read its
// leftovers) against the inputs of one about to run: equal in what the stored one read.
// The label overhang an X generation finds is read (it sets the band the ticks fill),
// so it stays in the key, as does everything else.
bool sameInputs(const ScaleGenerationInputs& stored, bool readsLeftovers, const ScaleGenerationInputs& b)
{
    const ScaleGenerationInputs& a = stored;
    const bool all = readsLeftovers || a.xAxis != b.xAxis;
    const Facts facts = all ? Facts::All : a.xAxis ? Facts::ButLeftoversX : Facts::ButLeftoversY;
    return a.xAxis == b.xAxis
        && (all ? SameScaleState(a.record, b.record) : sameSettingsAndRanges(a.record, b.record))
        && sameBesideTheRecord(a, b, facts);
}

// Every field of the record but the ranges, the ticks, the label form and the overhang.
bool sameSettings(const ScaleState& a, const ScaleState& b)
{
    ScaleState x = a;
    x.Min = b.Min;
    x.Max = b.Max;
    x.FullMin = b.FullMin;
    x.FullMax = b.FullMax;
    x.LabelOverhang = b.LabelOverhang;
    return sameSettingsAndRanges(x, b);
}

} // namespace

// Every field of ScaleState is compared here; a field added to the record must be
// added below.
static_assert(sizeof(ScaleState) == 360, "a field was added to ScaleState: compare it in SameScaleState");

bool SameScaleState(const ScaleState& a, const ScaleState& b)
{
    return sameSettingsAndRanges(a, b) && a.ExponentLabels == b.ExponentLabels && sameTicks(a.Ticks, b.Ticks);
}

ShownSpan ShownAcross(const platform::PictureBox& pic)
{
    ShownSpan span{0, pic.ScaleWidth(), std::numeric_limits<double>::infinity()};
    const QWidget* parent = pic.parentWidget();
    if (!parent)
        return span;
    // The picture's scale runs in twips from its top-left corner (a scale picture's).
    const double tppx = platform::twipsPerPixelX();
    span.parentFrom = -pic.Left();
    span.parentTo = parent->width() * tppx - pic.Left();
    span.from = std::max(span.from, span.parentFrom);
    span.to = std::min(span.to, span.parentTo);
    span.down = parent->height() * platform::twipsPerPixelY() - pic.Top();
    return span;
}

ScalePictureFacts CapturePictureFacts(const platform::PictureBox* pic)
{
    ScalePictureFacts f;
    if (!pic)
        return f;
    f.present = true;
    f.width = pic->Width();
    f.height = pic->Height();
    const ShownSpan shown = ShownAcross(*pic);
    f.shownFrom = shown.from;
    f.shownTo = shown.to;
    f.shownDown = shown.down;
    f.parentFrom = shown.parentFrom;
    f.parentTo = shown.parentTo;
    f.scaleMode = pic->ScaleMode();
    f.scaleLeft = pic->ScaleLeft();
    f.scaleTop = pic->ScaleTop();
    f.scaleWidth = pic->ScaleWidth();
    f.scaleHeight = pic->ScaleHeight();
    f.borderStyle = pic->BorderStyle();
    f.appearance = pic->Appearance();
    f.backColor = pic->BackColor();
    f.autoRedraw = pic->AutoRedraw();
    f.backgroundPicture = pic->Picture().cacheKey();
    f.font = pic->fontSpec();
    f.foreColor = pic->ForeColor();
    f.currentX = pic->CurrentX();
    f.currentY = pic->CurrentY();
    f.drawStyle = pic->DrawStyle();
    f.drawWidth = pic->DrawWidth();
    f.fillStyle = pic->FillStyle();
    f.fillColor = pic->FillColor();
    f.graphicsMode = pic->GraphicsMode();
    f.selectedFont = pic->selectedFontHandle();
    f.changeCount = pic->changeCount();
    return f;
}

ScaleGenerationInputs CaptureScaleInputs(const ChartState& s, bool xAxis, const ScaleState& r,
                                         const platform::PictureBox* pic)
{
    ScaleGenerationInputs in;
    in.xAxis = xAxis;
    in.record = r;
    in.decimalSeparator = s.DecimalSeparator;
    in.chartScaleWidth = s.ChartScaleWidth;
    in.majorTickLength = s.MajorTickLength;
    in.minorTickLength = s.MinorTickLength;
    in.tickLabelGap = s.TickLabelGap;
    in.twipsPerPixelX = s.TwipsPerPixelX;
    in.twipsPerPixelY = s.TwipsPerPixelY;
    in.screenTwipsPerPixelX = platform::twipsPerPixelX();
    in.keptEpoch = platform::kept::epoch();
    in.picture = CapturePictureFacts(pic);
    // The three names are mostly one or two: each distinct one is looked up once.
    const QStringList ticks = platform::substitutedFamilies(r.TicksFontName);
    const QStringList label = r.LabelFontName == r.TicksFontName ? ticks : platform::substitutedFamilies(r.LabelFontName);
    const QString& last = in.picture.font.name;
    in.faces = ticks + label
        + (last == r.LabelFontName ? label : last == r.TicksFontName ? ticks : platform::substitutedFamilies(last));
    return in;
}

bool SameButRanges(const ScaleGenerationInputs& a, const ScaleGenerationInputs& b)
{
    const Facts facts = a.xAxis ? Facts::ButLeftoversX : Facts::ButLeftoversY;
    return a.xAxis == b.xAxis && sameSettings(a.record, b.record) && sameBesideTheRecord(a, b, facts);
}

bool CanReuse(const ScaleGeneration& g, const ScaleGenerationInputs& in)
{
    return g.valid && sameInputs(g.in, g.readsLeftovers, in) && sameState(g.pictureOut, in.picture)
        && g.pictureOut.changeCount == in.picture.changeCount;
}

bool ScaleReportFlags::operator==(const ScaleReportFlags& o) const
{
    return intervalReported == o.intervalReported && SameBits(reportedInterval, o.reportedInterval)
        && dateLimitReported == o.dateLimitReported && SameBits(dateLimitMin, o.dateLimitMin)
        && SameBits(dateLimitMax, o.dateLimitMax);
}

ScaleReportFlags ReportFlagsOf(const ScaleGeneration& g)
{
    return {g.intervalReported, g.reportedInterval, g.dateLimitReported, g.dateLimitMin, g.dateLimitMax};
}

void SetReportFlags(ScaleGeneration& g, const ScaleReportFlags& f)
{
    g.intervalReported = f.intervalReported;
    g.reportedInterval = f.reportedInterval;
    g.dateLimitReported = f.dateLimitReported;
    g.dateLimitMin = f.dateLimitMin;
    g.dateLimitMax = f.dateLimitMax;
}

bool RepeatsEarlier(const ScaleGeneration& g, const ScaleGenerationInputs& in)
{
    return g.earlier.valid && sameInputs(g.earlier.in, g.earlier.readsLeftovers, in);
}

StoredBefore StoredBeforeRun(const ScaleGeneration& g)
{
    return {g.valid, g.cleared, g.ticksMade, ReportFlagsOf(g)};
}

void StoreGeneration(ScaleGeneration& g, const StoredBefore& before, ScaleGenerationInputs in, const ScaleState& out,
                     const RepairedRange& repaired, const platform::PictureBox* pic, bool keepDrawing)
{
    if (before.valid && !sameInputs(g.in, g.readsLeftovers, in))
        g.earlier = {true,          std::move(g.in), g.out,         g.pictureOut,         before.cleared,
                     before.ticksMade, g.flagsBefore, g.flagsAfter, std::move(g.drawing), g.readsLeftovers,
                     g.repaired};
    g.readsLeftovers = !g.runWroteLeftovers;
    g.repaired = repaired;
    g.in = std::move(in);
    g.out = out;
    g.pictureOut = CapturePictureFacts(pic);
    g.flagsBefore = before.flags;
    g.flagsAfter = ReportFlagsOf(g);
    g.drawing = keepDrawing && pic ? pic->keptDrawing() : platform::PictureBox::KeptDrawing{};
    g.valid = true;
}

bool ShowEarlierGeneration(ScaleGeneration& g, platform::PictureBox* pic, const ScaleGenerationInputs& in)
{
    StoredGeneration& e = g.earlier;
    if (!e.valid || !e.cleared || !pic || e.drawing.layer.isNull() || g.clearPending || !(ReportFlagsOf(g) == e.flagsBefore)
        || !sameInputs(e.in, e.readsLeftovers, in))
        return false;
    if (!pic->showKeptDrawing(e.drawing))
        return false;
    pic->setCurrentX(e.pictureOut.currentX);
    pic->setCurrentY(e.pictureOut.currentY);
    const ScalePictureFacts now = CapturePictureFacts(pic);
    if (!sameState(now, e.pictureOut)) {
        // The picture shows the drawing but not as the generation left it: the
        // generation runs, and clears it first, as that one did.
        e.valid = false;
        return false;
    }
    StoredGeneration shown = std::move(e);
    e = {g.valid,       std::move(g.in), g.out,         g.pictureOut,         g.cleared,        g.ticksMade,
         g.flagsBefore, g.flagsAfter,    std::move(g.drawing), g.readsLeftovers, g.repaired};
    g.valid = true;
    g.readsLeftovers = shown.readsLeftovers;
    g.repaired = shown.repaired;
    g.in = std::move(shown.in);
    g.out = shown.out;
    g.pictureOut = now;
    g.cleared = shown.cleared;
    g.ticksMade = shown.ticksMade;
    g.flagsBefore = shown.flagsBefore;
    g.flagsAfter = shown.flagsAfter;
    SetReportFlags(g, shown.flagsAfter);
    g.drawing = std::move(shown.drawing);
    g.blank = false;
    g.reportWithheld = false;
    return true;
}

bool OwesOnlyItsDrawing(const ScaleGeneration& g, const ScaleGenerationInputs& in)
{
    return g.valid && g.blank && !g.clearPending && in.picture.changeCount == g.blankChanges
        && sameInputs(g.in, g.readsLeftovers, in) && sameState(g.pictureOut, in.picture);
}

namespace {

ScaleGeneration& generationOf(ChartState& s, bool xAxis, short i)
{
    return (xAxis ? s.XScaleGeneration : s.YScaleGeneration).at(std::size_t(i));
}

platform::PictureBox* pictureOf(ChartState& s, bool xAxis, short i)
{
    return (xAxis ? s.picXScale : s.picYScale).at(std::size_t(i));
}

// Whether the device pixel ratio the picture draws at changed since its last clear
// (the capture draws at ratio 1 between drawings at the screen's ratio): its drawing
// is then of the old ratio and is cleared at once, so that its next generation runs.
bool ratioChanged(ScaleGeneration& g, const platform::PictureBox& pic)
{
    const double wanted = pic.drawingRatio();
    if (wanted == g.clearRatio)
        return false;
    g.clearRatio = wanted;
    return true;
}

void clearNow(ScaleGeneration& g, platform::PictureBox* pic)
{
    g.clearPending = false;
    if (pic)
        pic->setBackColor(g.clearColor); // setting the back colour clears
}

} // namespace

void WroteItsLeftovers(ChartState& s, bool xAxis, short i)
{
    generationOf(s, xAxis, i).runWroteLeftovers = true;
}

void ClearScalePicture(ChartState& s, bool xAxis, short i, int color)
{
    platform::PictureBox* pic = pictureOf(s, xAxis, i);
    ScaleGeneration& g = generationOf(s, xAxis, i);
    g.clearColor = color;
    const bool newRatio = pic && ratioChanged(g, *pic);
    if (pic && pic->BackColor() == color && pic->AutoRedraw() && !newRatio)
        g.clearPending = true;
    else
        clearNow(g, pic);
}

void FinishScalePictureClears(ChartState& s)
{
    for (const bool xAxis : {true, false})
        for (short i = 0; i < kMaxScales; ++i) {
            ScaleGeneration& g = generationOf(s, xAxis, i);
            if (!g.clearPending)
                continue;
            platform::PictureBox* pic = pictureOf(s, xAxis, i);
            // The picture holds the stored generation's drawing, or owes it.
            const std::uint64_t changes = pic ? pic->changeCount() : 0;
            const bool stood = g.valid && pic
                && (changes == g.pictureOut.changeCount || (g.blank && changes == g.blankChanges));
            clearNow(g, pic);
            g.blank = stood;
            g.blankChanges = pic ? pic->changeCount() : 0;
        }
}

bool SettlePendingClear(ScaleGeneration& g, platform::PictureBox* pic, bool reusable, ScaleGenerationInputs& in)
{
    if (!g.clearPending)
        return true;
    if (reusable && g.cleared) {
        g.clearPending = false;
        return true;
    }
    clearNow(g, pic);
    in.picture = CapturePictureFacts(pic);
    return false;
}

} // namespace Orvane4_4
