// The interaction modes: the transition table of the toolbar and the mode
// methods, the refusal of pan before a zoom, zoom out all, the output buttons
// with and without their overrides, the zoom pointer on black, and the wait
// before printing.

#include "InteractFixture.h"

#include "Orvane4_4/ToolbarButtonClass.h"
#include "face/Modes.h"

#include "platform/CommonDialog.h"

#include "support/Waits.h"

#include <QPointer>
#include <QTimer>

using namespace Orvane4_4;
using interacttest::InteractTest;

namespace {

// The values index kModeNames and the four-slot arrays of Input, so None, Cross, Zoom, Pan must
// keep this order in all of them.
enum Mode { None, Cross, Zoom, Pan };
const char* const kModeNames[] = {"none", "crosshairs", "zoom", "pan"};

// One row of the transition table: an action and, for each of the four start modes, what it must
// leave behind. In the Crosshairs button row, slot Cross of to holds None, because a second click
// on the button ends the mode; the SetCrosshairs(True) row holds Cross in that slot, because the
// method sets rather than toggles.
struct Input {
    const char* name;
    std::function<void(InteractTest&, Orvane4Ctl&)> act;
    Mode to[4];        // end mode from none, crosshairs, zoom, pan
    bool custom[4];    // custom plot pointer afterwards
};

class Modes : public InteractTest {
protected:
    // Derives the mode from the three state flags. The sum check keeps them mutually exclusive;
    // without it two set flags would pass as whichever is tested first. It is an EXPECT because a
    // fatal assertion cannot be used in a function that returns a value.
    Mode mode()
    {
        const auto& s = st();
        EXPECT_LE(int(s.CrosshairsMode) + int(s.ZoomMode) + int(s.PanMode), 1);
        return s.CrosshairsMode ? Cross : s.ZoomMode ? Zoom : s.PanMode ? Pan : None;
    }
    // Brings the control to a known mode whatever the previous combination left, then drops the
    // events and messages this caused, so that a test sees only those of its own action. A failed
    // ASSERT here leaves only this helper; the calling test runs on.
    void enter(Mode m)
    {
        ctl->SetZoomOutAll(); // no mode, default pointer
        // This has to come after the zoom out, which leaves the Pan button disabled; with the
        // button disabled SetPan below would be refused.
        st().PicToolbar->setButtonEnabled(QStringLiteral("Pan"), true); // as after a zoom
        if (m == Cross)
            ctl->SetCrosshairs(true);
        if (m == Zoom)
            ctl->SetZoom(true);
        if (m == Pan)
            ctl->SetPan(true);
        ASSERT_EQ(mode(), m);
        clearReports();
    }
    // Qt sets this attribute when a widget is given its own cursor and clears it on unsetCursor,
    // so the result tells that there is a custom pointer, not which one.
    bool customPointer() { return plot().testAttribute(Qt::WA_SetCursor); }
};

} // namespace

