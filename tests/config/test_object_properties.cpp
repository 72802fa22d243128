// Object-valued properties: the getters hand out the control's own objects, the
// setters copy values into them, index errors and empty references are refused.

#include "ConfigFixture.h"

#include "state/ProfileClassInternal.h"

#include <functional>

using namespace Orvane4_4;
using configtest::ConfigTest;

namespace {

// Two routes to the same object: get goes through the public getter, own reads the control's state
// directly. The test compares the addresses the two routes yield.
struct GetterCase {
    const char* name;
    std::function<const QObject*(Orvane4Ctl&)> get;
    std::function<const QObject*(ChartState&)> own;
};

} // namespace

TEST_F(ConfigTest, GettersHandOutTheControlsOwnObjects)
{
    // The public indexes start at 1 and the state arrays at 0, so YStack(10) must be YStack[9] and
    // XGrid(1) must be XAxis[0].Grid. Both ends of the range are covered for YStack, which shows a
    // shift by one in either direction.
    const GetterCase cases[] = {
        {"Trend", [](Orvane4Ctl& c) { return c.Trend().get(); }, [](ChartState& s) { return s.m_Trend.get(); }},
        {"LogFile", [](Orvane4Ctl& c) { return c.LogFile().get(); }, [](ChartState& s) { return s.log.m_LogFile.get(); }},
        {"TitleFont", [](Orvane4Ctl& c) { return c.TitleFont().get(); }, [](ChartState& s) { return s.TitleFont.get(); }},
        {"Toolbar", [](Orvane4Ctl& c) { return c.Toolbar().get(); }, [](ChartState& s) { return s.m_Toolbar.get(); }},
        {"Legend", [](Orvane4Ctl& c) { return c.Legend().get(); }, [](ChartState& s) { return s.Legend.get(); }},
        {"CrossHairs", [](Orvane4Ctl& c) { return c.CrossHairs().get(); }, [](ChartState& s) { return s.CrossHairs.get(); }},
        {"PrintSettings", [](Orvane4Ctl& c) { return c.PrintSettings().get(); }, [](ChartState& s) { return s.PrintSettings.get(); }},
        {"Scrollbars", [](Orvane4Ctl& c) { return c.Scrollbars().get(); }, [](ChartState& s) { return s.m_Scrollbars.get(); }},
        {"Plot", [](Orvane4Ctl& c) { return c.Plot().get(); }, [](ChartState& s) { return s.Plot.get(); }},
        {"YStack(1)", [](Orvane4Ctl& c) { return c.YStack(1).get(); }, [](ChartState& s) { return s.YStack[0].get(); }},
        {"YStack(10)", [](Orvane4Ctl& c) { return c.YStack(10).get(); }, [](ChartState& s) { return s.YStack[9].get(); }},
        {"XGrid(1)", [](Orvane4Ctl& c) { return c.XGrid(1).get(); }, [](ChartState& s) { return s.XAxis[0].Grid.get(); }},
        {"YGrid(10)", [](Orvane4Ctl& c) { return c.YGrid(10).get(); }, [](ChartState& s) { return s.YAxis[9].Grid.get(); }},
        // The tenth scale exists whatever NumXScales says.
        {"XScale(10)", [](Orvane4Ctl& c) { return c.XScale(10).get(); }, [](ChartState& s) { return s.XAxis[9].Scale.get(); }},
        {"YScale(1)", [](Orvane4Ctl& c) { return c.YScale(1).get(); }, [](ChartState& s) { return s.YAxis[0].Scale.get(); }},
        {"Profile(1)", [](Orvane4Ctl& c) { return c.Profile(1).get(); }, [](ChartState& s) { return s.Profile[0].get(); }},
    };
    for (const auto& c : cases) {
        const QObject* first = c.get(*ctl);
        ASSERT_NE(first, nullptr) << c.name;
        EXPECT_EQ(first, c.own(state())) << c.name;
        // A second call must give the same address, so the getter does not build a new object for
        // each caller.
        EXPECT_EQ(c.get(*ctl), first) << c.name;
    }
    // What a host changes through a handed-out object, it changes in the control.
    ctl->XScale(3)->setLabel(QStringLiteral("Depth"));
    // Index 3 of the public property is element 2 of the state. The label is written through the
    // getter and read from the state, so a getter that handed out a copy would fail here.
    EXPECT_EQ(state().XAxis[2].Scale->Label(), "Depth");
    expectNoReport();
    EXPECT_TRUE(container.names.isEmpty());
}

