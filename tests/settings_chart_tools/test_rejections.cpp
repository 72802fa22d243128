// Refused values: the exact report in the message box and in the error log, the old
// value kept, and no event or notification anywhere.

#include "SettingsFixture.h"

#include "state/ToolbarClassInternal.h"
#include "state/YStackClassInternal.h"

#include <QDir>

#include <cmath>
#include <functional>

using namespace Orvane4_4;

namespace settings2 {
namespace {

// Tries setters and append calls that must be refused, from a table whose rows pair an action with
// a check of the old state and the expected report. Two tests run the whole table, one with the
// log context attached and one without. In both, a row gets fresh objects, placed by layout before
// the action so that the geometry checks have known values to find. The other two tests refuse a
// width or a height share while the log's switches, names or folder vary.
struct Refused {
    const char* what;
    // May hold more than one call: three Trend rows turn the mode on first, so that the length
    // itself is what gets refused.
    std::function<void(Objects&)> set;
    // Reads the state back through the getters. The four append rows just return true, having no
    // stored value to compare, and rest on the report and the event list.
    std::function<bool(Objects&)> kept;
    QString procedure;
    QString message;
};

// Objects as the control leaves them after a layout pass, so that a refused
// geometry Let can be seen to keep the last layout's value.
void placeByLayout(Objects& o)
{
    // The arguments run left, width, top, height: the stack gets Left 10, Width 20, Top 30, Height
    // 40. The numbers differ so that a mix-up fails the checks.
    YStackClass::Internal::Class_SetGeometry(o.stack, 10, 20, 30, 40);
    ToolbarClass::Internal::Class_SetGeometry(o.toolbar, 1, 500, 3, 28);
}

// The two closing spaces are part of the expected text; a row adds its own ending, as in "TRUE.
// Trend.AddData values not set."
const QString kEnableFirst = QStringLiteral("Trend.Enable must first be set to TRUE.  ");

// Range rows try values just outside, such as 0 and 6 for CrossHairs.Width. The pressed-state rows
// ask for the opposite of the starting state, so ZoomOutAllPressed, which starts true, is tried
// with false. YStack.Left and Toolbar.Width pass the value already held; there the kept check
// cannot tell a refusal from a store, and the report is what proves it.
std::vector<Refused> refusedRows()
{
    // Captured by copy, because the lambdas run after this function has returned. NaN compares
    // false with any limit, so a check written as "below the minimum or above the maximum" would
    // let it through.
    const double nan = std::nan("");
    // Passed as a block of two columns or as both X and Y; its numbers play no part while the mode
    // is off.
    const std::vector<double> block{1, 2, 3, 4};
    return {
        {"CrossHairs.Width 0", [](Objects& o) { o.cross.setWidth(0); }, [](Objects& o) { return o.cross.Width() == 1; }, "CrossHairs.Width",
         "Invalid input for CrossHairs.Width."},
        {"CrossHairs.Width 6", [](Objects& o) { o.cross.setWidth(6); }, [](Objects& o) { return o.cross.Width() == 1; }, "CrossHairs.Width",
         "Invalid input for CrossHairs.Width."},

        {"YStack.HeightPercentage 0.5", [](Objects& o) { o.stack.setHeightPercentage(0.5f); },
         [](Objects& o) { return o.stack.HeightPercentage() == 100.0f; }, "YStack.HeightPercentage", "Invalid input for HeightPercentage."},
        {"YStack.HeightPercentage 100.5", [](Objects& o) { o.stack.setHeightPercentage(100.5f); },
         [](Objects& o) { return o.stack.HeightPercentage() == 100.0f; }, "YStack.HeightPercentage", "Invalid input for HeightPercentage."},
        {"YStack.HeightPercentage NaN", [nan](Objects& o) { o.stack.setHeightPercentage(float(nan)); },
         [](Objects& o) { return o.stack.HeightPercentage() == 100.0f; }, "YStack.HeightPercentage", "Invalid input for HeightPercentage."},
        {"YStack.NumYScales 2 over the bound", [](Objects& o) { o.stack.setNumYScales(2); }, [](Objects& o) { return o.stack.NumYScales() == 1; },
         "YStack.NumYScales", "Invalid input for NumYScales."},
        {"YStack.NumYScales 0", [](Objects& o) { o.stack.setNumYScales(0); }, [](Objects& o) { return o.stack.NumYScales() == 1; },
         "YStack.NumYScales", "Invalid input for NumYScales."},
        {"YStack.Left", [](Objects& o) { o.stack.setLeft(10); }, [](Objects& o) { return o.stack.Left() == 10.0f; }, "YStack.Left",
         "Setting YStack(#).Left is not supported."},
        {"YStack.Top", [](Objects& o) { o.stack.setTop(0); }, [](Objects& o) { return o.stack.Top() == 30.0f; }, "YStack.Top",
         "Setting YStack(#).Top is not supported."},
        {"YStack.Width", [](Objects& o) { o.stack.setWidth(0); }, [](Objects& o) { return o.stack.Width() == 20.0f; }, "YStack.Width",
         "Setting YStack(#).Width is not supported."},
        {"YStack.Height", [](Objects& o) { o.stack.setHeight(0); }, [](Objects& o) { return o.stack.Height() == 40.0f; }, "YStack.Height",
         "Setting YStack(#).Height is not supported."},

        // With the mode off the value is not looked at.
        {"Trend.DisplayLength 5, mode off", [](Objects& o) { o.trend.setDisplayLength(5); },
         [](Objects& o) { return o.trend.DisplayLength() == 1.0; }, "Trend.DisplayLength", kEnableFirst + "Trend.DisplayLength value not set."},
        {"Trend.DisplayLength 0, mode off", [](Objects& o) { o.trend.setDisplayLength(0); },
         [](Objects& o) { return o.trend.DisplayLength() == 1.0; }, "Trend.DisplayLength", kEnableFirst + "Trend.DisplayLength value not set."},
        {"Trend.DisplayLength 0", [](Objects& o) { o.trend.setEnable(true); o.trend.setDisplayLength(0); },
         [](Objects& o) { return o.trend.DisplayLength() == 1.0; }, "Trend.DisplayLength", "Trend.DisplayLength must be greater than zero."},
        {"Trend.DisplayLength -1", [](Objects& o) { o.trend.setEnable(true); o.trend.setDisplayLength(-1); },
         [](Objects& o) { return o.trend.DisplayLength() == 1.0; }, "Trend.DisplayLength", "Trend.DisplayLength must be greater than zero."},
        {"Trend.DisplayLength NaN", [nan](Objects& o) { o.trend.setEnable(true); o.trend.setDisplayLength(nan); },
         [](Objects& o) { return o.trend.DisplayLength() == 1.0; }, "Trend.DisplayLength", "Trend.DisplayLength must be greater than zero."},
        {"Trend.AddData, mode off", [](Objects& o) { o.trend.AddData(1, platform::Variant(platform::VariantArray(1, 1, 1, 2))); },
         [](Objects&) { return true; }, "Trend.AddData", kEnableFirst + "Trend.AddData values not set."},
        {"Trend.AddData of doubles, mode off", [block](Objects& o) { o.trend.AddData(1, block, 2); }, [](Objects&) { return true; },
         "Trend.AddData", kEnableFirst + "Trend.AddData values not set."},
        {"Trend.AddDataSingleProfile, mode off",
         [](Objects& o) { o.trend.AddDataSingleProfile(1, 1, platform::Variant(platform::VariantArray(1, 1, 1, 2))); },
         [](Objects&) { return true; }, "Trend.AddDataSingleProfile", kEnableFirst + "Trend.AddDataSingleProfile values not set."},
        {"Trend.AddDataSingleProfile of doubles, mode off", [block](Objects& o) { o.trend.AddDataSingleProfile(1, 2, block, block); },
         [](Objects&) { return true; }, "Trend.AddDataSingleProfile", kEnableFirst + "Trend.AddDataSingleProfile values not set."},

        {"Toolbar.Left", [](Objects& o) { o.toolbar.setLeft(0); }, [](Objects& o) { return o.toolbar.Left() == 1.0f; }, "Toolbar.Left",
         "Setting Toolbar Left is not supported."},
        {"Toolbar.Top", [](Objects& o) { o.toolbar.setTop(0); }, [](Objects& o) { return o.toolbar.Top() == 3.0f; }, "Toolbar.Top",
         "Setting Toolbar Top is not supported."},
        {"Toolbar.Width", [](Objects& o) { o.toolbar.setWidth(500); }, [](Objects& o) { return o.toolbar.Width() == 500.0f; }, "Toolbar.Width",
         "Setting Toolbar Width is not supported."},
        {"Toolbar.Height", [](Objects& o) { o.toolbar.setHeight(0); }, [](Objects& o) { return o.toolbar.Height() == 28.0f; }, "Toolbar.Height",
         "Setting Toolbar Height is not supported."},
        {"Toolbar.Buttons empty", [](Objects& o) { o.toolbar.setButtons(nullptr); }, [](Objects& o) { return o.toolbar.Buttons().get() == &o.buttons; },
         "Toolbar.Buttons", "Invalid input for Toolbar.Buttons.  An object is required."},

        {"ToolbarButton.CrosshairsPressed", [](Objects& o) { o.buttons.setCrosshairsPressed(true); },
         [](Objects& o) { return !o.buttons.CrosshairsPressed(); }, "ToolbarButton.CrosshairsPressed", "Setting CrosshairsPressed is not supported."},
        {"ToolbarButton.ZoomInOutPressed", [](Objects& o) { o.buttons.setZoomInOutPressed(true); },
         [](Objects& o) { return !o.buttons.ZoomInOutPressed(); }, "ToolbarButton.ZoomInOutPressed", "Setting ZoomInOutPressed is not supported."},
        {"ToolbarButton.ZoomOutAllPressed", [](Objects& o) { o.buttons.setZoomOutAllPressed(false); },
         [](Objects& o) { return o.buttons.ZoomOutAllPressed(); }, "ToolbarButton.ZoomOutAllPressed", "Setting ZoomOutAllPressed is not supported."},
        {"ToolbarButton.PanPressed", [](Objects& o) { o.buttons.setPanPressed(true); }, [](Objects& o) { return !o.buttons.PanPressed(); },
         "ToolbarButton.PanPressed", "Setting PanPressed is not supported."},
        {"ToolbarButton.ExportDataDestination 2", [](Objects& o) { o.buttons.setExportDataDestination(2); },
         [](Objects& o) { return o.buttons.ExportDataDestination() == edFile; }, "ToolbarButton.ExportDataDestination",
         "Invalid input for ExportDataDestination."},
        {"ToolbarButton.ExportDataDestination -1", [](Objects& o) { o.buttons.setExportDataDestination(-1); },
         [](Objects& o) { return o.buttons.ExportDataDestination() == edFile; }, "ToolbarButton.ExportDataDestination",
         "Invalid input for ExportDataDestination."},
    };
}

TEST_F(SettingsTest, RefusedValuesAreReportedOnceAndChangeNothing)
{
    for (const auto& row : refusedRows()) {
        // New objects for each row: some Trend rows leave the mode on, and a shared trend would
        // then spoil any mode-off row run after them.
        Objects o;
        o.attachAll([this](CheckingSetting& s) { attach(s); });
        placeByLayout(o);
        // Comes after attaching and layout, so that the single report expected below stems from
        // the row's own action.
        resetReports();
        row.set(o);
        EXPECT_TRUE(row.kept(o)) << row.what;
        expectOneReport(row.procedure, row.message, QString::fromLatin1(row.what));
        // Also holds for the rows that turn the trend's mode on, so enabling it must record no
        // event either.
        EXPECT_EQ(o.rec.events, QStringList()) << row.what;
    }
}

// An object a host created never gets a log context: a refused value is still
// refused, shown through the message-box service, and never thrown to the host.
TEST_F(SettingsTest, ObjectsWithoutLogContextStillRefuseAndShowTheBox)
{
    for (const auto& row : refusedRows()) {
        Objects o;
        placeByLayout(o);
        sink.clear();
        EXPECT_NO_THROW(row.set(o)) << row.what;
        EXPECT_TRUE(row.kept(o)) << row.what;
        // Comparing the whole list checks the count as well as the text: one box, for instance
        // "(YStack.Top) - Setting YStack(#).Top is not supported."
        EXPECT_EQ(sink.texts(), QStringList{QLatin1Char('(') + row.procedure + QStringLiteral(") - ") + row.message}) << row.what;
        EXPECT_EQ(o.rec.events, QStringList()) << row.what;
    }
    // Checked once after the loop: a line written by any row would have left the file behind.
    EXPECT_FALSE(QFile::exists(logPath()));
}

// The log settings are read afresh at every report.
TEST_F(SettingsTest, ReportsFollowTheCurrentLogSettings)
{
    struct Row {
        bool enable, display;
        bool line, box;
    };
    // All four combinations, to show that the switches are independent: the second row expects a
    // box without a line, the third a line without a box.
    const Row rows[] = {{true, true, true, true}, {false, true, false, true}, {true, false, true, false}, {false, false, false, false}};
    CrossHairsClass cross;
    // Attached once, before any switch changes: the object has to go on consulting the shared log
    // rather than keep the settings of this moment.
    attach(cross);
    for (const auto& r : rows) {
        resetReports();
        log->setEnable(r.enable);
        log->setDisplayErrorMsg(r.display);
        cross.setWidth(9);
        EXPECT_EQ(logLines().size(), r.line ? 1 : 0) << r.enable << r.display;
        EXPECT_EQ(sink.texts().size(), r.box ? 1 : 0) << r.enable << r.display;
    }
    // Names changed after the context was given appear in the next line; every
    // refusal shows its own box.
    resetReports();
    // The last row switched both off; without these two calls neither a line nor a box would
    // appear.
    log->setEnable(true);
    log->setDisplayErrorMsg(true);
    log->setFormName(QStringLiteral("frmOther"));
    // An empty instance name still leaves its dot, giving "[frmOther.]".
    log->setCTRLInstName(QString());
    cross.setWidth(0);
    cross.setWidth(7);
    // Built after the refusals, so the match needs platform::now() to give the same text here as
    // it did during them.
    const QString line = QStringLiteral("[frmOther.] ") + platform::dateTimeText(platform::now())
        + QStringLiteral(" Error message: (CrossHairs.Width) Invalid input for CrossHairs.Width.");
    // The message does not name the refused value, so 0 and 7 give equal lines; the second is
    // appended, neither merged with the first nor written over it.
    EXPECT_EQ(logLines(), (QStringList{line, line}));
    EXPECT_EQ(sink.texts().size(), 2);
}

// A log that cannot be written loses the line, but the setter neither fails nor
// stores the value, and the box still shows.
TEST_F(SettingsTest, AnUnwritableLogNeverFailsTheSetter)
{
    // A folder that does not exist, and one where the log's name is taken by a
    // folder (which no permission lets a file be opened over).
    const QString blocked = dir.path() + QStringLiteral("/blocked");
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/OrvaneERR.log")));
    const QString folders[] = {dir.path() + QStringLiteral("/missing"), blocked};
    for (const QString& folder : folders) {
        YStackClass stack;
        CheckingSetting::Internal::Class_SetLogContext(stack, folder, log);
        sink.clear();
        // 0 is a refused share, so the setter has a line to write and meets the unusable folder.
        EXPECT_NO_THROW(stack.setHeightPercentage(0)) << qPrintable(folder);
        EXPECT_EQ(stack.HeightPercentage(), 100.0f);
        // A single box: the failed write must not bring one of its own.
        EXPECT_EQ(sink.texts(), QStringList{"(YStack.HeightPercentage) - Invalid input for HeightPercentage."});
    }
}

} // namespace
} // namespace settings2
