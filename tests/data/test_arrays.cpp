/*
 * Moves samples in and out of the control as variant arrays and as plain double blocks, then
 * checks the stored vectors, the log, the boxes and the notifications. A setter first brings the
 * vectors to the profiles' sample counts, then reads the cells it needs column by column. A cell
 * that is not numeric is stored as 0 and logged, but a cell that is lacking or unreadable makes
 * the whole assignment store nothing. Getters adjust the sizes too, and return arrays whose rows
 * and columns start at 1. Log lines, and the single box that sums them up, come after the reading
 * has succeeded.
 */
#include "DataFixture.h"

#include <cmath>
#include <cstring>

using namespace data_test;

namespace {

// Checks that v holds an array of Double cells with these bounds.
void expectShape(const Variant& v, int rows, int columns)
{
    // A failed ASSERT here leaves this helper but not the test that called it.
    ASSERT_TRUE(v.isArray());
    const auto a = v.toArray();
    // Zero columns asks for a one-dimensional array, which has just the row bound.
    ASSERT_EQ(a->dims(), columns == 0 ? 1 : 2);
    EXPECT_EQ(a->lbound(1), 1);
    EXPECT_EQ(a->ubound(1), rows);
    if (columns) {
        EXPECT_EQ(a->lbound(2), 1);
        EXPECT_EQ(a->ubound(2), columns);
    }
}

} // namespace

TEST_F(DataTest, NewControlReturnsOneHundredRowsOfZeros)
{
    // There is no setProfiles here: the control as constructed has one profile of 100 samples,
    // hence 100 rows with an X and a Y column.
    const Variant v = ctl->ChartData();
    expectShape(v, 100, 2);
    const auto a = v.toArray();
    for (int r = 1; r <= 100; ++r)
        for (int c = 1; c <= 2; ++c) {
            // The type is checked apart from the value, since an Empty cell also counts as 0 when
            // it is converted.
            EXPECT_EQ(a->at(r, c).type(), platform::VarType::Double);
            EXPECT_EQ(a->at(r, c).rawDouble(), 0.0);
        }
    expectShape(ctl->ProfileData(1), 100, 2);
    expectShape(ctl->ProfileXData(1), 100, 0);
    expectShape(ctl->ProfileYData(1), 100, 0);
    EXPECT_TRUE(boxes.calls().isEmpty());
    EXPECT_TRUE(container.changed.isEmpty());
}

TEST_F(DataTest, ChartDataRoundTripsWhateverTheHostsBounds)
{
    // Two profiles of 5 and 3 samples. The host array has odd bounds and more rows
    // and columns than needed; cells that are never read hold text.
    setProfiles({5, 3});
    // Turned off so that finding it on below proves the setter did it.
    s().RescaleNeeded = false;
    // Cells are found by their own index and not by their distance from the lower bound. Row 1 is
    // the fourth row of this array, and rows -2 to 0 and column 0 are passed over.
    const Variant in = makeArray(-2, 7, 0, 5, [](int r, int c) -> Variant {
        if (c >= 3 && r > 3)
            return Variant("not read");
        return cellValue(r, c);
    });
    ctl->setChartData(in);

    // Profile p takes its X from column 2p - 1 and its Y from column 2p, so profile 2 reads
    // columns 3 and 4 and stops after its three rows.
    EXPECT_EQ(X(1), (std::vector<double>{101, 201, 301, 401, 501}));
    EXPECT_EQ(Y(1), (std::vector<double>{102, 202, 302, 402, 502}));
    EXPECT_EQ(X(2), (std::vector<double>{103, 203, 303}));
    EXPECT_EQ(Y(2), (std::vector<double>{104, 204, 304}));
    EXPECT_TRUE(s().RescaleNeeded);
    EXPECT_TRUE(s().ChartDataLoaded);
    EXPECT_EQ(container.changed, QStringList{"ChartData"});
    EXPECT_TRUE(boxes.calls().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());

    const Variant out = ctl->ChartData();
    // The result is as tall as the longest profile and has two columns for each profile. Below the
    // three samples of profile 2, rows 4 and 5 are filled with 0.
    expectShape(out, 5, 4);
    const auto a = out.toArray();
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(a->at(r, c).toDouble(), (c >= 3 && r > 3) ? 0.0 : cellValue(r, c)) << r << "," << c;

    const Variant p2 = ctl->ProfileData(2);
    expectShape(p2, 3, 2);
    EXPECT_EQ(p2.toArray()->at(3, 1).toDouble(), 303);
    EXPECT_EQ(p2.toArray()->at(3, 2).toDouble(), 304);
    EXPECT_EQ(ctl->ProfileYData(1).toArray()->at(5).toDouble(), 502);
    EXPECT_EQ(container.changed, QStringList{"ChartData"}); // getters send nothing
}

