// The export text: header, rows, delimiters, captions, factors and NULL samples,
// the same in a file and on the clipboard.
#include "ExportFixture.h"

#include "output/Export.h"
#include "support/ParamName.h"

namespace export_test {
namespace {
using testsupport::PrintTo;

// The two lengths differ on purpose: three samples against two, so a test using both has one row
// where the second profile has run out.
const ProfileSpec kP1{"P1", {0, 1, 2}, {0.5, 1.5, 2.5}};
const ProfileSpec kP2{"P2", {0, 1}, {10, 20}};

TEST_F(ExportTest, TwoProfilesOfDifferentLengths)
{
    setProfiles({kP1, kP2});
    ctl->YScale(1)->setLabel("V");
    // The third row keeps the place of the shorter profile: "2", "2.5" and then two empty fields,
    // so all lines have three tabs.
    EXPECT_EQ(exported(), QByteArray("Time (s)\tP1 - V\tTime (s)\tP2 - V\r\n"
                                     "0\t0.5\t0\t10\r\n1\t1.5\t1\t20\r\n2\t2.5\t\t\r\n"));
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(ExportTest, NewControl)
{
    // With no Y caption the header field still ends in " - ", its blank included.
    QByteArray expected = "Time (s)\tProfile1 - \r\n";
    for (int i = 0; i < 100; ++i)
        expected += "0\t0\r\n";
    EXPECT_EQ(exported(), expected);
}

TEST_F(ExportTest, NoProfileIncludedGivesAnEmptyHeaderAndOneEmptyRow)
{
    setProfiles({{"P1", {1}, {2}, 1, 1, false}});
    // The first line end closes a header without fields, the second a row without fields.
    EXPECT_EQ(exported("\t", true), QByteArray("\r\n\r\n"));
}

TEST_F(ExportTest, VisibleOnlySkipsAnInvisibleProfileAndItsRows)
{
    // B is the longest profile: if its samples counted, two more rows would follow the one
    // expected.
    setProfiles({{"A", {1}, {2}}, {"B", {3, 4, 5}, {6, 7, 8}, 1, 1, false}, {"C", {9}, {10}}});
    EXPECT_EQ(exported(",", true), QByteArray("Time (s),A - ,Time (s),C - \r\n1,2,9,10\r\n"));
}

struct DelimiterCase {
    const char* name;
    QString delimiter;
};

class Delimiters : public ExportTest, public ::testing::WithParamInterface<DelimiterCase> {};

TEST_P(Delimiters, StandBetweenEveryTwoFields)
{
    setProfiles({kP2, kP2});
    const QByteArray d = GetParam().delimiter.toUtf8();
    // The same profile twice gives four fields and so three delimiters; with the empty delimiter
    // the row is "010010".
    const QByteArray row1 = "0" + d + "10" + d + "0" + d + "10\r\n";
    EXPECT_TRUE(exported(GetParam().delimiter).contains("\r\n" + row1));
}

INSTANTIATE_TEST_SUITE_P(ExportTest, Delimiters,
                         ::testing::Values(DelimiterCase{"Empty", ""}, DelimiterCase{"CommaBlank", ", "},
                                           DelimiterCase{"Unicode", QString::fromUtf8("¦→")},
                                           DelimiterCase{"Long", QString(300, QLatin1Char('#'))}),
                         testsupport::ParamName());

struct CaptionCase {
    const char* name;
    const char* yCaption;
    const char* headerField;
};

class YCaptions : public ExportTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(YCaptions, OnlyTheFirstLineBreakBecomesABlank)
{
    setProfiles({{"P", {1}, {2}}});
    ctl->YScale(1)->setLabel(GetParam().yCaption);
    // The X caption keeps its CR LF, which shows that only the Y caption's first pair is replaced.
    ctl->XScale(1)->setLabel("X\r\nline");
    EXPECT_TRUE(exported().startsWith(QByteArray("X\r\nline\tP - ") + GetParam().headerField + "\r\n"));
}

// Of CR LF pairs only the first becomes a blank, but a lone CR or LF becomes one wherever it
// stands: "A\rB\r" gives "A B " with two.
INSTANTIATE_TEST_SUITE_P(ExportTest, YCaptions,
                         ::testing::Values(CaptionCase{"TwoLines", "A\r\nB", "A B"},
                                           CaptionCase{"ThreeLines", "A\r\nB\r\nC", "A B\r\nC"},
                                           CaptionCase{"LoneLineFeed", "A\nB", "A B"},
                                           CaptionCase{"LoneCarriageReturn", "A\rB\r", "A B "}),
                         testsupport::ParamName());

TEST_F(ExportTest, NoHeaderFieldHoldsALoneLineBreak)
{
    setProfiles({{"Left\nside", {1}, {2}}});
    ctl->XScale(1)->setLabel("Time\n(s)");
    ctl->YScale(1)->setLabel("Volts\nDC\r");
    const QByteArray text = exported();
    EXPECT_TRUE(text.startsWith("Time (s)\tLeft side - Volts DC \r\n1\t2\r\n")) << text.toStdString();
    // Equal counts here and below mean that no CR or LF stands outside a pair.
    EXPECT_EQ(text.count('\r'), text.count("\r\n"));
    EXPECT_EQ(text.count('\n'), text.count("\r\n"));
}

TEST_F(ExportTest, FactorsOfTheProfilesOwnScales)
{
    // P is on X scale 2 and Y scale 1, so its X values 1.5 and 2 become 1500 and 2000, while Q's
    // stay at 1.
    setProfiles({{"P", {1.5, 2}, {3, 4}, 2, 1}, {"Q", {1}, {1}}}, 2);
    ctl->setXScaleFactor(2, 1000);
    ctl->setYScaleFactor(2, 7); // not the profile's Y scale
    const QByteArray text = exported();
    EXPECT_TRUE(text.endsWith("\r\n1500\t3\t1\t1\r\n2000\t4\t\t\r\n")) << text.toStdString();
}

TEST_F(ExportTest, NullSamplesAtAnyFactor)
{
    // 1.79E+308 marks a NULL sample. It must skip the factor, since doubling it would overflow a
    // double; the 1 after it does become 2.
    setProfiles({{"P", {1.79E+308, 1}, {1, 1.79E+308}}});
    ctl->setXScaleFactor(1, 2);
    EXPECT_TRUE(exported().endsWith("\r\n1.79E+308\t1\r\n2\t1.79E+308\r\n"));
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(ExportTest, LocaleDecimalSeparator)
{
    setProfiles({{"P", {0.25}, {1e-7}}});
    // A default-constructed QLocale takes the default of that moment, so it has to be made before
    // the default changes.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray text = exported();
    QLocale::setDefault(before);
    EXPECT_TRUE(text.endsWith("\r\n0,25\t1E-07\r\n"));
}

TEST_F(ExportTest, ScaledTableCoversEveryProfileWithZerosPastTheirSamples)
{
    // Q is not visible, yet the table gives it columns 3 and 4.
    setProfiles({kP1, {"Q", {5}, {6}, 1, 1, false}});
    ctl->setYScaleFactor(1, 10);
    const auto table = ChartDataAtScaleFactor(s()).toArray();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->ubound(1), 3);
    EXPECT_EQ(table->ubound(2), 4);
    // Indices start at 1: row 3, column 2 is P1's last Y value, 2.5 times 10.
    EXPECT_EQ(table->at(3, 2).toDouble(), 25);
    EXPECT_EQ(table->at(1, 4).toDouble(), 60);
    // Q has one sample, so its X in row 2 is filled with zero, where the text export leaves an
    // empty field.
    EXPECT_EQ(table->at(2, 3).toDouble(), 0);
}

} // namespace
} // namespace export_test
