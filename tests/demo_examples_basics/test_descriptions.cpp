// The descriptions: the first line and every fixed text as the examples give them,
// the shape of the rest (blank lines, items, code), and how each text ends; and
// the option boxes as each example leaves the chart.

#include "ExamplesFixture.h"

#include "support/ParamName.h"

using namespace examplestest;

namespace {
using testsupport::PrintTo;

// The shape of a description, one letter per line: '_' blank, 't' text, '-' an
// item beginning "- ", 'n' a point beginning with a digit and ". ", 'a' a sub-item
// indented by three blanks, 'C' "Code:", 'W' "With Orvane", 'E' "End With",
// 'i' a code line indented by three blanks, '\'' a comment line, 'c' other code.
QString Shape(const QStringList& lines, bool inCode = false)
{
    QString shape;
    for (const QString& line : lines) {
        QChar k = QLatin1Char('t');
        if (line.isEmpty())
            k = QLatin1Char('_');
        else if (line == QLatin1String("Code:"))
            k = QLatin1Char('C');
        else if (line == QLatin1String("With Orvane")) {
            k = QLatin1Char('W');
            inCode = true;
        } else if (line == QLatin1String("End With"))
            k = QLatin1Char('E');
        else if (line.startsWith(QLatin1String("   ")) && !line.startsWith(QLatin1String("    ")))
            k = inCode ? QLatin1Char('i') : QLatin1Char('a');
        else if (line.startsWith(QLatin1Char('\'')))
            k = QLatin1Char('\'');
        else if (line.startsWith(QLatin1String("For ")) || line.startsWith(QLatin1String("Next "))) {
            k = QLatin1Char('c');
            inCode = true;
        }
        else if (line.startsWith(QLatin1String("- ")))
            k = QLatin1Char('-');
        else if (line.size() > 2 && line[0].isDigit() && line[1] == QLatin1Char('.'))
            k = QLatin1Char('n');
        shape += k;
    }
    return shape;
}

struct Description {
    const char* name;
    short example;
    const char* firstLine;
    const char* shape;
    bool endsWithLineBreak;
    std::vector<const char*> exactLines; // further lines that must appear as they stand
};

const std::vector<Description>& Descriptions()
{
    static const std::vector<Description> table = {
        {"C001", 1, "Profiles 1 & 2 mapped to YScale1", "t_n_naa_n", true, {}},
        {"C002", 2, "3 Profiles, 1 Y Scale, Legend, Toolbar", "t_---_C_WiiiE", false, {}},
        {"C003", 3, "Legend with Scroll for 50 Profiles", "t_t_C_WiiiiE", false, {}},
        {"C021", 21, "5 Profiles with 5 Linestyles", "t_t", false, {"This chart demonstrates the 5 linestyles of Orvane"}},
        {"C022", 22, "5 Profiles with 5 Linestyles", "t_t", false, {"This chart demonstrates the 5 linestyles of Orvane"}},
        {"C023", 23, "4 Scatter Sample Sets with Markers", "t_--_t_C_WiiiiE", false, {}},
        {"C024", 24, "The marker types, colours and size are randomly generated.", "t_t_t", false, {}},
        {"C025", 25, "Null Data Points", "t_t_t_t", false, {}},
        {"C026", 26, "8,000 Data Points", "t_t", false, {}},
        {"C027", 27, "Data Point Labels", "t_tt", false, {}},
        {"C041", 41, "Select the crosshairs button in the chart toolbar.", "t_t_t_t_t_t", false, {}},
        {"C042", 42,
         "Building off the previous example, the same chart now shows power on the second Y scale.  The power "
         "profiles are all drawn with the 'Dot' linetype.",
         "t_t", false, {}},
        {"C043", 43, "Demonstrates Hatching along with Crosshairs.", "t_t_t", false, {}},
        {"C061", 61, "4 Profiles, 2 Y Scales, Legend, Toolbar", "t_---", false, {}},
        {"C062", 62, "Same chart as previous, except Y & X scales are in manual, set as per the following code.",
         "t_Wiii_iii_iiiE", false, {}},
        {"C063", 63, "3 Profiles, 3 Y Scales, Toolbar", "t_t_t_t_C_ciiic", false, {}},
        {"C064", 64, "3 Y Scales - Side by Side", "t_t_t_t_C_ciiic", false, {}},
        {"C065", 65, "3 Y Scales - Stacked, Y Stack Heights", "t_t_t_t_C_'WiiiE_'ciiic", false,
         {"   .YStack(1).HeightPercentage = 27", "   .YStack(2).HeightPercentage = 55",
          "   .YStack(3).HeightPercentage = 18"}},
        {"C066", 66, "5 Y Scales, 3x2 Stacked", "t_t_t_t_---", false, {}},
        {"C067", 67, "2 Y Scales, 2 X Scales, Individual Scale Panning", "t_tt", false, {}},
    };
    return table;
}

class DescriptionTest : public ShellTest, public ::testing::WithParamInterface<Description> {};

TEST_P(DescriptionTest, FirstLineShapeAndEnding)
{
    const Description& d = GetParam();
    form->ShowExample(d.example);
    const QString text = form->txtDescription->Text();
    QStringList lines = DescriptionLines(text);
    EXPECT_EQ(lines.first(), QString::fromUtf8(d.firstLine));
    EXPECT_EQ(text.endsWith(QLatin1String("\r\n")), d.endsWithLineBreak);
    if (d.endsWithLineBreak)
        lines.removeLast(); // the empty piece after the last line break
    EXPECT_EQ(Shape(lines), QLatin1String(d.shape)) << text.toStdString();
    for (const char* exact : d.exactLines)
        EXPECT_TRUE(lines.contains(QString::fromUtf8(exact))) << exact;
    // No stray line ends: every CR comes with its LF.
    EXPECT_EQ(text.count(QLatin1Char('\r')), text.count(QLatin1Char('\n')));
    EXPECT_EQ(form->txtDescription->uniformColour(), Rgb(0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(Examples, DescriptionTest, ::testing::ValuesIn(Descriptions()), testsupport::ParamName());

// The option boxes show the chart as each example leaves it.
class OptionBoxTest : public ShellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OptionBoxTest, BoxesFollowTheChart)
{
    form->ShowExample(KeyNumber(GetParam()));
    Orvane4_4::Orvane4Ctl& c = chart();
    EXPECT_EQ(form->chkVertVisible->Value() != 0, c.CrossHairs()->VerticalVisible());
    EXPECT_EQ(form->chkHorzVisible->Value() != 0, c.CrossHairs()->HorizontalVisible());
    EXPECT_EQ(form->chkToolbarVisible->Value() != 0, c.Toolbar()->Visible());
    EXPECT_EQ(form->chkLegendVisible->Value() != 0, c.Legend()->Visible());
    EXPECT_EQ(form->chkProfileValuesInLegend->Value() != 0, c.CrossHairs()->YCoordInLegend());
    EXPECT_EQ(form->chkScrollbarsVisible->Value() != 0, c.Scrollbars()->HorizontalVisible());
    EXPECT_EQ(form->chkScrollbarsVisible->isHidden(), KeyNumber(GetParam()) == 27);
    EXPECT_TRUE(form->frameTrend->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Examples, OptionBoxTest, ::testing::ValuesIn(ExampleKeys()),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
