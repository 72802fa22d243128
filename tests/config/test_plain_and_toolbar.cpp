// Plain values with their notifications, the Toolbar assignment applied to the
// built-in toolbar at once, and the Scrollbars assignment marked pending.

#include "ConfigFixture.h"

#include "platform/Toolbar.h"

#include <functional>

using namespace Orvane4_4;
using configtest::ConfigTest;

// Each row pairs a setter with a read through the matching getter, and its name is also the
// notification expected from that setter, so a further plain property needs only one more row.
TEST_F(ConfigTest, PlainValuesAreStoredAndNotified)
{
    struct Row {
        const char* name;
        std::function<void(Orvane4Ctl&)> set;
        std::function<bool(Orvane4Ctl&)> holds;
    };
    const Row rows[] = {
        {"Title", [](Orvane4Ctl& c) { c.setTitle(QStringLiteral("Pressure \"A\" & flow")); },
         [](Orvane4Ctl& c) { return c.Title() == "Pressure \"A\" & flow"; }},
        {"BackColor", [](Orvane4Ctl& c) { c.setBackColor(0x102030); }, [](Orvane4Ctl& c) { return c.BackColor() == 0x102030; }},
        {"YStacking", [](Orvane4Ctl& c) { c.setYStacking(true); }, [](Orvane4Ctl& c) { return c.YStacking(); }},
        {"ZoomWindowColor", [](Orvane4Ctl& c) { c.setZoomWindowColor(255); }, [](Orvane4Ctl& c) { return c.ZoomWindowColor() == 255; }},
        {"OverrideSaveImageButton", [](Orvane4Ctl& c) { c.setOverrideSaveImageButton(true); },
         [](Orvane4Ctl& c) { return c.OverrideSaveImageButton(); }},
        {"OverrideExportDataButton", [](Orvane4Ctl& c) { c.setOverrideExportDataButton(true); },
         [](Orvane4Ctl& c) { return c.OverrideExportDataButton(); }},
        {"OverridePrintButton", [](Orvane4Ctl& c) { c.setOverridePrintButton(true); },
         [](Orvane4Ctl& c) { return c.OverridePrintButton(); }},
    };
    for (const Row& r : rows) {
        // Cleared for every row, because the comparison below is with the whole list: two calls
        // must give two entries with the row's name and nothing else.
        container.names.clear();
        r.set(*ctl);
        EXPECT_TRUE(r.holds(*ctl)) << r.name;
        // Storing the value already held notifies again.
        r.set(*ctl);
        EXPECT_EQ(container.names, (QStringList{QLatin1String(r.name), QLatin1String(r.name)})) << r.name;
    }
    expectNoReport();
}

namespace {

// In the same order as the expected array in the toolbar test, which is matched to it by index.
// Seven keys stand against six switches, since ZoomInOut and ZoomOutAll share one.
const char* const kButtonKeys[] = {"Crosshairs", "ZoomInOut", "ZoomOutAll", "Pan", "SaveImage", "ExportData", "PrintChart"};

// The rows fill this by position and all fields are bool, so a change in the field order would
// alter the meaning of the rows without a compile error.
struct Flags {
    bool crosshairs, zoom, pan, saveImage, exportData, print;
};

// Builds a toolbar as a host would hand it in. Its tips and export settings differ from those of
// the control's own Buttons object, so a value copied by mistake shows up in the test.
std::shared_ptr<ToolbarClass> hostToolbar(const Flags& f)
{
    auto t = std::make_shared<ToolbarClass>();
    t->setVisible(false);
    ToolbarButtonClass& b = *t->Buttons();
    b.setCrosshairsVisible(f.crosshairs);
    b.setZoomVisible(f.zoom);
    b.setPanVisible(f.pan);
    b.setSaveImageVisible(f.saveImage);
    b.setExportDataVisible(f.exportData);
    b.setPrintVisible(f.print);
    b.setCrosshairsToolTipText(QStringLiteral("host tip"));
    b.setPrintToolTipText(QStringLiteral("host tip"));
    b.setExportDataDelimiter(QStringLiteral(";"));
    b.setExportDataDestination(edClipboard);
    b.setExportDataVisibleProfilesOnly(true);
    return t;
}

} // namespace

