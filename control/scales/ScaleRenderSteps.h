#pragma once
// What the X and the Y scale renderers (XScalePicture.cpp, YScalePicture.cpp) share.
// The renderers draw one hidden scale picture each. Every statement that can fail
// is a step of its own: a failing step is passed over silently and the values it
// was to compute keep what they held, so one bad label or an overflowing position
// never leaves a scale half drawn without the rest of it.

#include "scales/ScalePictures.h"
#include "scales/ScaleState.h"

#include <QStringList>

namespace Orvane4_4 {
namespace scalerender {

template <class F>
void step(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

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

} // namespace scalerender
} // namespace Orvane4_4
