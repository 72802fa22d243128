#pragma once
// Where a scale's tick labels go: a pure function of the ticks (where each stands and
// what it reads), a measure of a text and the room the picture gives, answering the
// texts to print and their places. It reads and keeps nothing else, so the scale
// renderers call it once a drawing and only print what it answers, and a test can
// hold it to a table without a picture.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Orvane4_4 {

// One major tick that has a label: where the tick stands along the picture (twips,
// growing with the values on an X scale, downwards on a Y one) and the label's text.
struct TickText {
    double at = 0;
    QString text;
};

// A label placed: the index of its tick in the list given, its text, and its box
// along the picture (left edge and width across on an X scale; top and height on a
// Y scale).
struct PlacedLabel {
    int tick = 0;
    QString text;
    double from = 0;
    double length = 0;
};

// The room of an X scale's labels: the part of the picture the control shows (no
// label leaves it), and the least space a label moved in at an end keeps from its
// neighbour.
struct XLabelRoom {
    double from = 0;
    double to = 0;
    double gap = 0;
    // A pixel's length, where a label starts on the whole pixel nearest to its place
    // (as every drawing call rounds it); 0 where it starts at its place.
    double pixel = 0;
};

// The X labels, left to right, of ticks given in rising order. Each is centred under
// its tick (from the pixel a printing starts it on) where the whole of it lies in the
// room and it keeps clear of the last one placed. A label at an end that the room cuts moves in to the room's edge, where it
// keeps `gap` from its neighbour (the next label's centred place at the left end,
// the last placed at the right); else, or where it is wider than the room, it is
// left out. So labels never overlap and never leave the room.
std::vector<PlacedLabel> LayOutXLabels(const std::vector<TickText>& ticks,
                                       const std::function<double(const QString&)>& width, const XLabelRoom& room);

// The Y labels of ticks given in order, each centred on its tick (its box runs along
// the picture from at - height / 2, moved in to lie whole inside the picture): those
// that keep a whole line from the last one placed. A scale too short for a line per tick shows every second, third, ... label;
// a picture `length` high that is shorter than a line shows none.
// A minor tick of a log X scale that may get a label: its place along the picture,
// its label's text, its value, and whether the step to the next minor tick gives the
// label room (the rule the scale keeps on every width).
struct LogMinorLabel {
    double at = 0;
    QString text;
    double value = 0;
    bool fits = false;
};

// Which minor labels of a log X scale are printed: those that fit, lie whole in the
// room and keep clear of the labels placed before them (the major ones first). Where those and the major labels placed make fewer than two (a range of about
// a decade, whose one decade tick leaves a lone label), also the minor labels that lie
// in the room and keep `gap` from every label placed: first those of the values 5 and
// 2 times a power of ten, then of other whole multiples, then the rest, these last
// two only until two labels are shown. Answers a flag for each minor label.
std::vector<bool> PickLogMinorLabels(const std::vector<PlacedLabel>& major, const std::vector<LogMinorLabel>& minors,
                                     const std::function<double(const QString&)>& width, const XLabelRoom& room);

// How the labels of one block of X ticks stand once laid out (LayOutXLabels): how many
// show, and whether they read well: each label whose centred place lies in the room
// shows, clear of the one before by `gap` at least (an end label that the room cuts
// may move in or be left out, as the layout does), and no label reads as its
// neighbour. A text that cannot be measured counts as none.
struct XLabelJudgement {
    int shown = 0;
    bool apart = true;
};
XLabelJudgement JudgeXLabels(const std::vector<TickText>& ticks, const std::function<double(const QString&)>& width,
                             const XLabelRoom& room, double gap);

// How many labels `widest` wide, each with `spacing` times its width beside it, a band
// `length` long holds: one less than the widths that fill it, at least 2; `before`
// (at least 2) where it cannot be counted.
int XLabelCount(double length, double widest, double spacing, int before);

// The one search of an X scale's step. Candidate blocks stand on a ladder of the
// scale's own steps: 0 is the block first made, 1, 2, ... ever finer steps, -1, -2, ...
// ever coarser ones; judge(i) lays out block i's labels (nothing where there is no such
// block). The block kept shows the most labels that read well (the finest step whose
// labels do, where more labels show); two or more wherever a step shows two, a lone
// label only where none does. Coarser steps are tried where the first block's labels
// do not read well or show fewer than two; at most `most` steps each way. Answers the
// rung of the block kept (0 where no block reads well).
int SearchXStep(const std::function<std::optional<XLabelJudgement>(int)>& judge, int most);

// The widest of a date pattern's texts of the 27th of every month of a year, in the
// morning and the evening by turns, which name every month and weekday: text(v)
// writes the date v (days from 30 December 1899) in the pattern. It depends on the
// pattern alone, not on a range, so that the room a date scale keeps for its labels
// does not move with a zoom or a pan. Texts that cannot be written or measured are
// passed over.
QString WidestYearLabel(const std::function<QString(double)>& text, const std::function<double(const QString&)>& width);

std::vector<PlacedLabel> LayOutYLabels(const std::vector<TickText>& ticks,
                                       const std::function<double(const QString&)>& height, double length);

} // namespace Orvane4_4