TEST_F(ConfigTest, ToolbarAssignmentAppliesButtonVisibilityAtOnce)
{
    platform::Toolbar& bar = *state().PicToolbar;
    // Held from before the first assignment, so the pointer comparison in the loop can tell a copy
    // into this object from a replacement by the host's one.
    const std::shared_ptr<ToolbarButtonClass> ownButtons = ctl->Toolbar()->Buttons();
    ownButtons->setCrosshairsToolTipText(QStringLiteral("own crosshairs tip"));
    ownButtons->setPrintToolTipText(QStringLiteral("own print tip"));
    ownButtons->setExportDataDelimiter(QStringLiteral(","));

    struct Row {
        const char* name;
        Flags flags;
        // Counts buttons, not switches: with zoom off two of the seven go, leaving 5, and with the
        // three output switches off 4 remain.
        int buttonsShown;
    };
    const Row rows[] = {
        {"all hidden", {false, false, false, false, false, false}, 0},
        {"pan hidden", {true, true, false, true, true, true}, 6},
        // One switch shows or hides both zoom buttons.
        {"zoom hidden", {true, false, true, true, true, true}, 5},
        {"output hidden", {true, true, true, false, false, false}, 4},
        {"all shown", {true, true, true, true, true, true}, 7},
    };
    // The rows run on one control, so each starts from the visibility the row before it left. The
    // last row thereby also shows that buttons hidden earlier come back.
    for (const Row& r : rows) {
        resetReports();
        const auto host = hostToolbar(r.flags);
        ctl->setToolbar(host);
        SCOPED_TRACE(r.name);
        const bool expected[] = {r.flags.crosshairs, r.flags.zoom, r.flags.zoom, r.flags.pan, r.flags.saveImage, r.flags.exportData, r.flags.print};
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(bar.buttonVisible(QLatin1String(kButtonKeys[k])), expected[k]) << kButtonKeys[k];
        // A hidden button takes up no width: all hidden gives 0, and all shown gives seven button
        // widths.
        EXPECT_EQ(bar.width(), bar.buttonWidth() * r.buttonsShown);

        // The settings: switches copied into the own Buttons object, the rest kept.
        EXPECT_EQ(ctl->Toolbar()->Buttons(), ownButtons);
        EXPECT_NE(ctl->Toolbar()->Buttons(), host->Buttons());
        EXPECT_FALSE(ctl->Toolbar()->Visible());
        EXPECT_EQ(ownButtons->PanVisible(), r.flags.pan);
        EXPECT_EQ(ownButtons->CrosshairsToolTipText(), "own crosshairs tip");
        EXPECT_EQ(ownButtons->PrintToolTipText(), "own print tip");
        EXPECT_EQ(bar.toolTip(QStringLiteral("Crosshairs")), "own crosshairs tip");
        EXPECT_EQ(ownButtons->ExportDataDelimiter(), ",");
        // The test never sets these two on the own object, so edFile and false are what it held
        // before; the host's edClipboard and true must not arrive.
        EXPECT_EQ(ownButtons->ExportDataDestination(), edFile);
        EXPECT_FALSE(ownButtons->ExportDataVisibleProfilesOnly());
        EXPECT_EQ(container.names, QStringList{"Toolbar"});
        expectNoReport();
    }
    // The host's Buttons object is not listened to after the assignment.
    const auto host = hostToolbar({true, true, true, true, true, true});
    ctl->setToolbar(host);
    host->Buttons()->setPanVisible(false);
    EXPECT_TRUE(bar.buttonVisible(QStringLiteral("Pan")));
}

TEST_F(ConfigTest, ScrollbarsAssignmentMarksTheChangePending)
{
    ChartState& s = state();
    // Cleared by hand, so that the true read below can come only from the assignment.
    s.ScrollbarChangePending = false;
    auto host = std::make_shared<ScrollbarClass>();
    host->setHorizontalVisible(false);
    ctl->setScrollbars(host);
    EXPECT_TRUE(s.ScrollbarChangePending);
    EXPECT_FALSE(ctl->Scrollbars()->HorizontalVisible());
    EXPECT_TRUE(ctl->Scrollbars()->VerticalVisible());
    EXPECT_EQ(container.names, QStringList{"Scrollbars"});

    // A refused assignment marks nothing.
    s.ScrollbarChangePending = false;
    ctl->setScrollbars(nullptr);
    EXPECT_FALSE(s.ScrollbarChangePending);
}
