// The scale unit table: every caption and every factor, bit for bit.
#include "shell/ScaleUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

using tallowby::InitScaleUnitTable;
using tallowby::ScaleUnitTable;

namespace {

// These tests hold the global scale unit table against a second copy written out here.
// ExpectedTable lists captions and factors in the order of the real table, so the position of a
// group is its number in both. The fixture runs InitScaleUnitTable before each test, and the tests
// then compare every entry, look at the micro signs and the base units, and rebuild the table
// after spoiling it.
struct Unit {
    const char* caption; // UTF-8
    double factor;
};

// The table as the unit menus show it, group by group from 0.
const std::vector<std::vector<Unit>>& ExpectedTable()
{
    static const std::vector<std::vector<Unit>> table = {
        {{"m", 1}, {"mm", 1000}, {"\u00B5m", 1000000}, {"km", 0.001}, {"in", 39.37007874015748}, {"ft", 3.280839895013124},
         {"mile", 0.0006213711922}},
        {{"m/s", 1}, {"mm/s", 1000}, {"m/min", 60}, {"km/h", 3.6}, {"in/s", 39.37007874015748}, {"in/min", 2362.2047244094488},
         {"ft/s", 3.280839895013124}, {"ft/min", 196.85039370078744}, {"mile/h", 2.236936292}},
        {{"m/s\u00B2", 1}, {"mm/s\u00B2", 1000}, {"in/s\u00B2", 39.37007874015748}, {"ft/s\u00B2", 3.280839895013124},
         {"ft/min\u00B2", 11811.023622047247}},
        {{"m/s\u00B3", 1}, {"mm/s\u00B3", 1000}, {"in/s\u00B3", 39.37007874015748}, {"ft/s\u00B3", 3.280839895013124}},
        {{"\u00B0", 1}, {"rad", 0.017453292519943278}, {"rev", 0.002777777777777778}},
        {{"\u00B0/s", 1}, {"\u00B0/min", 60}, {"rad/s", 0.017453292519943278}, {"rad/min", 1.0471975511965967},
         {"rev/s", 0.002777777777777778}, {"rpm", 0.16666666666666669}},
        {{"\u00B0/s\u00B2", 1}, {"\u00B0/min\u00B2", 3600}, {"rad/s\u00B2", 0.017453292519943278}, {"rad/min\u00B2", 62.831853071795805},
         {"rev/s\u00B2", 0.002777777777777778}, {"rev/min\u00B2", 10.000000000000002}},
        {{"\u00B0/s\u00B3", 1}, {"rad/s\u00B3", 0.017453292519943278}, {"rev/s\u00B3", 0.002777777777777778}},
        {{"\u00B0", 1}},
        {{"\u00B0C", 1}, {"\u00B0F", 0.5555555555555556}},
        {{"m", 1}, {"ft", 3.280839895013124}},
        {{"s", 1}, {"ms", 1000}, {"\u00B5s", 1000000}, {"min", 0.016666666666666666}, {"h", 0.0002777777777777778}},
        {{"F", 1}, {"mF", 1000}, {"\u00B5F", 1000000}},
        {{"H", 1}, {"mH", 1000}, {"\u00B5H", 1000000}},
        {{"rev/m", 1}, {"mm/rev", 1000}, {"rev/in", 39.37007874015748}, {"in/rev", 39.37007874015748}},
        {{"kg", 1}, {"g", 1000}, {"lb", 2.20462}, {"oz", 35.27392}},
        {{"kg/m\u00B3", 1}, {"g/cm\u00B3", 0.001}, {"lb/in\u00B3", 0.000036127292}, {"oz/in\u00B3", 0.00062992125984252}},
        {{"kg-m\u00B2", 1}, {"kg-cm\u00B2", 10000}, {"lb-ft-s\u00B2", 0.737562}, {"lb-in-s\u00B2", 8.8527}, {"oz-in-s\u00B2", 141.643}},
        {{"N", 1}, {"kN", 0.001}, {"lb", 0.2248089431}, {"oz", 3.59694309}},
        {{"N/A", 1}, {"kN/A", 0.001}, {"lb/A", 0.2248089431}, {"oz/A", 3.59694309}},
        {{"Nm", 1}, {"kN-m", 0.001}, {"lb-ft", 0.737561033}, {"lb-in", 8.85075}, {"oz-in", 141.611646}},
        {{"Nm/A", 1}, {"lb-ft/A", 0.737561033}, {"lb-in/A", 8.85075}, {"oz-in/A", 141.611646}},
        {{"N/m", 1}, {"N/\u00B5m", 0.000001}, {"kN/\u00B5m", 0.000000001}, {"lb/ft", 0.0685307}, {"lb/in", 0.00571102}},
        {{"Nm/arcmin", 1}, {"lb-in/arcmin", 8.85075}},
        {{"arcmin", 1}, {"\u00B0", 0.016666666666666666}, {"rad", 0.0002908882086657213}, {"rev", 0.000046296296296296294}},
        {{"W", 1}, {"kW", 0.001}, {"HP", 0.0013410220895631437}},
        {{"Ws", 1}, {"kWs", 0.001}, {"HPs", 0.0013410220895631437}},
        {{"1", 1}, {"%", 100}},
        {{"A", 1}},
        {{"V", 1}},
        {{"J", 1}},
        {{"Ohms", 1}},
        {{"Vs/m", 1}},
        {{"V/1000/min", 1}},
        {{"%", 1}},
        {{"\u00B0/s", 6}, {"\u00B0/min", 360}, {"rad/s", 0.10471975511965967}, {"rad/min", 6.28318530717958},
         {"rev/s", 0.016666666666666666}, {"rpm", 1}},
        {{"h", 1}},
        {{"m", 1}, {"mm", 1000}, {"\u00B5m", 1000000}, {"in", 39.37007874015748}, {"ft", 3.280839895013124}},
        {{"min", 1}},
        {{"kHz", 1}},
    };
    return table;
}

class ScaleUnitTableTest : public ::testing::Test {
protected:
    // The table is global and one test changes it, so each test starts by building it again.
    void SetUp() override { InitScaleUnitTable(); }
};

TEST_F(ScaleUnitTableTest, EveryCaptionAndFactorIsExact)
{
    const auto& expected = ExpectedTable();
    // The sizes are asserted, not just expected, because the loops below index both tables with
    // the same numbers.
    ASSERT_EQ(expected.size(), ScaleUnitTable.size());
    for (std::size_t g = 0; g < expected.size(); ++g) {
        const auto& group = ScaleUnitTable[g];
        ASSERT_EQ(qsizetype(expected[g].size()), group.UnitNames.size()) << "group " << g;
        // Captions and factors are separate lists matched by position, so both lengths must agree
        // with the expected group.
        ASSERT_EQ(expected[g].size(), group.Factors.size()) << "group " << g;
        for (std::size_t i = 0; i < expected[g].size(); ++i) {
            EXPECT_EQ(QString::fromUtf8(expected[g][i].caption), group.UnitNames[qsizetype(i)]) << "group " << g << " unit " << i;
            // Compares the bit patterns, so a difference in the last binary digit counts.
            // GoogleTest's own comparison of doubles would let a few such steps pass.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(expected[g][i].factor), std::bit_cast<std::uint64_t>(group.Factors[i]))
                << "group " << g << " unit " << i << ": " << group.Factors[i];
        }
    }
}

// U+00B5 and U+03BC look alike on screen but are different characters, so a caption typed with the
// wrong one would not match in a comparison.
TEST_F(ScaleUnitTableTest, EveryMicroSignIsTheMicroSignNotTheGreekLetter)
{
    for (const auto& group : ScaleUnitTable)
        for (const QString& name : group.UnitNames)
            EXPECT_FALSE(name.contains(QChar(0x03BC))) << name.toStdString();
    // The loop above would also pass with no micro sign at all, so three captions that need one
    // are checked by position: unit 2 of groups 0, 11 and 37.
    EXPECT_EQ(QChar(0x00B5), ScaleUnitTable[0].UnitNames[2].at(0));
    EXPECT_EQ(QChar(0x00B5), ScaleUnitTable[11].UnitNames[2].at(0));
    EXPECT_EQ(QChar(0x00B5), ScaleUnitTable[37].UnitNames[2].at(0));
}

TEST_F(ScaleUnitTableTest, EachGroupHasExactlyOneBaseUnit)
{
    for (std::size_t g = 0; g < ScaleUnitTable.size(); ++g) {
        const auto& factors = ScaleUnitTable[g].Factors;
        // Comparing with == is right here: a base unit's factor is exactly 1, not the result of a
        // calculation.
        const auto base = std::find(factors.begin(), factors.end(), 1.0);
        // Stops before the position is worked out, which would mean nothing if no factor of 1 was
        // found.
        ASSERT_NE(base, factors.end()) << "group " << g;
        EXPECT_EQ(std::count(factors.begin(), factors.end(), 1.0), 1) << "group " << g;
        // The base unit comes first in each group except 35, where it is the last of six, index 5.
        // The other factors there are counted from rpm, so °/s has 6.
        const std::size_t expectedIndex = g == 35 ? factors.size() - 1 : 0;
        EXPECT_EQ(std::size_t(base - factors.begin()), expectedIndex) << "group " << g;
    }
    EXPECT_EQ(QStringLiteral("rpm"), ScaleUnitTable[35].UnitNames.last());
}

// A second run must replace the entries, not add to them: appending would leave more than 5
// factors in group 20.
TEST_F(ScaleUnitTableTest, RunningAgainRebuildsTheSameTableOverChangedEntries)
{
    ScaleUnitTable[20].UnitNames[0] = QStringLiteral("changed");
    // Leaves group 20 with 6 factors for 5 captions, a mismatch that only a full rebuild of both
    // lists removes.
    ScaleUnitTable[20].Factors.push_back(99);
    // The opposite damage, a group with factors but no captions; all 6 must come back.
    ScaleUnitTable[5].UnitNames.clear();
    InitScaleUnitTable();
    EXPECT_EQ(QStringLiteral("Nm"), ScaleUnitTable[20].UnitNames[0]);
    EXPECT_EQ(5u, ScaleUnitTable[20].Factors.size());
    EXPECT_EQ(6, ScaleUnitTable[5].UnitNames.size());
}

} // namespace