namespace {

// One call with a bad index and the report it must cause. The procedure text starts with Get or
// Let, which tells reading from assigning in the report.
struct IndexCase {
    const char* name;
    std::function<bool(Orvane4Ctl&)> call; // true when the getter's result is the empty one
    const char* procedure;
    const char* message;
};

} // namespace

TEST_F(ConfigTest, BadIndexesAreReportedAndChangeNothing)
{
    // The host objects carry values that the control does not have by default, a label "host" and
    // a hidden stack. If a refused assignment reached some element after all, the loop at the end
    // of the test would find it.
    auto scale = std::make_shared<ScaleClass>();
    scale->setLabel(QStringLiteral("host"));
    auto grid = std::make_shared<LineClass>();
    auto stack = std::make_shared<YStackClass>();
    stack->setVisible(false);
    auto profile = std::make_shared<ProfileClass>();
    // The setters have no result, so their lambdas return true and the proof lies in the report
    // and in the state. The object getters must give an empty pointer, and the scale factor
    // getters 0. The indexes sit just outside 1..10, at 0 and 11, with negative ones as well; for
    // Profile the upper limit is the number of profiles, 1 here, so 2 is already refused. The
    // scale factor messages include the index, the others do not.
    const IndexCase cases[] = {
        {"Get XScale(0)", [](Orvane4Ctl& c) { return !c.XScale(0); }, "Get XScale", "Array index out of bounds"},
        {"Get XScale(11)", [](Orvane4Ctl& c) { return !c.XScale(11); }, "Get XScale", "Array index out of bounds"},
        {"Get YScale(11)", [](Orvane4Ctl& c) { return !c.YScale(11); }, "Get YScale", "Array index out of bounds"},
        {"Get XGrid(0)", [](Orvane4Ctl& c) { return !c.XGrid(0); }, "Get XGrid", "Array index out of bounds"},
        {"Get YGrid(11)", [](Orvane4Ctl& c) { return !c.YGrid(11); }, "Get YGrid", "Array index out of bounds"},
        {"Get YStack(11)", [](Orvane4Ctl& c) { return !c.YStack(11); }, "Get YStack", "Array index out of bounds"},
        {"Get YStack(-1)", [](Orvane4Ctl& c) { return !c.YStack(-1); }, "Get YStack", "Array index out of bounds"},
        {"Get Profile(2)", [](Orvane4Ctl& c) { return !c.Profile(2); }, "Get Profile", "Array index out of bounds"},
        {"Get Profile(0)", [](Orvane4Ctl& c) { return !c.Profile(0); }, "Get Profile", "Array index out of bounds"},
        {"Let XScale(11)", [&](Orvane4Ctl& c) { c.setXScale(11, scale); return true; }, "Let XScale", "Array index out of bounds"},
        {"Let YScale(0)", [&](Orvane4Ctl& c) { c.setYScale(0, scale); return true; }, "Let YScale", "Array index out of bounds"},
        {"Let XGrid(11)", [&](Orvane4Ctl& c) { c.setXGrid(11, grid); return true; }, "Let XGrid", "Array index out of bounds"},
        {"Let YGrid(0)", [&](Orvane4Ctl& c) { c.setYGrid(0, grid); return true; }, "Let YGrid", "Array index out of bounds"},
        {"Let YStack(11)", [&](Orvane4Ctl& c) { c.setYStack(11, stack); return true; }, "Let YStack", "Array index out of bounds"},
        {"Let Profile(2)", [&](Orvane4Ctl& c) { c.setProfile(2, profile); return true; }, "Let Profile", "Array index out of bounds"},
        // The index is checked before the object: an empty one at a bad index is an index error.
        {"Let XScale(11, empty)", [](Orvane4Ctl& c) { c.setXScale(11, nullptr); return true; }, "Let XScale", "Array index out of bounds"},
        {"Get XScaleFactor(11)", [](Orvane4Ctl& c) { return c.XScaleFactor(11) == 0; }, "Get XScaleFactor", "Array index (11) out of bounds"},
        {"Get YScaleFactor(0)", [](Orvane4Ctl& c) { return c.YScaleFactor(0) == 0; }, "Get YScaleFactor", "Array index (0) out of bounds"},
        {"Let XScaleFactor(11)", [](Orvane4Ctl& c) { c.setXScaleFactor(11, 2); return true; }, "Let XScaleFactor", "Array index (11) out of bounds"},
        {"Let YScaleFactor(-3)", [](Orvane4Ctl& c) { c.setYScaleFactor(-3, 2); return true; }, "Let YScaleFactor", "Array index (-3) out of bounds"},
    };
    for (const auto& c : cases) {
        // Each case starts with no boxes, no log file and no notifications, since expectOneReport
        // compares whole lists and would count what an earlier case left behind.
        resetReports();
        EXPECT_TRUE(c.call(*ctl)) << c.name;
        expectOneReport(QLatin1String(c.procedure), QLatin1String(c.message), QLatin1String(c.name));
        // The state keeps the bare message, without the procedure name that the box and the log
        // line add.
        EXPECT_EQ(state().log.ErrorMessage, QLatin1String(c.message)) << c.name;
        // A refused assignment must not tell the container that a property changed.
        EXPECT_TRUE(container.names.isEmpty()) << c.name;
    }
    // Looks at every valid index and not just the nearest one, so a bad index that was clamped or
    // wrapped onto another element would show too. The factor 2 passed to the refused setters must
    // not appear: all factors are still 1.
    for (short i = 1; i <= 10; ++i) {
        EXPECT_NE(ctl->XScale(i)->Label(), "host");
        EXPECT_NE(ctl->YScale(i)->Label(), "host");
        EXPECT_TRUE(ctl->YStack(i)->Visible());
        EXPECT_EQ(ctl->XScaleFactor(i), 1.0);
        EXPECT_EQ(ctl->YScaleFactor(i), 1.0);
    }
}

