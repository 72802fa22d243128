// The label layout alone: ticks, a measure of ten twips a character and the room in,
// texts and places out, with no picture.

#include "scales/LabelLayout.h"

#include "support/ParamName.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace label_layout {
using testsupport::PrintTo;

using Orvane4_4::PlacedLabel;
using Orvane4_4::TickText;

// Ten twips a character; a text holding "?" cannot be measured.
double tenEach(const QString& text)
{
    if (text.contains(QLatin1Char('?')))
        throw std::runtime_error("no measure");
    return 10.0 * double(text.size());
}

// A label as "text@from".
QStringList read(const std::vector<PlacedLabel>& placed)
{
    QStringList out;
    for (const PlacedLabel& l : placed)
        out << l.text + QLatin1Char('@') + QString::number(l.from);
    return out;
}

struct XRow {
    const char* name;
    std::vector<TickText> ticks;
    Orvane4_4::XLabelRoom room;
    QStringList placed;
};

const XRow kXRows[] = {
    {"CentredUnderTheirTicks", {{50, "aa"}, {100, "bb"}, {150, "cc"}}, {0, 200, 5}, {"aa@40", "bb@90", "cc@140"}},
    {"TouchingNeighboursBothShown", {{50, "aa"}, {70, "bb"}}, {0, 200, 5}, {"aa@40", "bb@60"}},
    {"OneOverTheLastLeftOut", {{50, "aaaa"}, {70, "bb"}, {90, "cc"}}, {0, 200, 5}, {"aaaa@30", "cc@80"}},
    {"LeftEndMovedIn", {{5, "aaaa"}, {100, "bb"}}, {0, 200, 5}, {"aaaa@0", "bb@90"}},
    {"LeftEndMovedInOntoTheNextLeftOut", {{5, "aaaa"}, {50, "bb"}}, {0, 200, 5}, {"bb@40"}},
    {"EverySecondWhereEveryOneLeavesOne", {{10, "aaaa"}, {45, "bbbb"}, {80, "cccc"}}, {0, 110, 5}, {"aaaa@0", "cccc@60"}},
    {"RightEndMovedIn", {{100, "bb"}, {195, "aaaa"}}, {0, 200, 5}, {"bb@90", "aaaa@160"}},
    {"RightEndMovedInOntoTheLastLeftOut", {{150, "bb"}, {195, "aaaa"}}, {0, 200, 5}, {"bb@140"}},
    {"WiderThanTheRoomLeftOut", {{100, "aaaaaaaaaaaaaaaaaaaaaaa"}}, {0, 200, 5}, {}},
    {"RoomIsWhatTheControlShows", {{20, "aa"}, {100, "bb"}}, {30, 200, 5}, {"aa@30", "bb@90"}},
    {"UnmeasuredTextLeftOut", {{50, "a?"}, {100, "bb"}}, {0, 200, 5}, {"bb@90"}},
    {"StartsOnTheNearestWholePixel", {{31, "aaa"}, {100, "bbb"}}, {0, 200, 5, 10}, {"aaa@20", "bbb@80"}},
    {"TouchingFromHalfPixelsOnePrintedOverTheOtherLeftOut",
     {{30, "aaa"}, {60, "bbb"}, {95, "ccc"}},
     {0, 200, 5, 10},
     {"aaa@20", "ccc@80"}},
};

class XLayout : public ::testing::TestWithParam<XRow> {};