TEST_F(DataTest, DoubleBlocksStoreLikeHostArrays)
{
    setProfiles({4, 2});
    // Row-major, five columns (one more than needed); the NULL value goes in as it is.
    std::vector<double> block;
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 5; ++c)
            block.push_back(cellValue(r, c));
    // Index 1 is row 1, column 2, which is the first Y of profile 1.
    block[1] = kNullValue;
    ctl->setChartData(block.data(), 6, 5);
    EXPECT_EQ(X(1), (std::vector<double>{101, 201, 301, 401}));
    // Comparing the bytes shows that the value was stored without any conversion.
    EXPECT_EQ(std::memcmp(&Y(1)[0], &kNullValue, sizeof(double)), 0);
    EXPECT_EQ(X(2), (std::vector<double>{103, 203}));
    EXPECT_EQ(Y(2), (std::vector<double>{104, 204}));

    // X and Y alternate, and the 3 passed below counts pairs, not doubles. Profile 2 has two
    // samples, so the third pair, 5 and 6, is left over.
    const double pairs[] = {1, 2, 3, 4, 5, 6};
    ctl->setProfileData(2, pairs, 3);
    EXPECT_EQ(X(2), (std::vector<double>{1, 3}));
    EXPECT_EQ(Y(2), (std::vector<double>{2, 4}));
    EXPECT_EQ(X(1)[0], 101); // the other profile is untouched
    // The double overloads announce themselves under the same property names as the Variant ones.
    EXPECT_EQ(container.changed, (QStringList{"ChartData", "ProfileData"}));
}

