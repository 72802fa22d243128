#pragma once
// The memo of a scale generation. Generating a scale measures and shapes every label
// and paints its picture, and the render road generates each scale several times per
// Refresh with the same inputs. A generation whose inputs equal those of the last one,
// on a picture that nobody touched since, takes back the record that generation left
// instead of running again; its picture already holds what it would paint. The
// visible strips composed from those pictures keep a memo of their composition too.

#include "platform/draw/Fonts.h"
#include "platform/draw/PictureBox.h"
#include "state/ScaleState.h"

#include <QLocale>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>


namespace Orvane4_4 {

struct ChartState;

// What a generation reads of its picture and leaves on it.
struct ScalePictureFacts {
    bool present = false;
    double width = 0, height = 0; // outer twips
    double shownFrom = 0, shownTo = 0, shownDown = 0; // ShownAcross: what the X renderer keeps its labels within
    double parentFrom = 0, parentTo = 0; // ShownAcross: the parent's edges, which the X renderer's label count reads
    short scaleMode = 0;
    double scaleLeft = 0, scaleTop = 0, scaleWidth = 0, scaleHeight = 0;
    short borderStyle = 0, appearance = 0;
    int backColor = 0;
    bool autoRedraw = false;
    qint64 backgroundPicture = 0; // cache key of the Picture property's image
    platform::FontSpec font;
    int foreColor = 0;
    double currentX = 0, currentY = 0;
    short drawStyle = 0, drawWidth = 0, fillStyle = 0;
    int fillColor = 0;
    int graphicsMode = 0;
    int selectedFont = 0;
    std::uint64_t changeCount = 0; // the surface's change count: equal means untouched pixels
};

// Everything a generation of one scale reads, and what it finds of its own leftovers:
// the ticks and label form of its record, and of its picture the side it sizes (an X
// picture's height, a Y picture's width), the pen's place, the font and its colour.
// A generation that wrote all of those before it read them compares without them
// (ScaleGeneration::readsLeftovers): what a drawing before left is no part of its key.
struct ScaleGenerationInputs {
    bool xAxis = false;
    ScaleState record; // the whole record on entry: ranges, settings, fonts, ticks, overhang
    QString decimalSeparator;
    double chartScaleWidth = 0; // the control's width: a Y label's share of it sets its form
    short majorTickLength = 0, minorTickLength = 0, tickLabelGap = 0;
    double twipsPerPixelX = 0, twipsPerPixelY = 0;
    double screenTwipsPerPixelX = 0;
    // The faces, palette and screens the labels were measured and drawn with
    // (platform::kept::epoch).
    std::uint64_t keptEpoch = 0;
    // The families the fonts named ask for now, substitutes included
    // (platform::substitutedFamilies): a substitution made since finds another face.
    QStringList faces;
    QLocale locale; // digit grouping, date names
    ScalePictureFacts picture;
};

// The widest label of a date scale's pattern over a year, which sets its overhang
// whatever its range: kept with what it was measured for (the pattern, the ticks font,
// the decimal separator, the locale and the faces in use, as one key), so that a
// generation over a new range measures it again only where one of those changed.
struct KeptYearLabel {
    QString key;
    QString widest;