TEST_F(Modes, TransitionTable)
{
    loadLine();
    // Builds a table action that clicks one toolbar button. The lambda keeps only the pointer to
    // the key, which is enough because the keys are string literals.
    auto button = [](const char* key) {
        return [key](InteractTest& t, Orvane4Ctl&) { t.clickButton(QString::fromLatin1(key)); };
    };
    const Input inputs[] = {
        {"Crosshairs button", button("Crosshairs"), {Cross, None, Cross, Cross}, {false, false, false, false}},
        {"ZoomInOut button", button("ZoomInOut"), {Zoom, Zoom, None, Zoom}, {true, true, false, true}},
        {"Pan button", button("Pan"), {Pan, Pan, Pan, None}, {true, true, true, false}},
        {"ZoomOutAll button", button("ZoomOutAll"), {None, None, None, None}, {false, false, false, false}},
        {"SetZoomOutAll", [](InteractTest&, Orvane4Ctl& c) { c.SetZoomOutAll(); }, {None, None, None, None}, {false, false, false, false}},
        {"SetZoom(True)", [](InteractTest&, Orvane4Ctl& c) { c.SetZoom(true); }, {Zoom, Zoom, Zoom, Zoom}, {true, true, true, true}},
        // A mode that ends as a side effect keeps its pointer.
        {"SetZoom(False)", [](InteractTest&, Orvane4Ctl& c) { c.SetZoom(false); }, {None, None, None, None}, {false, false, false, true}},
        {"SetPan(True)", [](InteractTest&, Orvane4Ctl& c) { c.SetPan(true); }, {Pan, Pan, Pan, Pan}, {true, true, true, true}},
        {"SetPan(False)", [](InteractTest&, Orvane4Ctl& c) { c.SetPan(false); }, {None, None, None, None}, {false, false, true, false}},
        {"SetCrosshairs(True)", [](InteractTest&, Orvane4Ctl& c) { c.SetCrosshairs(true); }, {Cross, Cross, Cross, Cross}, {false, false, false, false}},
        {"SetCrosshairs(False)", [](InteractTest&, Orvane4Ctl& c) { c.SetCrosshairs(false); }, {None, None, None, None}, {false, false, true, true}},
    };
    // Eleven actions from four start modes make 44 combinations. Each begins with enter(), so none
    // depends on the one before.
    for (const Input& in : inputs) {
        for (Mode from : {None, Cross, Zoom, Pan}) {
            const std::string what = std::string(in.name) + " from " + kModeNames[from];
            enter(from);
            in.act(*this, *ctl);
            const Mode to = in.to[from];
            EXPECT_EQ(mode(), to) << what;
            // The pointer is checked apart from the mode because the two can disagree:
            // SetZoom(False) from pan ends in no mode but leaves the custom pointer in place.
            EXPECT_EQ(customPointer(), in.custom[from]) << what;

            // Pressed states follow the mode and are mirrored to the settings object.
            const bool outAll = QString::fromLatin1(in.name).contains(QStringLiteral("ZoomOutAll"));
            const auto& tb = *st().PicToolbar;
            const auto& mirror = *ctl->Toolbar()->Buttons();
            EXPECT_EQ(tb.pressed(QStringLiteral("Crosshairs")), to == Cross) << what;
            EXPECT_EQ(tb.pressed(QStringLiteral("ZoomInOut")), to == Zoom) << what;
            EXPECT_EQ(tb.pressed(QStringLiteral("Pan")), to == Pan) << what;
            // outAll comes from the row's name, so renaming a row can change what is expected
            // here. The false cases count too: enter(None) has just zoomed out all, which presses
            // this button, and SetZoom(False) must still release it.
            EXPECT_EQ(tb.pressed(QStringLiteral("ZoomOutAll")), outAll) << what;
            EXPECT_EQ(mirror.CrosshairsPressed(), to == Cross) << what;
            EXPECT_EQ(mirror.ZoomInOutPressed(), to == Zoom) << what;
            EXPECT_EQ(mirror.PanPressed(), to == Pan) << what;
            EXPECT_EQ(mirror.ZoomOutAllPressed(), outAll) << what;

            // Crosshair events only where crosshair mode begins or ends.
            QStringList expected;
            // The order of these appends is the order expected of the events. Zooming out all from
            // crosshairs gives ZoomOutAllSelected, CrossHairsNotSelected, ZoomOutAllComplete, so
            // the mode ends between the other two.
            if (outAll)
                expected << QStringLiteral("ZoomOutAllSelected");
            if (from == Cross && to != Cross)
                expected << QStringLiteral("CrossHairsNotSelected");
            if (from != Cross && to == Cross)
                expected << QStringLiteral("CrossHairsSelected");
            if (outAll)
                expected << QStringLiteral("ZoomOutAllComplete");
            EXPECT_EQ(events, expected) << what;
            EXPECT_TRUE(messages().isEmpty()) << what << " " << qPrintable(messages().join(u'|'));
        }
    }
}