// The counterpart of the bad index test: the highest index of each range tried here must work
// without a report, so a bounds check that is one too strict fails.
TEST_F(ConfigTest, LastValidIndexesAreAccepted)
{
    // The profile limit is taken from the control, so this stays the last valid index if the
    // default number of profiles changes.
    EXPECT_TRUE(ctl->Profile(ctl->NumProfiles()));
    ctl->setProfile(ctl->NumProfiles(), std::make_shared<ProfileClass>());
    ctl->setXScale(10, std::make_shared<ScaleClass>());
    ctl->setYStack(10, std::make_shared<YStackClass>());
    ctl->setYGrid(10, std::make_shared<LineClass>());
    EXPECT_EQ(ctl->YScaleFactor(10), 1.0);
    expectNoReport();
    // The container hears the property name without the index, once for each assignment and in the
    // order of the calls. The getters called in between add nothing.
    EXPECT_EQ(container.names, (QStringList{"Profile", "XScale", "YStack", "YGrid"}));
}

namespace {

// One object-valued setter: assign builds a host object with values that differ
// from the control's defaults and assigns it, returning it; copied checks that the
// control's own object now holds them.
struct CopyCase {
    // Also the exact notification expected from the assignment, so it must be the property's name,
    // without an index even for YStack, XGrid, YGrid and Profile.
    const char* name;
    // Gives the address of the control's object, read before and after the assignment to show that
    // it was not exchanged.
    std::function<const QObject*(Orvane4Ctl&)> own;
    // Returns the host object so that the test can compare its address with the control's. For
    // Trend it also prepares the control first.
    std::function<std::shared_ptr<QObject>(Orvane4Ctl&)> assign;
    // Runs after the assignment and reads through the public getters. Where a setter leaves some
    // values alone, those are checked here as well.
    std::function<void(Orvane4Ctl&)> copied;
};

// Checks the four line values that hostLine sets. The name goes into each failure message because
// Plot, XGrid and YGrid share this helper.
void expectLine(const LineClass& l, int option, int color, int style, int width, const char* name)
{
    EXPECT_EQ(l.LineOption(), option) << name;
    EXPECT_EQ(l.LineColor(), color) << name;
    EXPECT_EQ(l.LineStyle(), style) << name;
    EXPECT_EQ(l.LineWidth(), width) << name;
}

// Each call makes a new line object, so no two cases share a host object.
std::shared_ptr<LineClass> hostLine()
{
    auto l = std::make_shared<LineClass>();
    l->setLineOption(loNone);
    l->setLineColor(0x123456);
    l->setLineStyle(soDashDot);
    l->setLineWidth(woFourPoint);
    return l;
}

} // namespace