    template <class Measure>
    const QString& get(const QString& forKey, Measure&& measure)
    {
        if (key.isNull() || key != forKey) {
            widest = measure();
            key = forKey;
        }
        return widest;
    }
};

// The flags a generation reads and leaves of the reports it makes: whether the scale
// interval and the date-time limit were reported, and for what.
struct ScaleReportFlags {
    bool intervalReported = false;
    double reportedInterval = 0;
    bool dateLimitReported = false;
    double dateLimitMin = 0, dateLimitMax = 0;
    bool operator==(const ScaleReportFlags& o) const; // the same bits
};

// The range a generation drew after its repair, which the range pass keeps as the
// record's (a drawing keeps the range it was given).
struct RepairedRange {
    double min = 0, max = 0, fullMin = 0, fullMax = 0;
};

// A stored generation: its inputs, its record and the picture's facts it left, whether
// it cleared its picture and made ticks, the report flags it found and left, the
// drawing it left where it is kept, whether it read its leftovers and its repaired range.
struct StoredGeneration {
    bool valid = false;
    ScaleGenerationInputs in;
    ScaleState out;
    ScalePictureFacts pictureOut;
    bool cleared = false, ticksMade = false;
    ScaleReportFlags flagsBefore, flagsAfter;
    platform::PictureBox::KeptDrawing drawing;
    bool readsLeftovers = true;
    RepairedRange repaired;
};

// Per scale: the last stored generation, a count of generations run, and the scale
// interval last reported as giving more ticks than the scale has pixels.
struct ScaleGeneration {
    bool valid = false;
    ScaleGenerationInputs in;
    ScaleState out;
    ScalePictureFacts pictureOut;
    std::uint64_t runs = 0; // generations that measured and painted
    bool cleared = false;      // the last generation cleared its picture before drawing
    bool clearPending = false; // a clear to clearColor waits for the next generation
    // The picture was cleared at the end of a redraw, holding that generation's drawing
    // or owing it (see OwesOnlyItsDrawing); its change count after that clear.
    bool blank = false;
    std::uint64_t blankChanges = 0;
    int clearColor = 0;
    double clearRatio = 1; // the device pixel ratio of the picture's last clear
    bool intervalReported = false;
    double reportedInterval = 0;
    // A drawing limited this date-time range to the drawable days and reported it: the
    // drawings after it, given the same range, draw the same without reporting it again.
    bool dateLimitReported = false;
    double dateLimitMin = 0, dateLimitMax = 0;
    bool reportWithheld = false; // the running generation left a report to a placed picture
    bool ticksMade = false;      // the last generation run (the stored one when valid) made ticks
    // The stored generation read (or passed on) a leftover of the drawing before it: its
    // key holds them all. Only one that wrote each of them first leaves them out.
    bool readsLeftovers = true;
    // The running generation wrote every leftover before it read any (set by the
    // drivers as they end: XScalePicture.cpp, YScalePicture.cpp).
    bool runWroteLeftovers = false;
    RepairedRange repaired; // of the stored generation
    KeptYearLabel yearLabel;     // of the last date pattern measured
    // The drawing of the stored generation, kept where the generation repeats the one
    // before it (a scale drawn over two ranges in turn); the report flags it found.
    platform::PictureBox::KeptDrawing drawing;
    ScaleReportFlags flagsBefore, flagsAfter;
    // The stored generation before the last one with other inputs: a generation with
    // its inputs shows its kept drawing again instead of running (ShowEarlierGeneration).
    StoredGeneration earlier;
};

using ScaleGenerationArray = std::array<ScaleGeneration, 10>;

// One block copy of a visible scale strip's composition, with what it reads of its
// picture: the picture's image, its change count and its colour beyond its edge.
struct StripCopyFacts {
    int x = 0, y = 0, cx = 0, cy = 0;
    const platform::PictureBox* source = nullptr;
    qint64 sourceKey = 0;
    std::uint64_t sourceChanges = 0;
    int sourceBackColor = 0;
    bool sourceAutoRedraw = false;
    bool operator==(const StripCopyFacts&) const = default;
};

// The last composition of a visible scale strip: its copies, the strip's size,
// colour and ratio, and the strip's image and change count it left.
struct StripComposition {
    bool valid = false;
    std::vector<StripCopyFacts> copies;
    QSize size;
    double ratio = 0;
    int color = 0;
    qint64 key = 0;
    std::uint64_t changes = 0;
    QRect shownAt; // the strip's place when last shown; empty while hidden
};

// What a Y scale's caption picture was last printed from, and what that printing left:
// the text, the font as asked for with the families it finds (substitutes included),
// the colours, the picture's inner size, place, drawing ratio and twips per pixel,
// kept::epoch, and the picture's image key and change count. Equal facts, the picture
// untouched since, mean printing it again gives the pixels it holds and shows.
struct CaptionDrawing {
    QString text;
    platform::FontSpec font;
    QStringList families;
    int fore = 0, back = 0, pictureBack = 0;
    QSize size;
    QRect place;
    double ratio = 0;
    double twipsX = 0, twipsY = 0;
    std::uint64_t epoch = 0;
    qint64 key = 0;
    std::uint64_t changes = 0;
    bool operator==(const CaptionDrawing&) const = default;
};

// Equal bits: NaN equals itself, and -0 differs from 0 (as it does in a label text).
inline bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// True when two records hold the same bits in every field (so -0 and 0 differ, as
// they do in label texts).
bool SameScaleState(const ScaleState& a, const ScaleState& b);

// The part of a picture across that its parent shows, in the picture's twips: from
// its left edge or the parent's, whichever lies further right, to its right edge or
// the parent's, whichever lies further left. The whole width for a picture without a
// parent or wholly inside it.
struct ShownSpan {
    double from = 0, to = 0;
    double down = 0; // how far down from its top the control shows the picture
    // The parent's edges across, in the picture's twips, beyond the picture's ends too
    // (unbounded without a parent): what a picture placed wider would show.
    double parentFrom = -std::numeric_limits<double>::infinity();
    double parentTo = std::numeric_limits<double>::infinity();
};
ShownSpan ShownAcross(const platform::PictureBox& pic);

ScaleGenerationInputs CaptureScaleInputs(const ChartState& s, bool xAxis, const ScaleState& r,
                                         const platform::PictureBox* pic);
ScalePictureFacts CapturePictureFacts(const platform::PictureBox* pic);

// The render driver's clear of scale picture i to the back colour. A picture in that
// colour already keeps its drawing until its next generation: one that finds its stored
// generation valid, and that generation cleared the picture before drawing, would paint
// the cleared picture exactly as it stands, so the clear is dropped; any other
// generation clears first. FinishScalePictureClears clears what no generation took.
void ClearScalePicture(ChartState& s, bool xAxis, short i, int color);
void FinishScalePictureClears(ChartState& s);

// Called by a generation before it decides: true when a waiting clear may be dropped
// (the stored generation stands and cleared its picture); otherwise the waiting clear
// is done now and the picture's facts in `in` are taken again.
bool SettlePendingClear(ScaleGeneration& g, platform::PictureBox* pic, bool reusable, ScaleGenerationInputs& in);

// True when the stored generation can stand for one with these inputs on a picture that
// lacks only its drawing: the inputs are equal but for the picture's change count, and
// the picture is as the clear at the end of the last redraw left it (no clear waits).
// Only the range pass (CalculateAbsXY) takes this road: it takes back the record and
// leaves the drawing out. Every other generation with these inputs finds the picture
// changed and draws in full, and only drawn pictures are composed into the strips (the
// grids generate every scale shown before that), so the drawing left out would be
// wiped or replaced unseen. This spares the scales beyond the chart's count, which the
// range pass generates after every change of the samples and each redraw clears.
bool OwesOnlyItsDrawing(const ScaleGeneration& g, const ScaleGenerationInputs& in);

// True when two generations' inputs are equal but for the ranges of their records and
// what a generation writes before it reads it (its ticks, label form, overhang and the
// leftovers on its picture): they measure the same labels alike.
bool SameButRanges(const ScaleGenerationInputs& a, const ScaleGenerationInputs& b);

// True when the stored generation can stand for one with these inputs: the inputs are
// equal (but for the leftovers a generation that wrote them first did not read) and the
// picture is exactly as that generation left it.
bool CanReuse(const ScaleGeneration& g, const ScaleGenerationInputs& in);

// Marks the running generation of X (xAxis) or Y scale i as one that wrote every
// leftover before it read it: called by a driver that ends with the ticks it made from
// the range, its label form chosen, its picture cleared and its fonts set whole, unless
// it kept its interval (a pan), which reads the drawing before it.
void WroteItsLeftovers(ChartState& s, bool xAxis, short i);

// The report flags the generation holds now, and sets them.
ScaleReportFlags ReportFlagsOf(const ScaleGeneration& g);
void SetReportFlags(ScaleGeneration& g, const ScaleReportFlags& f);

// Whether the earlier stored generation has these inputs: a generation repeating the
// one before the last (a scale drawn over two ranges in turn).
bool RepeatsEarlier(const ScaleGeneration& g, const ScaleGenerationInputs& in);

// What a generation that runs finds of the last stored one, before it runs.
struct StoredBefore {
    bool valid = false, cleared = false, ticksMade = false;
    ScaleReportFlags flags; // the flags the run finds
};
StoredBefore StoredBeforeRun(const ScaleGeneration& g);

// Stores a generation that ran as the last one; the last one before it (`before`),
// when its inputs differ, becomes the earlier one. Its drawing is kept where it
// repeats the earlier one.
void StoreGeneration(ScaleGeneration& g, const StoredBefore& before, ScaleGenerationInputs in, const ScaleState& out,
                     const RepairedRange& repaired, const platform::PictureBox* pic, bool keepDrawing);

// A generation with the inputs of the earlier stored one, which cleared its picture,
// and with the report flags that one found: its kept drawing is shown again in the
// picture (a drawing of the same inputs, begun with a clear, gives the same), its report
// flags are set, and it becomes the last stored generation, the last one the earlier;
// the generation takes back its record. False where it cannot be shown as it was left.
bool ShowEarlierGeneration(ScaleGeneration& g, platform::PictureBox* pic, const ScaleGenerationInputs& in);

} // namespace Orvane4_4