TEST_F(Modes, PanBeforeAZoomIsRefused)
{
    loadLine();
    ctl->SetZoom(true);
    clearReports();
    // Cleared by hand so that a refused call which sets it would show below.
    st().ToolbarActionPending = false;
    // Switching pan off is refused with the same message as switching it on, and zoom mode
    // survives both.
    for (bool selected : {true, false}) {
        ctl->SetPan(selected);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("(SetPan) - Can only set pan mode once chart has been zoomed in.")});
        EXPECT_TRUE(st().ZoomMode);
        EXPECT_FALSE(st().PanMode);
        EXPECT_FALSE(st().ToolbarActionPending);
        EXPECT_TRUE(events.isEmpty());
        clearReports();
    }
}

TEST_F(Modes, PanAfterAZoomWorksInsideADisabledHostWidget)
{
    // The host disables a widget the control sits in; the control's own Pan button
    // stays enabled after the zoom, so SetPan takes it.
    QWidget host;
    ctl->setParent(&host);
    loadLine();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(20, 60, 1, 2, 4, 1);
    // Qt disables the children along with the parent, so the toolbar now counts as disabled too.
    // Pan works only if the button's own enabled state is asked, not the widget's effective one.
    host.setEnabled(false);
    clearReports();
    ctl->SetPan(true);
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(u'|'));
    EXPECT_TRUE(st().PanMode);
    EXPECT_TRUE(ctl->Toolbar()->Buttons()->PanPressed());
    ctl->setParent(nullptr); // the control is the fixture's to destroy
}

TEST_F(Modes, ZoomOutAllRaisesSelectedBeforeAndCompleteAfterTheFullRepaint)
{
    loadLine();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(20, 40, 1, 2, 4, 1);
    ASSERT_DOUBLE_EQ(ctl->MinXValue(1), 20);
    // Neither handler can record -1 in a passing run, so an event that was not raised fails the
    // checks below.
    double minAtSelected = -1, minAtComplete = -1;
    unsigned rendersAtComplete = 0;
    const unsigned renders = st().RenderCount;
    // The handlers read the axis while the event is being raised: at Selected the zoomed minimum
    // of 20 must still stand, at Complete it must already be 0.
    QObject::connect(ctl.get(), &Orvane4Ctl::ZoomOutAllSelected, ctl.get(), [&] { minAtSelected = ctl->MinXValue(1); });
    QObject::connect(ctl.get(), &Orvane4Ctl::ZoomOutAllComplete, ctl.get(), [&] {
        minAtComplete = ctl->MinXValue(1);
        rendersAtComplete = st().RenderCount;
    });
    clickButton(QStringLiteral("ZoomOutAll"));
    EXPECT_EQ(minAtSelected, 20);
    EXPECT_EQ(minAtComplete, 0);
    EXPECT_EQ(ctl->MaxXValue(1), 100);
    // The count was read inside the Complete handler, so a higher value proves that a render came
    // before that event and not merely before the click returned.
    EXPECT_GT(rendersAtComplete, renders);
    // isVisibleTo asks whether the bar would show if the control did, so the result does not hang
    // on the control being on screen.
    EXPECT_FALSE(st().HScroll1->isVisibleTo(ctl.get()));
    EXPECT_FALSE(st().PicToolbar->buttonEnabled(QStringLiteral("Pan")));
}

TEST_F(Modes, ANestedZoomOutAllIsReportedAndIgnored)
{
    loadLine();
    // The handler runs synchronously inside the outer call, which makes this call a nested one.
    // One event of each kind in the list shows that the nested call raised neither.
    QObject::connect(ctl.get(), &Orvane4Ctl::ZoomOutAllSelected, ctl.get(), [&] { ctl->SetZoomOutAll(); });
    ctl->SetZoomOutAll();
    EXPECT_EQ(events, (QStringList{"ZoomOutAllSelected", "ZoomOutAllComplete"}));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("(Set_ZoomOutAll) - Nested call ignored: Set_ZoomOutAll is already running.")});
}