TEST_F(ConfigTest, SettersCopyValuesIntoTheControlsOwnObjects)
{
    // The values are chosen to differ from the control's, because a value equal to the default
    // would pass even if the setter copied nothing.
    const CopyCase cases[] = {
        {"Trend", [](Orvane4Ctl& c) { return c.Trend().get(); },
         [](Orvane4Ctl& c) {
             // The control's own trend must be on before the assignment, or the copied display
             // length is refused with a report, as TrendDisplayLengthNeedsTheControlsTrendEnabled
             // shows.
             c.Trend()->setEnable(true);
             auto t = std::make_shared<TrendClass>();
             // The host trend is on while its length is set and is then switched off. The control
             // must end with length 30 and still be on; a copied Enable would turn it off.
             t->setEnable(true);
             t->setDisplayLength(30);
             t->setEnable(false);
             c.setTrend(t);
             return t;
         },
         [](Orvane4Ctl& c) {
             EXPECT_EQ(c.Trend()->DisplayLength(), 30);
             EXPECT_TRUE(c.Trend()->Enable()); // never copied
         }},
        {"TitleFont", [](Orvane4Ctl& c) { return c.TitleFont().get(); },
         [](Orvane4Ctl& c) {
             auto f = std::make_shared<FontClass>();
             f->setBold(true);
             f->setColor(255);
             f->setItalic(true);
             f->setName(QStringLiteral("Courier New"));
             f->setSize(14.5f);
             f->setStrikethru(true);
             f->setUnderline(true);
             c.setTitleFont(f);
             return f;
         },
         [](Orvane4Ctl& c) {
             const FontClass& f = *c.TitleFont();
             EXPECT_TRUE(f.Bold());
             EXPECT_EQ(f.Color(), 255);
             EXPECT_TRUE(f.Italic());
             EXPECT_EQ(f.Name(), "Courier New");
             // 14.5 has an exact float representation, so comparing for equality is sound.
             EXPECT_EQ(f.Size(), 14.5f);
             EXPECT_TRUE(f.Strikethru());
             EXPECT_TRUE(f.Underline());
         }},
        {"Legend", [](Orvane4Ctl& c) { return c.Legend().get(); },
         [](Orvane4Ctl& c) {
             auto l = std::make_shared<LegendClass>();
             // The legend is visible by default, so false is the value that proves a copy; the
             // other two switches are turned on for the same reason.
             l->setVisible(false);
             l->setBorderVisible(true);
             l->setYScaleVisible(true);
             c.setLegend(l);
             return l;
         },
         [](Orvane4Ctl& c) {
             EXPECT_FALSE(c.Legend()->Visible());
             EXPECT_TRUE(c.Legend()->BorderVisible());
             EXPECT_TRUE(c.Legend()->YScaleVisible());
         }},
        {"CrossHairs", [](Orvane4Ctl& c) { return c.CrossHairs().get(); },
         [](Orvane4Ctl& c) {
             auto x = std::make_shared<CrossHairsClass>();
             // The control starts with colour 255, width 1 and the horizontal line visible, and
             // each of these gets another value here.
             x->setColor(0x00FF00);
             x->setWidth(3);
             x->setHorizontalVisible(false);
             x->setVerticalVisible(true);
             x->setCoordsBackcolor(0xABCDEF);
             x->setCoordsVisible(false);
             x->setYCoordInLegend(true);
             c.setCrossHairs(x);
             return x;
         },
         [](Orvane4Ctl& c) {
             const CrossHairsClass& x = *c.CrossHairs();
             EXPECT_EQ(x.Color(), 0x00FF00);
             EXPECT_EQ(x.Width(), 3);
             EXPECT_FALSE(x.HorizontalVisible());
             EXPECT_TRUE(x.VerticalVisible());
             EXPECT_EQ(x.CoordsBackcolor(), 0xABCDEF);
             EXPECT_FALSE(x.CoordsVisible());
             EXPECT_TRUE(x.YCoordInLegend());
         }},
        {"PrintSettings", [](Orvane4Ctl& c) { return c.PrintSettings().get(); },
         [](Orvane4Ctl& c) {
             auto p = std::make_shared<PrintClass>();
             p->setBottomMargin(1.5);
             p->setLeftMargin(0.25);
             p->setRightMargin(2);
             p->setTopMargin(0.5);
             p->setOrientation(poLandscape);
             p->setShowDialog(false);
             c.setPrintSettings(p);
             return p;
         },
         [](Orvane4Ctl& c) {
             const PrintClass& p = *c.PrintSettings();
             // The four margins are all different, so a setter that mixed up two sides would fail.
             EXPECT_EQ(p.BottomMargin(), 1.5);
             EXPECT_EQ(p.LeftMargin(), 0.25);
             EXPECT_EQ(p.RightMargin(), 2);
             EXPECT_EQ(p.TopMargin(), 0.5);
             EXPECT_EQ(p.Orientation(), poLandscape);
             EXPECT_FALSE(p.ShowDialog());
         }},
        {"YStack", [](Orvane4Ctl& c) { return c.YStack(2).get(); },
         [](Orvane4Ctl& c) {
             auto y = std::make_shared<YStackClass>();
             // Only the second stack is assigned. It must become hidden with a height of 40, while
             // the first stays visible at 100; a setter that wrote to the wrong element would
             // break one of the two.
             y->setVisible(false);
             y->setHeightPercentage(40);
             c.setYStack(2, y);
             return y;
         },
         [](Orvane4Ctl& c) {
             EXPECT_FALSE(c.YStack(2)->Visible());
             EXPECT_EQ(c.YStack(2)->HeightPercentage(), 40.0f);
             // The number of Y scales in the stack is still 1 after the assignment.
             EXPECT_EQ(c.YStack(2)->NumYScales(), 1);
             EXPECT_TRUE(c.YStack(1)->Visible());
             EXPECT_EQ(c.YStack(1)->HeightPercentage(), 100.0f);
         }},
        {"Scrollbars", [](Orvane4Ctl& c) { return c.Scrollbars().get(); },
         [](Orvane4Ctl& c) {
             auto s = std::make_shared<ScrollbarClass>();
             s->setHorizontalVisible(false);
             s->setVerticalVisible(false);
             c.setScrollbars(s);
             return s;
         },
         [](Orvane4Ctl& c) {
             EXPECT_FALSE(c.Scrollbars()->HorizontalVisible());
             EXPECT_FALSE(c.Scrollbars()->VerticalVisible());
         }},
        {"Plot", [](Orvane4Ctl& c) { return c.Plot().get(); },
         [](Orvane4Ctl& c) {
             auto p = std::make_shared<PlotClass>();
             p->setBackColor(0x202020);
             // The border is an object inside the plot object, so the copy has to go one level
             // down. Its four values are read back through the control's own plot.
             p->setBorder(hostLine());
             c.setPlot(p);
             return p;
         },
         [](Orvane4Ctl& c) {
             EXPECT_EQ(c.Plot()->BackColor(), 0x202020);
             expectLine(*c.Plot()->Border(), loNone, 0x123456, soDashDot, woFourPoint, "Plot.Border");
         }},
        {"XGrid", [](Orvane4Ctl& c) { return c.XGrid(3).get(); },
         [](Orvane4Ctl& c) {
             auto l = hostLine();
             c.setXGrid(3, l);
             return l;
         },
         [](Orvane4Ctl& c) {
             expectLine(*c.XGrid(3), loNone, 0x123456, soDashDot, woFourPoint, "XGrid(3)");
             // The neighbouring grid must not have taken the host's colour, which shows that index
             // 3 was not applied one place too low.
             EXPECT_NE(c.XGrid(2)->LineColor(), 0x123456);
         }},
        {"YGrid", [](Orvane4Ctl& c) { return c.YGrid(10).get(); },
         [](Orvane4Ctl& c) {
             auto l = hostLine();
             c.setYGrid(10, l);
             return l;
         },
         [](Orvane4Ctl& c) { expectLine(*c.YGrid(10), loNone, 0x123456, soDashDot, woFourPoint, "YGrid(10)"); }},
        {"Profile", [](Orvane4Ctl& c) { return c.Profile(1).get(); },
         [](Orvane4Ctl& c) {
             auto p = std::make_shared<ProfileClass>();
             // Sets the values that are copied together with four that are not: the two sample
             // steps, stair mode and the legend switch. The host gives these four non-default
             // values, so that copying them by mistake would show.
             p->setVisible(false);
             p->setLabel(QStringLiteral("Pressure"));
             p->setNumSamples(250);
             p->setLineOption(loNone);
             p->setLineColor(0x0000FF);
             p->setLineStyle(soDot);
             p->setLineWidth(woThreePoint);
             p->setMarkerOption(loNone);
             p->setMarkerFillcolor(0x00FFFF);
             p->setMarkerBordercolor(0xFF00FF);
             p->setMarkerStyle(msTriangle);
             p->setMarkerSize(7);
             p->setSampleStep(5);
             p->setMarkerSampleStep(6);
             p->setStairMode(true);
             p->setDisplayInLegend(false);
             c.setProfile(1, p);
             return p;
         },
         [](Orvane4Ctl& c) {
             const ProfileClass& p = *c.Profile(1);
             EXPECT_FALSE(p.Visible());
             // The host leaves its scale numbers alone, and the control's profile must still use
             // scale 1 on both axes. A number above the chart's scale count is the subject of
             // ProfileScaleNumbersAreCheckedAgainstTheChartsCounts.
             EXPECT_EQ(p.YScale(), 1);
             EXPECT_EQ(p.XScale(), 1);
             EXPECT_EQ(p.Label(), "Pressure");
             EXPECT_EQ(p.NumSamples(), 250);
             EXPECT_EQ(p.LineOption(), loNone);
             EXPECT_EQ(p.LineColor(), 0x0000FF);
             EXPECT_EQ(p.LineStyle(), soDot);
             EXPECT_EQ(p.LineWidth(), woThreePoint);
             EXPECT_EQ(p.MarkerOption(), loNone);
             EXPECT_EQ(p.MarkerFillcolor(), 0x00FFFF);
             EXPECT_EQ(p.MarkerBordercolor(), 0xFF00FF);
             EXPECT_EQ(p.MarkerStyle(), msTriangle);
             EXPECT_EQ(p.MarkerSize(), 7);
             // Not copied: thinning, stair mode and the legend switch stay the control's.
             EXPECT_EQ(p.SampleStep(), 1);
             // The host had steps 5 and 6, stair mode on and the legend switch off; the control
             // keeps 1, 1, off and on.
             EXPECT_EQ(p.MarkerSampleStep(), 1);
             EXPECT_FALSE(p.StairMode());
             EXPECT_TRUE(p.DisplayInLegend());
         }},
    };
    for (const auto& c : cases) {
        resetReports();
        // The address is taken before the assignment, since a host may still hold an object it got
        // from the getter earlier and expects it to stay the control's.
        const QObject* before = c.own(*ctl);
        // Holding the host object until the end of the case keeps its address from being reused,
        // so the comparison below is meaningful.
        const std::shared_ptr<QObject> host = c.assign(*ctl);
        EXPECT_EQ(c.own(*ctl), before) << c.name << ": the control's object was exchanged";
        EXPECT_NE(c.own(*ctl), host.get()) << c.name << ": the host's object was kept";
        c.copied(*ctl);
        // Exactly one notification for the whole assignment, however many values were copied. In
        // the Trend case the control's trend is also switched on beforehand, and that must not
        // notify.
        EXPECT_EQ(container.names, QStringList{QLatin1String(c.name)}) << c.name;
        expectNoReport(QLatin1String(c.name));
    }
}

