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
    // Labels that run into each other are left out, never thinned to every second one:
    // a coarser step is the scale's to choose (SearchXStep).
    {"RunningTogetherLeftOutNotThinned", {{10, "aaaa"}, {45, "bbbb"}, {80, "cccc"}}, {0, 110, 5}, {"bbbb@25"}},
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

// How one block's labels read: the count shown and whether they stand apart by the
// gap (20 twips here), differ, and none is left out in the room for want of it.
struct JudgeRow {
    const char* name;
    std::vector<TickText> ticks;
    int shown;
    bool apart;
};

const JudgeRow kJudgeRows[] = {
    {"ApartByTheGap", {{20, "aa"}, {60, "bb"}, {100, "cc"}}, 3, true},
    {"CloserThanTheGap", {{20, "aa"}, {50, "bb"}, {80, "cc"}}, 3, false},
    {"RunningTogetherOneLeftOut", {{20, "aaaa"}, {45, "bb"}, {100, "cc"}}, 2, false},
    {"NeighboursReadAlike", {{20, "aa"}, {60, "aa"}}, 2, false},
    // An end label the room cuts, moved in onto its neighbour, is left out: the others
    // still read well.
    {"EndLabelCutByTheRoom", {{5, "aaaa"}, {40, "bb"}, {120, "cc"}}, 2, true},
    {"LoneLabel", {{100, "aa"}}, 1, true},
};

class JudgeLabels : public ::testing::TestWithParam<JudgeRow> {};

TEST_P(JudgeLabels, CountsTheLabelsAndWhetherTheyReadWell)
{
    const JudgeRow& row = GetParam();
    const Orvane4_4::XLabelJudgement j = Orvane4_4::JudgeXLabels(row.ticks, tenEach, {0, 200, 5}, 20);
    EXPECT_EQ(j.shown, row.shown);
    EXPECT_EQ(j.apart, row.apart);
}

INSTANTIATE_TEST_SUITE_P(Rows, JudgeLabels, ::testing::ValuesIn(kJudgeRows), testsupport::ParamName());

// The one search of a step over a fake ladder: rung i (from `lowest`) shows shown[i]
// labels, which read well where apart[i]; the answer is the rung kept.
struct SearchRow {
    const char* name;
    int lowest;               // the coarsest rung the ladder holds
    std::vector<int> shown;   // from the coarsest rung on
    std::vector<bool> apart;
    int kept;
};

const SearchRow kSearchRows[] = {
    // Finer while the labels read well: the most labels.
    {"FinerWhileApart", -2, {1, 2, 3, 5, 9}, {true, true, true, true, false}, 1},
    {"FirstBlockFinest", -2, {1, 2, 3}, {true, true, true}, 0},
    // Coarser where they run together: the first that reads well with two.
    {"CoarserWhereTheyRunTogether", -3, {1, 2, 4, 7}, {true, true, false, false}, -2},
    // A finer block that shows no more labels is no better.
    {"FinerWithNoMoreLabelsNotTaken", -1, {2, 3, 3}, {true, true, true}, 0},
    // A lone label where no step shows two that read well; two where a coarser one does
    // (ends that the room no longer cuts).
    {"LoneWhereTwoNeverStandApart", -2, {0, 1, 3}, {true, true, false}, -1},
    {"TwoFromACoarserStepOverALoneOne", -2, {2, 1, 3}, {true, true, false}, -2},
    {"NothingReadsWellKeepsTheFirst", -1, {2, 4}, {false, false}, 0},
};

class SearchStep : public ::testing::TestWithParam<SearchRow> {};

TEST_P(SearchStep, KeepsTheMostLabelsThatReadWell)
{
    const SearchRow& row = GetParam();
    const auto judge = [&](int i) -> std::optional<Orvane4_4::XLabelJudgement> {
        const int k = i - row.lowest;
        if (k < 0 || k >= int(row.shown.size()))
            return std::nullopt;
        return Orvane4_4::XLabelJudgement{row.shown[std::size_t(k)], row.apart[std::size_t(k)]};
    };
    EXPECT_EQ(Orvane4_4::SearchXStep(judge, 8), row.kept);
}

INSTANTIATE_TEST_SUITE_P(Rows, SearchStep, ::testing::ValuesIn(kSearchRows), testsupport::ParamName());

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
