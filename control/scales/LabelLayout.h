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
// left out. So labels never overlap and never leave the room. Where that leaves fewer
// than two labels, the labels of every second tick (then every third, ...) are laid
// out alike, from the first tick or a later one: the first of these that shows two.
std::vector<PlacedLabel> LayOutXLabels(const std::vector<TickText>& ticks,
                                       const std::function<double(const QString&)>& width, const XLabelRoom& room);

// The Y labels of ticks given in order, each centred on its tick (its box runs along
// the picture from at - height / 2): those that keep a whole line from the last one
// placed. A scale too short for a line per tick shows every second, third, ... label;
// a picture `length` high that is shorter than a line shows none.
std::vector<PlacedLabel> LayOutYLabels(const std::vector<TickText>& ticks,
                                       const std::function<double(const QString&)>& height, double length);

} // namespace Orvane4_4