TEST_P(XLayout, PlacesLabelsApartInsideTheRoom)
{
    const XRow& row = GetParam();
    EXPECT_EQ(read(Orvane4_4::LayOutXLabels(row.ticks, tenEach, row.room)).join(u' ').toStdString(),
              row.placed.join(u' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Rows, XLayout, ::testing::ValuesIn(kXRows), testsupport::ParamName());

struct YRow {
    const char* name;
    std::vector<TickText> ticks;
    double length;
    QStringList placed;
};

// Heights are ten twips a character as well.
const YRow kYRows[] = {
    {"ALineApart", {{300, "aa"}, {280, "bb"}, {260, "cc"}}, 400, {"aa@290", "bb@270", "cc@250"}},
    {"EverySecondOnAShortScale", {{300, "aa"}, {290, "bb"}, {280, "cc"}}, 400, {"aa@290", "cc@270"}},
    {"NoneInAPictureShorterThanALine", {{5, "aa"}}, 15, {}},
    // Ticks a few twips beyond the picture's ends: their labels moved in, whole inside it.
    {"WholeInsideThePictureAtItsEnds", {{398, "aa"}, {200, "bb"}, {4, "cc"}}, 400, {"aa@380", "bb@190", "cc@0"}},
};

class YLayout : public ::testing::TestWithParam<YRow> {};

TEST_P(YLayout, KeepsALineBetweenLabels)
{
    const YRow& row = GetParam();
    EXPECT_EQ(read(Orvane4_4::LayOutYLabels(row.ticks, tenEach, row.length)).join(u' ').toStdString(),
              row.placed.join(u' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Rows, YLayout, ::testing::ValuesIn(kYRows), testsupport::ParamName());

// The label count again from the labels ticks write: candidate blocks are made by a
// fake that puts `count` ticks evenly over a band of 200 twips (one label per tick,
// "x" repeated `chars` times, ten twips a character), so a table of counts shows
// which block the fit keeps.
struct FitRow {
    const char* name;
    int count;    // of the ticks first made
    int chars;    // characters a label, for every count
    bool exponent;
    std::vector<int> unmade; // counts no ticks can be made for
    int kept;
};

Orvane4_4::XLabelTicks evenTicks(int count, int chars, bool exponent)
{
    Orvane4_4::XLabelTicks t{count, exponent, {}};
    for (int k = 0; k < count; ++k)
        t.labels.push_back({count > 1 ? 200.0 * k / (count - 1) : 100.0, QString(chars, QLatin1Char('x'))});
    return t;
}

const FitRow kFitRows[] = {
    {"ApartKept", 4, 2, false, {}, 4},
    // Labels of 80 twips 67 apart run into each other at 4: the count from their
    // width (200 / 120 - 1, at least 2) is taken.
    {"OverlappingTakeTheCountOfTheirWidth", 4, 8, false, {}, 2},
    // Exponent labels take the count again from their width, here more than first made.
    {"ExponentLabelsRecounted", 3, 2, true, {}, 6},
    {"LoneLabelTakesOneMore", 1, 2, false, {}, 2},
    {"LoneLabelKeptWhereTwoRunIntoEachOther", 1, 21, false, {}, 1},
    // No ticks for 6 or 5 labels: the nearest count toward the one before.
    {"UnmadeCountsPassedOver", 3, 2, true, {6, 5}, 4},
    {"NothingMadeKeepsTheFirst", 3, 2, true, {6, 5, 4}, 3},
};

class FitLabelCount : public ::testing::TestWithParam<FitRow> {};

TEST_P(FitLabelCount, KeepsTheBlockWhoseLabelsStandApart)
{
    const FitRow& row = GetParam();
    const auto ticksFor = [&](int n) -> std::optional<Orvane4_4::XLabelTicks> {
        if (std::find(row.unmade.begin(), row.unmade.end(), n) != row.unmade.end())
            return std::nullopt;
        return evenTicks(n, row.chars, row.exponent);
    };
    const Orvane4_4::XLabelBand band{200, -16, 216, 0.5};
    EXPECT_EQ(Orvane4_4::FitXLabelCount(evenTicks(row.count, row.chars, row.exponent), ticksFor, tenEach, band).count,
              row.kept);
}

INSTANTIATE_TEST_SUITE_P(Rows, FitLabelCount, ::testing::ValuesIn(kFitRows), testsupport::ParamName());

// Finer date steps for a lone label: each block the fake gives is a list of labels
// along the band; the answer is how many steps finer the block kept is.
struct SpreadRow {
    const char* name;
    int shownFirst;
    std::vector<std::vector<TickText>> finer;
    int kept;
};

const SpreadRow kSpreadRows[] = {
    {"TwoShownKeepTheFirst", 2, {{{0, "a"}, {100, "b"}}}, 0},
    {"FirstApartAndDifferent", 1, {{{0, "aa"}, {100, "bb"}}}, 1},
    // Two labels of 20 twips 25 apart keep less than the gap of half their width.
    {"TooCloseEndsTheSearch", 1, {{{0, "aa"}, {25, "bb"}}, {{0, "a"}, {100, "b"}}}, 0},
    {"RepeatedTextsTakeAFinerStep", 1, {{{0, "aa"}, {100, "aa"}}, {{0, "aa"}, {50, "bb"}, {100, "cc"}}}, 2},
    {"StillLoneTakesAFinerStep", 0, {{{50, "aa"}}, {{0, "aa"}, {100, "bb"}}}, 2},
    {"NoFinerStepKeepsTheFirst", 1, {{{50, "aa"}}}, 0},
};

class SpreadDateLabels : public ::testing::TestWithParam<SpreadRow> {};

TEST_P(SpreadDateLabels, TakesFinerStepsWhileLabelsStayApart)
{
    const SpreadRow& row = GetParam();
    std::size_t next = 0;
    const auto finer = [&]() -> std::optional<std::vector<TickText>> {
        if (next == row.finer.size())
            return std::nullopt;
        return row.finer[next++];
    };
    EXPECT_EQ(Orvane4_4::SpreadXDateLabels(row.shownFirst, finer, tenEach, 20, 0.5), row.kept);
}

INSTANTIATE_TEST_SUITE_P(Rows, SpreadDateLabels, ::testing::ValuesIn(kSpreadRows), testsupport::ParamName());

// Minor labels of a log scale: those that fit, and where the scale would show fewer
// than two labels, those of 5 and 2 times a power of ten that keep clear. One major
// label "1E" from 95 to 115 (ten twips a character), a gap of 5, room 0..300.
struct MinorRow {
    const char* name;
    std::vector<PlacedLabel> major;
    std::vector<Orvane4_4::LogMinorLabel> minors;
    QStringList printed;
};

const std::vector<PlacedLabel> kOneMajor{{0, "1E", 95, 20}};
const std::vector<PlacedLabel> kTwoMajors{{0, "1E", 95, 20}, {1, "1F", 195, 20}};

const MinorRow kMinorRows[] = {
    {"TwoShownPrintOnlyThoseThatFit", kTwoMajors, {{40, "5E", 5, false}, {150, "2F", 200, true}}, {"2F"}},
    {"FittingOverAMajorLeftOut", kTwoMajors, {{190, "9E", 9, true}, {150, "2F", 200, true}}, {"2F"}},
    {"LoneMajorTakesFiveAndTwo", kOneMajor, {{40, "5E", 5, false}, {60, "6E", 6, false}, {200, "2F", 20, false}}, {"5E", "2F"}},
    // Other whole multiples only for want of a second label, fractions after them.
    {"OtherWholeValuesUntilTwoShown", kOneMajor, {{60, "6E", 6, false}, {200, "7E", 7, false}}, {"6E"}},
    {"FractionsLast", kOneMajor, {{160, "1.5F", 15, false}, {220, "3F", 30, false}}, {"3F"}},
    {"TooCloseToTheMajorLeftOut", kOneMajor, {{125, "5E", 5, false}, {200, "2F", 20, false}}, {"2F"}},
    {"OutsideTheRoomLeftOut", kOneMajor, {{295, "5E", 5, false}}, {}},
    {"UnwrittenLeftOut", kOneMajor, {{40, "", 5, false}}, {}},
};

class LogMinorLabels : public ::testing::TestWithParam<MinorRow> {};

TEST_P(LogMinorLabels, ShowTwoLabelsWhereThereIsRoom)
{
    const MinorRow& row = GetParam();
    const std::vector<bool> print = Orvane4_4::PickLogMinorLabels(row.major, row.minors, tenEach, {0, 300, 5});
    QStringList printed;
    for (std::size_t i = 0; i < print.size(); ++i)
        if (print[i])
            printed << row.minors[i].text;
    EXPECT_EQ(printed.join(u' ').toStdString(), row.printed.join(u' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Rows, LogMinorLabels, ::testing::ValuesIn(kMinorRows), testsupport::ParamName());

} // namespace label_layout