TEST_F(ConfigTest, LogFileCopiesNamesAndSwitches)
{
    auto host = std::make_shared<LogClass>();
    // SetUp switched the log and the boxes on, so turning both off here is a visible change. The
    // two names also differ from those the container supplies.
    host->setCTRLInstName(QStringLiteral("Chart2"));
    host->setFormName(QStringLiteral("frmOther"));
    host->setEnable(false);
    host->setDisplayErrorMsg(false);
    // A plain pointer is enough: the control keeps its object, and the next check confirms that
    // the assignment did not exchange it.
    const LogClass* own = ctl->LogFile().get();
    ctl->setLogFile(host);
    EXPECT_EQ(ctl->LogFile().get(), own);
    EXPECT_EQ(own->CTRLInstName(), "Chart2");
    EXPECT_EQ(own->FormName(), "frmOther");
    EXPECT_FALSE(own->Enable());
    EXPECT_FALSE(own->DisplayErrorMsg());
    EXPECT_EQ(container.names, QStringList{"LogFile"});

    // The setting objects read the control's log settings afresh: nothing is
    // written or shown any more.
    ctl->XScale(1)->setScaleType(7);
    expectNoReport();
}

// A fresh control has its trend off. The assignment is accepted as a whole, but its display length
// is refused: the length stays 1 although the host has 30, and the host's Enable is not taken over
// to make room for it.
TEST_F(ConfigTest, TrendDisplayLengthNeedsTheControlsTrendEnabled)
{
    auto host = std::make_shared<TrendClass>();
    host->setEnable(true);
    host->setDisplayLength(30);
    // Called after the host trend is prepared, so that only what the assignment itself reports is
    // counted.
    resetReports();
    ctl->setTrend(host);
    EXPECT_EQ(ctl->Trend()->DisplayLength(), 1.0);
    EXPECT_FALSE(ctl->Trend()->Enable());
    expectOneReport(QStringLiteral("Trend.DisplayLength"),
                    QStringLiteral("Trend.Enable must first be set to TRUE.  Trend.DisplayLength value not set."));
    // The property is still announced as changed although one value in it was refused. Bad indexes
    // and empty references, which stop the whole assignment, announce nothing.
    EXPECT_EQ(container.names, QStringList{"Trend"});
}

