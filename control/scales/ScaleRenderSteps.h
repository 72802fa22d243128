#pragma once
// What the X and the Y scale renderers (XScalePicture.cpp, YScalePicture.cpp) share.
// The renderers draw one hidden scale picture each. Every statement that can fail
// runs on its own in Steps::quietly: a failure is passed over and the values it
// was to compute keep what they held, so one bad label or an overflowing position
// never leaves a scale half drawn without the rest of it. The renderers report
// nothing, to the error log or in a box: a scale whose labels cannot all be made is
// still the best picture of it there is, and a report at every redraw would bury
// the failures of the procedures around them (the range pass, the layout), which
// are reported.

#include "platform/RuntimeError.h"
#include "scales/LabelLayout.h"
#include "scales/ScalePictures.h"
#include "state/ScaleState.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Orvane4_4 {
namespace scalerender {

// A condition that cannot be evaluated counts as holding.
template <class F>
bool holds(F&& f)
{
    try {
        return f();
    } catch (...) {
        return true;
    }
}

double finite(double v);
// Division as the runtime does it: 11 for x / 0, 6 for 0 / 0 or an overflow.
double divide(double a, double b);
double log10Of(double v);
double pow10(double e);
bool validIndex(short index);

// Lines of a caption: a carriage return ends a line (a line feed right after it
// belongs to the break), a lone line feed stays in its line, and a caption that
// ends with a break has an empty last line. An empty caption is one empty line.
QStringList captionLines(const QString& label);

// The minor step below the first labelled decade (k = 0 only) and the one above tick k.
MinorStep stepBelowFirstDecade(const ScaleTicks& tk);
MinorStep stepAboveTick(const ScaleTicks& tk, int k);

// Takes a freshly generated tick block. Its positions in the picture are not known
// yet, so the record keeps the ones of the last complete render until the renderer
// has placed the new ticks.
void storeTicks(ScaleTicks& record, const ScaleTicks& made);

// Which scale a render draws, for its one report.
struct ScaleOf {
    ChartState& s;
    bool xAxis;
    short index;
};

// Overrides the generated interval with the scale's own, when it has one.
void applyLinearScaleInterval(const ScaleOf& of, ScaleState& r, double pixels);

// On a log scale the scale interval counts decades.
void applyLogScaleInterval(const ScaleOf& of, ScaleState& r, double pixels);

void setPictureFont(platform::PictureBox& pic, int color, bool bold, bool italic, const QString& name, float size,
                    bool strikethru, bool underline);

// What a scale's kind decides in a render, on either axis: how its ticks are made,
// how far apart they lie, where a major tick stands and what it reads. Linear scales
// (date scales among them: they differ only in the sample label of an X scale) step
// by the tick interval, log scales by decades. The labels measured on a log scale
// and the minor ticks between major ones stay with each axis's driver.
struct ScaleSteps {
    bool log = false;

    // The ticks for about n labels, then the scale's own interval over the generated
    // one. wholeRange (a Boolean format) makes them span the full range. False when
    // no ticks could be made for n (those of before stay).
    bool makeTicks(const ScaleOf& of, ScaleState& r, std::int16_t n, bool wholeRange, double pixels) const;
    // One step between major ticks: the interval, or the decades per tick.
    double stepValue(const ScaleTicks& tk) const;
    // The length of one step on a scale `length` long.
    double spacing(double length, const ScaleTicks& tk) const;
    // How far the first major tick lies beyond the start, in the scale's values.
    double firstOffset(const ScaleTicks& tk) const;
    // A major tick's position from its exact one: a whole 16-bit number on a linear
    // scale (one that does not fit leaves pos as it was), the exact value on a log
    // scale (one that is not finite gives 0).
    void placeMajor(double& pos, double exact) const;
    // The value major tick k reads: none when it cannot be computed on a linear
    // scale, 0 on a log scale.
    std::optional<double> majorValue(const ScaleTicks& tk, int k) const;
    // Sets ExponentLabels on an "(Auto)" scale (clears it on any other): where a major
    // tick's label would hold more digits than a double, or where the widest major
    // label is wider than room (twips; 0 or less sets no limit) and the exponent form
    // narrower. width measures a text in the ticks font.
    void chooseLabelForm(const ChartState& s, ScaleState& r, const std::function<double(const QString&)>& width,
                         double room) const;
};

// The text of value v measured for a log scale's room: as the scale writes it now, or,
// where its plain text is wider than room (twips) and its exponent text narrower, the
// exponent text that label takes once the scale shows it (chooseLabelForm). So the
// decades of the full range that are not shown do not widen the picture by plain
// texts of hundreds of digits.
QString MeasuredLogLabel(const ChartState& s, const ScaleState& r, double v,
                         const std::function<double(const QString&)>& width, double room);

// The major ticks of one drawing: the place of each, and the labels of those shown,
// written once, as the label layout takes them.
struct MajorTicks {
    std::vector<double> places;
    std::vector<TickText> texts;
    std::vector<int> tickOf; // the tick of each text

    // The placed labels by tick: the label of major tick k, where it has one.
    std::vector<std::optional<PlacedLabel>> byTick(const std::vector<PlacedLabel>& placed) const;
};

// Places the major ticks of r.Ticks (exact gives tick k's exact place) and writes the
// label of each that `shown` keeps, or takes the one written[k] holds (written for
// these ticks already).
MajorTicks majorTicks(const ScaleSteps& steps, const ChartState& s, const ScaleState& r,
                      const std::function<double(int)>& exact, const std::function<bool(double)>& shown,
                      const std::vector<std::optional<QString>>& written = {});

// The labels measured for a linear scale's room: every major tick's (or the one
// written[k] holds, written for these ticks already), and those of the ends of the
// full range.
void linearLabels(const ChartState& s, const ScaleState& r, const std::function<void(const QString&)>& candidate,
                  const std::vector<std::optional<QString>>& written = {});

// The range whose labels a log scale measures for its room: its full range, ends in
// order, where that lies above zero; else the range drawn (which the drawing repaired)
// up to the full range's end, so that a range a log scale cannot show measures the
// labels it does show.
struct MeasuredRange {
    double lo = 0, hi = 0;
    bool holds(double v) const { return lo <= v && v <= hi; }
};
MeasuredRange measuredLogRange(const ScaleState& r);

// The decades (counted from the first major one) whose labels a log scale measures:
// from one below the measured range's start to its end. Either end that cannot be
// computed keeps what it held.
void measuredDecades(const ScaleState& r, std::int16_t& first, std::int16_t& last);

// The minor ticks of a log scale above major tick k at pos (and below it for k = 0),
// with their labels where the range spans at most two decades. along is +1 where
// positions grow with the values (X) and -1 where they shrink (Y); S is the length of
// a step; tick draws a minor tick, label prints the label of minor value u when it has
// room up to u + t (the minor step, or less where the step's end, whose tick has a label
// of its own, comes first). Only positions within the band (inBand) get either.
void logMinorTicks(const ScaleState& r, double S, int k, double pos, int along, StepEnd end,
                   const std::function<bool(double)>& inBand, const std::function<void(double)>& tick,
                   const std::function<void(double u, double t, double pos)>& label);

} // namespace scalerender
} // namespace Orvane4_4
