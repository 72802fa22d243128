// The label layout alone: ticks, a measure of ten twips a character and the room in,
// texts and places out, with no picture.

#include "scales/LabelLayout.h"

#include "support/ParamName.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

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
};

class YLayout : public ::testing::TestWithParam<YRow> {};

TEST_P(YLayout, KeepsALineBetweenLabels)
{
    const YRow& row = GetParam();
    EXPECT_EQ(read(Orvane4_4::LayOutYLabels(row.ticks, tenEach, row.length)).join(u' ').toStdString(),
              row.placed.join(u' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Rows, YLayout, ::testing::ValuesIn(kYRows), testsupport::ParamName());

} // namespace label_layout