TEST_F(ConfigTest, ProfileScaleNumbersAreCheckedAgainstTheChartsCounts)
{
    // A profile from a chart with three Y scales, assigned to this one-scale chart.
    auto host = std::make_shared<ProfileClass>();
    // Raises the host profile's own upper limit to 3, so that it can hold scale number 3 without
    // belonging to a chart that has three scales.
    ProfileClass::Internal::Class_SetYScaleUB(*host, 3);
    host->setYScale(3);
    host->setLabel(QStringLiteral("Flow"));
    resetReports();
    ctl->setProfile(1, host);
    // 3 lies outside the control's range 1..1, so the control's profile keeps scale 1. The limit
    // that counts is the one of the receiving chart, not the one the host profile carries.
    EXPECT_EQ(ctl->Profile(1)->YScale(), 1);
    EXPECT_EQ(ctl->Profile(1)->Label(), "Flow"); // the remaining values are still copied
    expectOneReport(QStringLiteral("Profile.YScale"),
                    QStringLiteral("Profile 1 - Invalid input (3) for YScale.  Valid range is 1..1 (NumYScales)."));
    // As with Trend, one refused value does not suppress the notification for the assignment.
    EXPECT_EQ(container.names, QStringList{"Profile"});
}

// Source and target are the same object here. A setter that reset its target before reading the
// source would lose the values, and this test would show it.
TEST_F(ConfigTest, AssigningTheOwnObjectToItselfKeepsItsValues)
{
    ctl->XScale(2)->setScaleMode(smManual);
    ctl->XScale(2)->setMin(3);
    ctl->XScale(2)->setMax(9);
    // The font is an object inside the scale, so the assignment to itself has to hold for nested
    // objects too.
    ctl->XScale(2)->LabelFont()->setName(QStringLiteral("Times New Roman"));
    ctl->Profile(1)->setLabel(QStringLiteral("Self"));
    resetReports();
    ctl->setXScale(2, ctl->XScale(2));
    // The getter supplies the very object the setter writes to, for a scale, a profile and a font
    // in turn.
    ctl->setProfile(1, ctl->Profile(1));
    ctl->setTitleFont(ctl->TitleFont());
    EXPECT_EQ(ctl->XScale(2)->Min(), 3);
    EXPECT_EQ(ctl->XScale(2)->Max(), 9);
    EXPECT_EQ(ctl->XScale(2)->LabelFont()->Name(), "Times New Roman");
    EXPECT_EQ(ctl->Profile(1)->Label(), "Self");
    expectNoReport();
}