TEST_F(DataTest, ProfileSettersFillOnlyWhatTheyName)
{
    setProfiles({3, 3});
    fill(1, 10);
    fill(2, 20);
    struct Case {
        const char* name;
        // The parameter type picks the Variant overload of setProfileData, which also has one for
        // double blocks.
        void (Orvane4Ctl::*set)(short, const Variant&);
        bool x, y;
    };
    const Case cases[] = {
        {"ProfileXData", &Orvane4Ctl::setProfileXData, true, false},
        {"ProfileYData", &Orvane4Ctl::setProfileYData, false, true},
        {"ProfileData", &Orvane4Ctl::setProfileData, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case, so an axis that the setter does not name must still begin with
        // 21 or -21.
        fill(2, 20);
        container.changed.clear();
        const bool twoD = QLatin1String(c.name) == QLatin1String("ProfileData");
        Variant in;
        if (twoD) {
            in = makeArray(0, 3, 1, 2, [](int r, int col) -> Variant { return r * 1000.0 + col; });
        } else {
            // Nine rows are offered to a profile of three samples, and the cells are 32-bit
            // integers, so this branch also covers surplus rows and conversion to double.
            auto a = std::make_shared<VariantArray>(1, 9);
            for (int r = 1; r <= 9; ++r)
                a->at(r) = Variant(std::int32_t(r * 1000));
            in = Variant(a);
        }
        (ctl.get()->*c.set)(2, in);
        // Row 1 is the first one read. The 2-D array holds 1001 and 1002 there, although it starts
        // at row 0, and the column holds 1000.
        const double xExpected = c.x ? (twoD ? 1001.0 : 1000.0) : 21.0;
        const double yExpected = c.y ? (twoD ? 1002.0 : 1000.0) : -21.0;
        EXPECT_EQ(X(2)[0], xExpected);
        EXPECT_EQ(Y(2)[0], yExpected);
        EXPECT_EQ(X(1)[0], 11);
        EXPECT_EQ(Y(1)[0], -11);
        EXPECT_EQ(container.changed, QStringList{c.name});
    }
}

TEST_F(DataTest, CellsAreClassifiedOneByOne)
{
    // Each case puts one cell at X of row 2 of a one-profile array.
    struct Case {
        const char* what;
        Variant cell;
        double stored;
        QString obtained; // empty: no report; otherwise the text in the message
    };
    // True is stored as -1 and text that reads as a number is accepted. A date is refused although
    // it carries a number, and is reported by its date text.
    const Case cases[] = {
        {"double", Variant(2.25), 2.25, {}},
        {"integer", Variant(std::int16_t(7)), 7, {}},
        {"single", Variant(1.5f), 1.5, {}},
        {"true", Variant(true), -1, {}},
        {"empty", Variant(), 0, {}},
        {"numeric text", Variant("2.5"), 2.5, {}},
        {"text", Variant("abc"), 0, QStringLiteral("abc")},
        {"date", Variant::date(45000.5), 0, platform::dateTimeText(45000.5)},
        {"null", Variant::null(), 0, QStringLiteral("")},
    };
    setProfiles({2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearLog();
        // The other three cells are plain doubles, so any report must come from the cell under
        // test.
        const Variant in = makeArray(1, 2, 1, 2, [&](int r, int col) { return r == 2 && col == 1 ? c.cell : Variant(9.0); });
        ctl->setChartData(in);
        EXPECT_EQ(X(1)[1], c.stored);
        // The test is isNull and not isEmpty because a refused cell may have no text to show.
        // Cases that expect silence have a null QString.
        if (c.obtained.isNull()) {
            EXPECT_TRUE(logLines().isEmpty());
            EXPECT_TRUE(boxes.calls().isEmpty());
        } else {
            EXPECT_EQ(logLines(), QStringList{messageLine("ChartData", "X data not numeric.  Defaulting to 0.  (Data obtained: " + c.obtained
                                                                                + ", at index: 1, row: 2)")});
            // clearLog does not reset ErrorMsgShown, yet each refused cell gets its box: the
            // summary box belongs to one assignment and is not held back by an earlier one.
            EXPECT_EQ(boxes.calls().size(), 1);
        }
    }
}

// Long columns whose cells change type here and there, across the blocks the copy
// reads in: every cell is converted as it would be alone, and the reports come in
// the order of the reads (profile 1 X rows, profile 1 Y rows, profile 2 X, ...).
TEST_F(DataTest, MixedColumnsConvertCellByCellAcrossBlocks)
{
    constexpr int kRows = 1300, kShortRows = 700;
    // The order of the tests decides which kind a cell gets. Integers fall on multiples of 97
    // outside column 2, text lies on both sides of row 512, and multiples of 200 that are still
    // free become floats. Dividing by 4 keeps those exact, so they compare equal as doubles.
    auto mixed = [](int r, int c) -> Variant {
        if (r % 97 == 0 && c != 2)
            return Variant(std::int16_t(r % 1000));
        if (r == 1 || r == 511 || r == 512 || r == 513 || (r == 1024 && c == 4))
            return Variant("t" + QString::number(r * 10 + c));
        if (r == 1025 && c == 1)
            return Variant::null();
        if (r == kShortRows + 1 && c >= 3)
            return Variant::error(1); // below profile 2's rows: never read
        if (r % 200 == 0)
            return Variant(float(r) / 4);
        return Variant(cellValue(r, c));
    };
    // The texts made above start with "t" and cannot be numbers, so a String cell can be taken as
    // 0 without parsing it.
    auto expected = [&](int r, int c) {
        const Variant v = mixed(r, c);
        return v.type() == platform::VarType::String || v.isNull() ? 0.0 : v.toDouble();
    };
    setProfiles({kRows, kShortRows});
    ctl->setChartData(makeArray(1, kRows + 2, 1, 4, mixed));

    const int rows[] = {kRows, kRows, kShortRows, kShortRows};
    std::vector<double>* stored[] = {&X(1), &Y(1), &X(2), &Y(2)};
    QStringList lines;
    // Column c belongs to profile (c + 1) / 2 and holds X when c is odd: column 3 is X of profile
    // 2.
    for (int c = 1; c <= 4; ++c) {
        ASSERT_EQ(stored[c - 1]->size(), std::size_t(rows[c - 1]));
        for (int r = 1; r <= rows[c - 1]; ++r) {
            ASSERT_EQ((*stored[c - 1])[std::size_t(r - 1)], expected(r, c)) << "row " << r << ", column " << c;
            const Variant v = mixed(r, c);
            if (v.type() == platform::VarType::String || v.isNull())
                lines << messageLine("ChartData", QString(c % 2 ? "X" : "Y") + " data not numeric.  Defaulting to 0.  (Data obtained: "
                                                      + (v.isNull() ? QString() : v.toString()) + ", at index: " + QString::number((c + 1) / 2)
                                                      + ", row: " + QString::number(r) + ")");
        }
    }
    // There are seventeen lines: four texts in each of the four columns, plus the null at row 1025
    // of column 1. The text at row 1024 of column 4 lies below the 700 rows of profile 2 and is
    // not reported.
    EXPECT_EQ(logLines(), lines);
    EXPECT_EQ(boxes.calls().size(), 1);

    // One column the same way through the one-dimensional setter.
    clearLog();
    // Column 3 is reused as a one-dimensional array for Y of profile 2. It ends at row 700, just
    // before the error cell.
    auto column = std::make_shared<VariantArray>(1, kShortRows);
    for (int r = 1; r <= kShortRows; ++r)
        column->at(r) = mixed(r, 3);
    ctl->setProfileYData(2, Variant(column));
    for (int r = 1; r <= kShortRows; ++r)
        ASSERT_EQ(Y(2)[std::size_t(r - 1)], expected(r, 3)) << "row " << r;
    EXPECT_EQ(logLines().size(), 4); // rows 1, 511, 512, 513

    // A cell that cannot be read, blocks after bad ones, stores nothing and reports
    // only the failure.
    clearLog();
    // Gives X a first value of 1. The cell for that row is text, so a partly stored assignment
    // would leave 0 there.
    fill(1, 0);
    auto objectCell = std::make_shared<QObject>();
    ctl->setChartData(makeArray(1, kRows, 1, 4, [&](int r, int c) { return r == 1200 && c == 2 ? Variant(objectCell) : mixed(r, c); }));
    EXPECT_EQ(X(1)[0], 1.0);
    // The step text counts samples from 1 but profiles from 0, whereas the messages for bad cells
    // count both from 1.
    EXPECT_EQ(logLines(), QStringList{failureLine("Let ChartData", "read Y data at sample index 1200, profile= 0", 13)});
}

TEST_F(DataTest, BadCellsAreLoggedInOrderWithOneSummaryBox)
{
    setProfiles({5, 5});
    fill(1, 10);
    // The bad cells are placed so that reading by rows and reading by columns would log them in
    // different orders. By columns they come as (2,2), (4,3), (1,4).
    const Variant in = makeArray(1, 5, 1, 4, [](int r, int c) -> Variant {
        if (r == 4 && c == 3)
            return Variant("abc");
        if (r == 2 && c == 2)
            return Variant::error(2042);
        if (r == 1 && c == 4)
            return Variant("x y");
        return cellValue(r, c);
    });
    ctl->setChartData(in);

    EXPECT_EQ(X(2)[3], 0.0);
    // An error cell is stored as 0 like text, but its message says "Error data" because there is
    // no content to quote.
    EXPECT_EQ(Y(1)[1], 0.0);
    EXPECT_EQ(X(2)[2], 303); // the rest is stored
    EXPECT_EQ(logLines(), (QStringList{
                              messageLine("ChartData", "Y data not numeric.  Defaulting to 0.  (Error data at index: 1, row: 2)"),
                              messageLine("ChartData", "X data not numeric.  Defaulting to 0.  (Data obtained: abc, at index: 2, row: 4)"),
                              messageLine("ChartData", "Y data not numeric.  Defaulting to 0.  (Data obtained: x y, at index: 2, row: 1)"),
                          }));
    // Three bad cells make three log lines and one box, which points to the log file.
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_EQ(boxes.calls().front().text, "An error was encountered with one or more ChartData values.\rRefer to the error log file ("
                                              + logPath() + ") for more details.");
    // The assignment must leave the user's setting as it found it.
    EXPECT_TRUE(ctl->LogFile()->DisplayErrorMsg());
    // ErrorMessage keeps the last bad cell in reading order, not the first.
    EXPECT_EQ(s().log.ErrorMessage, "Y data not numeric.  Defaulting to 0.  (Data obtained: x y, at index: 2, row: 1)");
    EXPECT_EQ(container.changed, QStringList{"ChartData"});

    // Without DisplayErrorMsg the lines are written and no box is shown.
    clearLog();
    ctl->LogFile()->setDisplayErrorMsg(false);
    ctl->setChartData(in);
    EXPECT_EQ(logLines().size(), 3);
    EXPECT_TRUE(boxes.calls().isEmpty());
    EXPECT_FALSE(ctl->LogFile()->DisplayErrorMsg());
}

// A huge assignment full of bad cells writes the first lines and one line with the
// count of the others, not one line per cell; ErrorMessage still names the last cell.
TEST_F(DataTest, ManyBadCellsWriteAHundredLinesAndACount)
{
    // One bad column of 700 rows is well past the limit of a hundred lines.
    const int rows = 700;
    setProfiles({rows, rows});
    ctl->setChartData(makeArray(1, rows, 1, 4, [](int r, int c) { return c == 2 ? Variant("bad") : Variant(double(r)); }));

    const QStringList lines = logLines();
    // A hundred single lines and the line with the count.
    ASSERT_EQ(lines.size(), 101);
    EXPECT_EQ(lines[0], messageLine("ChartData", "Y data not numeric.  Defaulting to 0.  (Data obtained: bad, at index: 1, row: 1)"));
    EXPECT_EQ(lines[99], messageLine("ChartData", "Y data not numeric.  Defaulting to 0.  (Data obtained: bad, at index: 1, row: 100)"));
    // The count covers what was left out: 700 - 100 = 600.
    EXPECT_EQ(lines[100], messageLine("ChartData", "600 more bad cells were not logged (700 in all)."));
    EXPECT_EQ(s().log.ErrorMessage, "Y data not numeric.  Defaulting to 0.  (Data obtained: bad, at index: 1, row: 700)");
    EXPECT_EQ(boxes.calls().size(), 1);
    // The limit applies to the log alone; the columns after the bad one are still stored to their
    // last row.
    EXPECT_EQ(X(2)[699], 700);

    // Exactly a hundred bad cells: every one has its line, and there is no count.
    clearLog();
    // This is the boundary: the line with the count appears from the 101st bad cell on.
    setProfiles({100, 100});
    ctl->setChartData(makeArray(1, 100, 1, 4, [](int r, int c) { return c == 4 ? Variant("bad") : Variant(double(r)); }));
    EXPECT_EQ(logLines().size(), 100);
    EXPECT_TRUE(logLines().back().endsWith("index: 2, row: 100)"));
}

TEST_F(DataTest, ProfileSettersReportBadCellsWithTheirOwnWords)
{
    setProfiles({3, 3});
    auto a = std::make_shared<VariantArray>(1, 3);
    a->at(1) = Variant(1.0);
    a->at(2) = Variant::error(7);
    a->at(3) = Variant("q");
    // The value before the bad cells is kept, and only the two bad rows turn into 0.
    ctl->setProfileYData(2, Variant(a));
    EXPECT_EQ(Y(2), (std::vector<double>{1, 0, 0}));
    // These setters write "for profile index", where ChartData writes "at index". An error cell
    // has a wording of its own here too.
    EXPECT_EQ(logLines(), (QStringList{
                              messageLine("ProfileYData", "Y data not numeric.  Defaulting to 0.  (Error for profile index: 2, row: 2)"),
                              messageLine("ProfileYData", "Y data not numeric.  Defaulting to 0.  (Data obtained: q, for profile index: 2, row: 3)"),
                          }));
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.calls().front().text.startsWith("An error was encountered with one or more ProfileYData values.\r"));
}

// An assignment that lacks a cell, or meets one that cannot be read, stores nothing
// in any profile: it is reported once under its own name at the step of that cell.
TEST_F(DataTest, AFailingAssignmentStoresNothing)
{
    // The step names the first cell in reading order that could not be had, with the profile
    // counted from 0. In the table, 9 goes with a cell that is not there, 13 with a value or cell
    // of an unusable kind, and 6 with a date that has no text.
    struct Case {
        const char* what;
        std::function<void(Orvane4Ctl&)> assign;
        const char* procedure;
        const char* step;
        int error;
    };
    // The lambdas below capture this by reference, so it has to outlive the loop that runs them.
    auto objectCell = std::make_shared<QObject>();
    // The cases run against profiles of 3 and 5 samples. Rows 1 to 4 are enough for profile 1 and
    // run out at sample 5 of profile 2, which the step calls profile= 1. Rows 0 to 3 already lack
    // sample 4, and rows from 2 lack the very first. With three columns, X of profile 2 is
    // complete and its Y fails at sample 1.
    const std::vector<Case> cases = {
        {"too few rows for profile 2",
         [](Orvane4Ctl& c) { c.setChartData(makeArray(1, 4, 1, 4, cellValue)); }, "Let ChartData",
         "read X data at sample index 5, profile= 1", 9},
        {"rows from 0", [](Orvane4Ctl& c) { c.setChartData(makeArray(0, 3, 1, 4, cellValue)); }, "Let ChartData",
         "read X data at sample index 4, profile= 1", 9},
        {"rows from 2", [](Orvane4Ctl& c) { c.setChartData(makeArray(2, 9, 1, 4, cellValue)); }, "Let ChartData",
         "read X data at sample index 1, profile= 0", 9},
        {"too few columns", [](Orvane4Ctl& c) { c.setChartData(makeArray(1, 9, 1, 3, cellValue)); }, "Let ChartData",
         "read Y data at sample index 1, profile= 1", 9},
        {"one dimension", [](Orvane4Ctl& c) { c.setChartData(Variant(VariantArray(1, 9))); }, "Let ChartData",
         "read X data at sample index 1, profile= 0", 9},
        {"no array", [](Orvane4Ctl& c) { c.setChartData(Variant(3.0)); }, "Let ChartData", "read X data at sample index 1, profile= 0", 13},
        {"an object cell",
         [&](Orvane4Ctl& c) {
             // Row 2 of column 4 is the second Y of profile 2, so the three columns before it have
             // been read in full by then.
             c.setChartData(makeArray(1, 9, 1, 4, [&](int r, int col) { return r == 2 && col == 4 ? Variant(objectCell) : Variant(1.0); }));
         },
         "Let ChartData", "read Y data at sample index 2, profile= 1", 13},
        // A date cell outside the calendar has no text for its message: refused.
        {"a date cell that is not a number",
         [&](Orvane4Ctl& c) {
             c.setChartData(makeArray(1, 9, 1, 4, [&](int r, int col) { return r == 3 && col == 1 ? Variant::date(std::nan("")) : Variant(1.0); }));
         },
         "Let ChartData", "read X data at sample index 3, profile= 0", 6},
        {"a date cell far beyond the calendar",
         [&](Orvane4Ctl& c) {
             // The bad date is in the last row needed, after four good cells, and those must not
             // be stored either.
             auto a = std::make_shared<VariantArray>(1, 5);
             for (int r = 1; r <= 5; ++r)
                 a->at(r) = r == 5 ? Variant::date(1e300) : Variant(1.0);
             c.setProfileYData(2, Variant(a));
         },
         "Let ProfileYData", "read Y data at sample index 5, profile= 1", 6},
        {"a double block too short",
         [](Orvane4Ctl& c) {
             // Four rows of four doubles: as with the host array above, sample 5 of profile 2 is
             // lacking.
             std::vector<double> b(4 * 4, 1.0);
             c.setChartData(b.data(), 4, 4);
         },
         "Let ChartData", "read X data at sample index 5, profile= 1", 9},
        {"a double block too narrow",
         [](Orvane4Ctl& c) {
             std::vector<double> b(9 * 3, 1.0);
             c.setChartData(b.data(), 9, 3);
         },
         "Let ChartData", "read Y data at sample index 1, profile= 1", 9},
        {"no double block", [](Orvane4Ctl& c) { c.setChartData(nullptr, 9, 4); }, "Let ChartData",
         "read X data at sample index 1, profile= 0", 13},
        {"a pair block too short",
         [](Orvane4Ctl& c) {
             // One pair covers the first sample of profile 2, so the second is the first one
             // lacking.
             const double b[] = {1, 2};
             c.setProfileData(2, b, 1);
         },
         "Let ProfileData", "read X data at sample index 2, profile= 1", 9},
        {"a 2-D array for X", [](Orvane4Ctl& c) { c.setProfileXData(1, makeArray(1, 9, 1, 2, cellValue)); }, "Let ProfileXData",
         "read X data at sample index 1, profile= 0", 9},
        {"a short Y array", [](Orvane4Ctl& c) { c.setProfileYData(2, Variant(VariantArray(1, 2))); }, "Let ProfileYData",
         "read Y data at sample index 3, profile= 1", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setProfiles({3, 5});
        fill(1, 10);
        fill(2, 20);
        // Neither setProfiles nor clearLog resets this. Left on from the case before, it would
        // hold back the box that is counted below.
        s().log.ErrorMsgShown = false;
        // Both flags start off, so a failed assignment that touched either would show.
        s().RescaleNeeded = false;
        s().ChartDataLoaded = false;
        clearLog();
        container.changed.clear();

        c.assign(*ctl);

        // These are the values from fill: 10 + 1 to 10 + 3 for profile 1, and 20 + 1 to 20 + 5 for
        // profile 2.
        EXPECT_EQ(X(1), (std::vector<double>{11, 12, 13}));
        EXPECT_EQ(Y(1), (std::vector<double>{-11, -12, -13}));
        EXPECT_EQ(X(2), (std::vector<double>{21, 22, 23, 24, 25}));
        EXPECT_EQ(Y(2), (std::vector<double>{-21, -22, -23, -24, -25}));
        EXPECT_EQ(logLines(), QStringList{failureLine(c.procedure, c.step, c.error)});
        EXPECT_EQ(boxes.calls().size(), 1); // the failure's own box, no summary
        EXPECT_TRUE(s().log.ErrorMsgShown);
        EXPECT_FALSE(s().RescaleNeeded);
        EXPECT_FALSE(s().ChartDataLoaded);
        EXPECT_TRUE(container.changed.isEmpty());
        EXPECT_TRUE(ctl->LogFile()->DisplayErrorMsg());
    }
}

TEST_F(DataTest, BadCellsBeforeAFailureAreNotReported)
{
    setProfiles({3});
    // Three samples are needed and two rows are given. The two texts are read before row 3 turns
    // out to be lacking.
    ctl->setChartData(makeArray(1, 2, 1, 2, [](int, int) { return Variant("abc"); }));
    // Reports of bad cells wait until the reading is complete, so a failure drops them and is
    // logged alone.
    EXPECT_EQ(logLines(), QStringList{failureLine("Let ChartData", "read X data at sample index 3, profile= 0", 9)});
    EXPECT_EQ(boxes.calls().size(), 1);
}

TEST_F(DataTest, AProfileIndexOutOfRangeIsReportedAndChangesNothing)
{
    setProfiles({3, 3});
    fill(1, 10);
    fill(2, 20);
    const Variant pairs = makeArray(1, 3, 1, 2, cellValue);
    const Variant column = Variant(VariantArray(1, 3));
    struct Case {
        const char* name;
        std::function<Variant(short)> get;
        std::function<void(short)> set;
    };
    // The last case repeats ProfileData with a block of doubles, and that overload must refuse the
    // index in the same words.
    const Case cases[] = {
        {"ProfileData", [&](short i) { return ctl->ProfileData(i); }, [&](short i) { ctl->setProfileData(i, pairs); }},
        {"ProfileXData", [&](short i) { return ctl->ProfileXData(i); }, [&](short i) { ctl->setProfileXData(i, column); }},
        {"ProfileYData", [&](short i) { return ctl->ProfileYData(i); }, [&](short i) { ctl->setProfileYData(i, column); }},
        {"ProfileData", [&](short i) { return ctl->ProfileData(i); },
         [&](short i) {
             const double b[] = {1, 2, 3, 4, 5, 6};
             ctl->setProfileData(i, b, 3);
         }},
    };
    for (const Case& c : cases) {
        // With two profiles the valid indexes are 1 and 2. These values lie just outside both
        // ends, plus a negative one.
        for (short index : {short(0), short(3), short(-1)}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(index));
            clearLog();
            s().RescaleNeeded = false;
            s().ChartDataLoaded = false;
            container.changed.clear();
            // The message names the refused index and says that nothing happened.
            const QString lead = QString(c.name) + " profileIndex value (" + QString::number(index) + ") out of range.  ";
            const QString getMessage = lead + "Nothing was read.";
            const QString setMessage = lead + "Nothing was changed.";

            // A refused getter returns an Empty value, not an array without rows.
            EXPECT_TRUE(c.get(index).isEmpty());
            c.set(index);

            EXPECT_EQ(logLines(),
                      (QStringList{messageLine("Get " + QString(c.name), getMessage), messageLine("Let " + QString(c.name), setMessage)}));
            // The getter and the setter each show their box without ErrorMsgShown being reset in
            // between, unlike the failures that share one box.
            EXPECT_EQ(boxes.texts(),
                      (QStringList{"(Get " + QString(c.name) + ") - " + getMessage, "(Let " + QString(c.name) + ") - " + setMessage}));
            EXPECT_EQ(X(1), (std::vector<double>{11, 12, 13}));
            EXPECT_EQ(Y(1), (std::vector<double>{-11, -12, -13}));
            EXPECT_FALSE(s().RescaleNeeded);
            EXPECT_FALSE(s().ChartDataLoaded);
            EXPECT_TRUE(container.changed.isEmpty());
        }
    }
}

TEST_F(DataTest, ArraysFollowARaisedOrLoweredSampleCount)
{
    setProfiles({100});
    fill(1, 0);
    // The count changes but the vectors do not yet: they still hold 100 values until the next call
    // that needs them.
    s().Profile[0]->setNumSamples(200);

    // Reading sizes the arrays first: 200 rows, the first 100 kept.
    const Variant v = ctl->ChartData();
    expectShape(v, 200, 2);
    EXPECT_EQ(v.toArray()->at(100, 1).toDouble(), 100);
    EXPECT_EQ(v.toArray()->at(101, 1).toDouble(), 0);
    // The stored vectors have grown too, not just the array handed out.
    EXPECT_EQ(X(1).size(), 200u);
    EXPECT_TRUE(logLines().isEmpty());

    // A setter sizes them before it copies.
    s().Profile[0]->setNumSamples(300);
    ctl->setChartData(makeArray(1, 300, 1, 2, cellValue));
    EXPECT_EQ(X(1).size(), 300u);
    // The last row lies beyond the former 200, so the vectors must have been sized before the
    // copy.
    EXPECT_EQ(Y(1)[299], cellValue(300, 2));

    // Lowered: 50 rows out, the first 50 values kept.
    s().Profile[0]->setNumSamples(50);
    // Asking for X alone is enough to apply the lower count.
    expectShape(ctl->ProfileXData(1), 50, 0);
    EXPECT_EQ(X(1), std::vector<double>(X(1).begin(), X(1).begin() + 50));
    EXPECT_EQ(X(1).size(), 50u);
    // Row 50 still holds 50 * 100 + 1 = 5001 from the setter, so lowering the count cuts off the
    // tail and keeps the head.
    EXPECT_EQ(X(1)[49], cellValue(50, 1));
}

TEST_F(DataTest, AGetterMeetingShortArraysReportsAndReturnsNothing)
{
    // Arrays shorter than NumSamples with no resize pending cannot come from the
    // public interface; the getters still fail cleanly on them.
    setProfiles({4, 6});
    // Just Y of profile 2 is cut, to two of its six values.
    Y(2).resize(2);
    EXPECT_TRUE(ctl->ChartData().isEmpty());
    EXPECT_TRUE(ctl->ProfileYData(2).isEmpty());
    // A getter looks only at the vectors it returns, so X of the same profile can still be read.
    expectShape(ctl->ProfileXData(2), 6, 0);
    // Two values are left, so the third, counted from 1, is the first that is lacking.
    EXPECT_EQ(logLines(), (QStringList{failureLine("Get ChartData", "idxSamples=3", 9), failureLine("Get ProfileYData", "idxSamples=3", 9)}));
    EXPECT_EQ(boxes.calls().size(), 1); // one box until ErrorMsgShown is cleared
}

TEST_F(DataTest, ClearChartDataZeroesEverySample)
{
    setProfiles({3, 2});
    fill(1, 10);
    fill(2, 20);
    // Leaves a resize from 2 to 4 pending, which the clearing must apply so that four zeros
    // result.
    s().Profile[1]->setNumSamples(4);
    s().RescaleNeeded = false;
    // Clearing asks for a new scale but leaves this flag as it was, so it is set beforehand to
    // show that.
    s().ChartDataLoaded = true;
    ctl->ClearChartData();
    EXPECT_EQ(X(1), std::vector<double>(3, 0.0));
    EXPECT_EQ(Y(1), std::vector<double>(3, 0.0));
    EXPECT_EQ(X(2), std::vector<double>(4, 0.0));
    EXPECT_EQ(Y(2), std::vector<double>(4, 0.0));
    EXPECT_TRUE(s().RescaleNeeded);
    EXPECT_TRUE(s().ChartDataLoaded);
    // Unlike the setters, clearing sends no property notification.
    EXPECT_TRUE(container.changed.isEmpty());
}