TEST_F(Modes, OutputButtonsRaiseTheirEventAndOverridesStopTheAction)
{
    loadLine();
    struct Case {
        const char* key;
        const char* event;
    } cases[] = {{"SaveImage", "SaveImageButtonSelected"}, {"ExportData", "ExportDataButtonSelected"}, {"PrintChart", "PrintButtonSelected"}};
    // The export and save-image actions ask for a file; the answer is Cancel.
    int dialogs = 0;
    // The hook answers in place of the dialog, and an empty optional stands for Cancel. It
    // captures the local counter by reference, so the previous hook has to be put back before this
    // test returns.
    const auto previous = platform::CommonDialog::setTestHook([&](const platform::CommonDialog&) {
        ++dialogs;
        return std::optional<platform::CommonDialog::Answer>();
    });
    for (bool overridden : {true, false}) {
        dialogs = 0;
        ctl->setOverrideSaveImageButton(overridden);
        ctl->setOverrideExportDataButton(overridden);
        ctl->setOverridePrintButton(overridden);
        for (const auto& c : cases) {
            clearReports();
            clickButton(QString::fromLatin1(c.key));
            // The event is expected in both passes: an override stops only the built-in action
            // that follows it.
            EXPECT_EQ(events, QStringList{QString::fromLatin1(c.event)}) << c.key;
        }
        EXPECT_EQ(dialogs, overridden ? 0 : 2) << "the export and save-image actions run unless overridden";
        EXPECT_EQ(st().PrintWait->isActive(), !overridden);
        // The print runs after the wait, so its count means something only once the timer has
        // stopped. In the overridden pass the timer was not started and this returns at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !st().PrintWait->isActive(); }, testsupport::kHangGuardMs));
        EXPECT_EQ(st().PrintRunCount, overridden ? 0u : 1u);
        st().PrintRunCount = 0;
    }
    platform::CommonDialog::setTestHook(previous);
}

TEST_F(Modes, ASecondPrintClickDuringTheWaitStartsNoSecondPrint)
{
    loadLine();
    // No event loop runs between the clicks, so the wait cannot end between them
    // however busy the machine is.
    clickButton(QStringLiteral("PrintChart"));
    ASSERT_TRUE(st().PrintWait->isActive());
    clickButton(QStringLiteral("PrintChart"));
    // Both clicks raise their event; only the print itself must not be doubled.
    EXPECT_EQ(events, (QStringList{"PrintButtonSelected", "PrintButtonSelected"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !st().PrintWait->isActive(); }, testsupport::kHangGuardMs));
    testsupport::waitPast(kPrintWaitMs + 200); // no second print comes after the first
    EXPECT_EQ(st().PrintRunCount, 1u);
}

TEST_F(Modes, AControlDestroyedDuringThePrintWaitPrintsNothing)
{
    loadLine();
    // A QPointer turns null when its object is destroyed, so the timer can still be asked about
    // after the control and its state are gone.
    QPointer<QTimer> wait = st().PrintWait;
    clickButton(QStringLiteral("PrintChart"));
    ASSERT_TRUE(wait && wait->isActive());
    ctl.reset();
    EXPECT_TRUE(wait.isNull()) << "the wait belongs to the control";
    testsupport::waitPast(kPrintWaitMs + 200); // nothing is left to fire
}

TEST_F(Modes, ZoomPointerOnABlackPlot)
{
    loadLine();
    // Back colour 0 is black and expects the picture made for a black background; 1 is near black
    // but expects the ordinary one.
    for (int back : {0, 1}) {
        ctl->Plot()->setBackColor(back);
        ctl->Refresh();
        // Switching zoom off and on makes the control choose its pointer again for the new back
        // colour, as zoom mode is still on from the first pass in the second.
        ctl->SetZoom(false);
        ctl->SetZoom(true);
        // Images in different formats do not compare equal, so both sides are converted to the
        // same one first.
        const QImage shown = plot().cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        const platform::PictureBox& expected = back == 0 ? *st().ZoomInImageBlackBG : *st().ZoomInImage;
        EXPECT_EQ(shown, expected.Picture().convertToFormat(QImage::Format_ARGB32)) << "back colour " << back;
    }
    // If the two pictures were alike, the loop above would pass whichever one was chosen.
    EXPECT_NE(st().ZoomInImage->Picture(), st().ZoomInImageBlackBG->Picture());
}