namespace {

// The property name serves twice: it builds the expected procedure and message, and it labels
// failures. The kept function checks that at least one setting survived the refused assignment.
struct NullCase {
    const char* property;
    std::function<void(Orvane4Ctl&)> assignEmpty;
    std::function<void(Orvane4Ctl&)> kept;
};

} // namespace

TEST_F(ConfigTest, EmptyReferencesAreRefusedAndKeepTheSettings)
{
    // Non-default values that an assignment of zeros would wipe out.
    ctl->Legend()->setBorderVisible(true);
    ctl->TitleFont()->setSize(12);
    // The trend is switched on first, because a display length is refused while it is off.
    ctl->Trend()->setEnable(true);
    ctl->Trend()->setDisplayLength(5);
    ctl->PrintSettings()->setOrientation(poLandscape);
    // The values sit at the indexes that the cases below assign to: stack 3, X grid 1, Y scale 2,
    // profile 1 and Y grid 1.
    ctl->YStack(3)->setHeightPercentage(30);
    ctl->XGrid(1)->setLineColor(77);
    ctl->YScale(2)->setLabel(QStringLiteral("Volts"));
    ctl->Profile(1)->setLineColor(99);
    ctl->YGrid(1)->setLineWidth(woFivePoint);

    // Properties not prepared above rely on defaults that are not zero, such as crosshair colour
    // 255, plot colour 16777215 and the label "Time (s)". The LogFile case relies on SetUp having
    // switched the log on; later cases need it to stay on, since each expects a log line.
    const NullCase cases[] = {
        {"Trend", [](Orvane4Ctl& c) { c.setTrend(nullptr); }, [](Orvane4Ctl& c) { EXPECT_EQ(c.Trend()->DisplayLength(), 5); }},
        {"LogFile", [](Orvane4Ctl& c) { c.setLogFile(nullptr); }, [](Orvane4Ctl& c) { EXPECT_TRUE(c.LogFile()->Enable()); }},
        {"TitleFont", [](Orvane4Ctl& c) { c.setTitleFont(nullptr); }, [](Orvane4Ctl& c) { EXPECT_EQ(c.TitleFont()->Size(), 12.0f); }},
        {"Toolbar", [](Orvane4Ctl& c) { c.setToolbar(nullptr); },
         [](Orvane4Ctl& c) {
             EXPECT_TRUE(c.Toolbar()->Visible());
             EXPECT_TRUE(c.Toolbar()->Buttons()->PanVisible());
         }},
        {"Legend", [](Orvane4Ctl& c) { c.setLegend(nullptr); },
         [](Orvane4Ctl& c) {
             EXPECT_TRUE(c.Legend()->Visible());
             EXPECT_TRUE(c.Legend()->BorderVisible());
         }},
        {"CrossHairs", [](Orvane4Ctl& c) { c.setCrossHairs(nullptr); },
         [](Orvane4Ctl& c) {
             EXPECT_EQ(c.CrossHairs()->Color(), 255);
             EXPECT_EQ(c.CrossHairs()->Width(), 1);
             EXPECT_TRUE(c.CrossHairs()->HorizontalVisible());
         }},
        {"PrintSettings", [](Orvane4Ctl& c) { c.setPrintSettings(nullptr); },
         [](Orvane4Ctl& c) { EXPECT_EQ(c.PrintSettings()->Orientation(), poLandscape); }},
        {"YStack", [](Orvane4Ctl& c) { c.setYStack(3, nullptr); },
         [](Orvane4Ctl& c) {
             EXPECT_EQ(c.YStack(3)->HeightPercentage(), 30.0f);
             EXPECT_TRUE(c.YStack(3)->Visible());
         }},
        {"Scrollbars", [](Orvane4Ctl& c) { c.setScrollbars(nullptr); },
         [](Orvane4Ctl& c) { EXPECT_TRUE(c.Scrollbars()->HorizontalVisible()); }},
        {"Plot", [](Orvane4Ctl& c) { c.setPlot(nullptr); }, [](Orvane4Ctl& c) { EXPECT_EQ(c.Plot()->BackColor(), 16777215); }},
        {"XGrid", [](Orvane4Ctl& c) { c.setXGrid(1, nullptr); }, [](Orvane4Ctl& c) { EXPECT_EQ(c.XGrid(1)->LineColor(), 77); }},
        {"YGrid", [](Orvane4Ctl& c) { c.setYGrid(1, nullptr); }, [](Orvane4Ctl& c) { EXPECT_EQ(c.YGrid(1)->LineWidth(), woFivePoint); }},
        {"XScale", [](Orvane4Ctl& c) { c.setXScale(1, nullptr); }, [](Orvane4Ctl& c) { EXPECT_EQ(c.XScale(1)->Label(), "Time (s)"); }},
        {"YScale", [](Orvane4Ctl& c) { c.setYScale(2, nullptr); }, [](Orvane4Ctl& c) { EXPECT_EQ(c.YScale(2)->Label(), "Volts"); }},
        {"Profile", [](Orvane4Ctl& c) { c.setProfile(1, nullptr); },
         [](Orvane4Ctl& c) {
             EXPECT_EQ(c.Profile(1)->LineColor(), 99);
             EXPECT_EQ(c.Profile(1)->NumSamples(), 100);
         }},
    };
    for (const auto& c : cases) {
        resetReports();
        const QString property = QLatin1String(c.property);
        c.assignEmpty(*ctl);
        // For Legend this gives "Invalid input for Legend.  An object is required." under the
        // procedure "Let Legend". The two spaces after the full stop are part of the text, and an
        // indexed property is named without its index.
        const QString message = QStringLiteral("Invalid input for ") + property + QStringLiteral(".  An object is required.");
        expectOneReport(QStringLiteral("Let ") + property, message, property);
        // The state must hold the message alone, as it does after an index error.
        EXPECT_EQ(state().log.ErrorMessage, message) << c.property;
        // Nothing was assigned, so the container must not be told of a change.
        EXPECT_TRUE(container.names.isEmpty()) << c.property;
        c.kept(*ctl);
    }
}
