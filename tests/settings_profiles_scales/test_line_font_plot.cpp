// LineClass, FontClass and PlotClass: defaults, checks, which setters notify, and
// the plot's border held by reference.

#include "SettingsFixture.h"

#include <functional>
#include <limits>

namespace settings_test {
namespace {

using LineTest = SettingsTest;

// Checks what line, font and plot objects store, refuse and announce, alone and, for fonts, inside
// a control. A refused value leaves the old one in place, sends no PropertyChanged and gives one
// report; an accepted one is stored, and some properties announce it while others stay silent.
// Loops that count reports or notifications start a round with a new object and cleared boxes, and
// set up the spy just before the call under test.
TEST_F(LineTest, NewLineHasItsCreationDefaults)
{
    const auto l = std::make_shared<LineClass>();
    EXPECT_EQ(l->LineStyle(), soSolid);
    EXPECT_EQ(l->LineWidth(), woOnePoint);
    EXPECT_EQ(l->LineOption(), loCustom);
    EXPECT_EQ(l->LineColor(), 0);
}

TEST_F(LineTest, ChecksAndNotifications)
{
    struct Row {
        const char* what;
        std::function<void(LineClass&)> set;
        QString procedure; // empty: accepted
        QString message;
        // Empty for a refusal, but also for LineColor, which is stored without a notification.
        QStringList notified;
    };
    // 0 and 6 lie just outside the styles and widths, -1 and 2 just outside the options. A new
    // line already has soSolid, yet setting it again must still notify.
    const Row rows[] = {
        {"LineStyle 0", [](LineClass& l) { l.setLineStyle(0); }, "Line.LineStyle", "Invalid input for LineStyle.", {}},
        {"LineStyle 6", [](LineClass& l) { l.setLineStyle(6); }, "Line.LineStyle", "Invalid input for LineStyle.", {}},
        {"LineWidth 0", [](LineClass& l) { l.setLineWidth(0); }, "Line.LineWidth", "Invalid input for LineWidth.", {}},
        {"LineWidth 6", [](LineClass& l) { l.setLineWidth(6); }, "Line.LineWidth", "Invalid input for LineWidth.", {}},
        {"LineOption -1", [](LineClass& l) { l.setLineOption(-1); }, "Line.LineOption", "Invalid input for LineOption.", {}},
        {"LineOption 2", [](LineClass& l) { l.setLineOption(2); }, "Line.LineOption", "Invalid input for LineOption.", {}},
        {"LineStyle dot", [](LineClass& l) { l.setLineStyle(soDot); }, {}, {}, {"LineStyle"}},
        {"LineStyle unchanged", [](LineClass& l) { l.setLineStyle(soSolid); }, {}, {}, {"LineStyle"}},
        {"LineWidth five points", [](LineClass& l) { l.setLineWidth(woFivePoint); }, {}, {}, {"LineWidth"}},
        {"LineOption none", [](LineClass& l) { l.setLineOption(loNone); }, {}, {}, {"LineOption"}},
        {"LineColor is stored silently", [](LineClass& l) { l.setLineColor(255); }, {}, {}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The file outlasts a round; a line left by the row before would fail both expectNoReport
        // and the exact comparison in expectOneReport.
        QFile::remove(logPath());
        boxes.clear();
        const auto l = std::make_shared<LineClass>();
        attach(*l);
        QSignalSpy spy(l.get(), &SettingObject::PropertyChanged);
        r.set(*l);
        EXPECT_EQ(names(spy), r.notified);
        if (r.procedure.isEmpty()) {
            expectNoReport();
        } else {
            expectOneReport(r.procedure, r.message);
            // All three are compared whichever was refused, so a refusal that disturbs a neighbour
            // fails too.
            EXPECT_EQ(l->LineStyle(), soSolid);
            EXPECT_EQ(l->LineWidth(), woOnePoint);
            EXPECT_EQ(l->LineOption(), loCustom);
        }
    }
    // One object now takes all four values, so a setter that overwrote another's value would show.
    const auto l = std::make_shared<LineClass>();
    l->setLineStyle(soDashDot);
    l->setLineWidth(woThreePoint);
    l->setLineOption(loNone);
    l->setLineColor(0x123456);
    EXPECT_EQ(l->LineStyle(), soDashDot);
    EXPECT_EQ(l->LineWidth(), woThreePoint);
    EXPECT_EQ(l->LineOption(), loNone);
    EXPECT_EQ(l->LineColor(), 0x123456);
}

TEST(FontClass, StoresEveryValueAndNotifiesUnderItsName)
{
    const auto f = std::make_shared<FontClass>();
    QSignalSpy spy(f.get(), &SettingObject::PropertyChanged);
    f->setName(QString());
    f->setSize(0.5f);
    f->setColor(0xFFFFFF);
    f->setItalic(true);
    f->setBold(true);
    f->setStrikethru(true);
    f->setUnderline(true);
    // A repeated value is not filtered out: this call adds the second "Underline" to the list.
    f->setUnderline(true);
    EXPECT_EQ(f->Name(), "");
    EXPECT_EQ(f->Size(), 0.5f);
    EXPECT_EQ(f->Color(), 0xFFFFFF);
    EXPECT_TRUE(f->Italic() && f->Bold() && f->Strikethru() && f->Underline());
    QStringList got;
    for (const auto& args : spy)
        got << args.at(0).toString();
    EXPECT_EQ(got, (QStringList{"Name", "Size", "Color", "Italic", "Bold", "Strikethru", "Underline", "Underline"}));
}

using FontTest = SettingsTest;

// A size that no font takes (not above 0, above the largest font, not a number) is
// refused and reported; the font keeps its size and notifies nothing. Every size a
// font takes is kept.
TEST_F(FontTest, SizeRefusesWhatNoFontCanTake)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Floats near 2160 are about 0.00024 apart, so 2160.001f is a separate value just above the
    // limit. -0.0f equals 0.0f and is refused with it.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), inf, -inf, -3.5f, -0.001f, 0.0f, -0.0f, 2160.001f,
                            5000.0f, 1e6f, std::numeric_limits<float>::max()}) {
        SCOPED_TRACE(bad);
        QFile::remove(logPath());
        boxes.clear();
        const auto f = std::make_shared<FontClass>();
        attach(*f);
        // Set before the spy exists, so that its own notification is not counted below.
        f->setSize(12);
        QSignalSpy spy(f.get(), &SettingObject::PropertyChanged);
        f->setSize(bad);
        EXPECT_EQ(f->Size(), 12.0f);
        EXPECT_EQ(spy.count(), 0);
        expectOneReport("Font.Size", "Invalid input for Size.");
    }
    // Runs from the smallest positive float up to 2160 itself, so the upper limit is inclusive.
    for (const float good : {std::numeric_limits<float>::denorm_min(), 0.5f, 1.0f, 8.25f, 72.0f, 2160.0f}) {
        SCOPED_TRACE(good);
        boxes.clear();
        const auto f = std::make_shared<FontClass>();
        attach(*f);
        f->setSize(good);
        EXPECT_EQ(f->Size(), good);
        EXPECT_TRUE(boxes.calls().isEmpty());
    }
}

// Whatever size the fonts of a shown control were given, refused or kept, the next
// Refresh draws without an error. (Fonts whose heights above or below the plot add
// up to more than 32767 twips, some 1400 points, do not fit the layout's 16-bit
// heights and are reported there as an overflow, whatever the screen.)
TEST_F(FontTest, RefreshAfterAnySizeRaisesNoError)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (const float size : {0.0f, -1.0f, 5000.0f, 1e6f, std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::quiet_NaN(), inf, 0.01f, 1.0f, 8.25f, 72.0f, 300.0f}) {
        SCOPED_TRACE(size);
        // A new control each time, so that a size accepted in one round cannot carry over to the
        // next.
        Orvane4Ctl ctl;
        ctl.resize(600, 400);
        ctl.show();
        ctl.setTitle(QStringLiteral("Title"));
        ctl.XScale(1)->setLabel(QStringLiteral("X"));
        // Refused sizes would show boxes of their own, so these are silenced while the fonts are
        // set.
        ctl.LogFile()->setDisplayErrorMsg(false);
        ctl.TitleFont()->setSize(size);
        ctl.XScale(1)->TicksFont()->setSize(size);
        ctl.XScale(1)->LabelFont()->setSize(size);
        ctl.YScale(1)->LabelVerticalFont()->setSize(size);
        // Back on before Refresh; otherwise a drawing error could go unseen and the check would
        // pass for nothing.
        ctl.LogFile()->setDisplayErrorMsg(true);
        boxes.clear();
        ctl.Refresh();
        EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    }
}

// The control's own fonts report to its error log.
TEST_F(FontTest, ControlFontsReportToTheControlsLog)
{
    Orvane4Ctl ctl;
    // The switch belongs to the control's LogFile, so the empty sink at the end shows that its
    // fonts obey that log.
    ctl.LogFile()->setDisplayErrorMsg(false);
    boxes.clear();
    ctl.TitleFont()->setSize(-1);
    ctl.XScale(1)->TicksFont()->setSize(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(ctl.TitleFont()->Size(), 8.0f);
    EXPECT_EQ(ctl.XScale(1)->TicksFont()->Size(), 8.0f);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST(PlotClass, DefaultsAndSilentSetters)
{
    // This test has no fixture and brings its own sink to record boxes.
    platform::RecordingMessageSink boxes;
    const auto p = std::make_shared<PlotClass>();
    // 16777215 is 0xFFFFFF, white.
    EXPECT_EQ(p->BackColor(), 16777215);
    // ASSERT rather than EXPECT, since the next lines dereference the border.
    ASSERT_TRUE(p->Border());
    EXPECT_EQ(p->Border()->LineStyle(), soSolid);
    EXPECT_EQ(p->Border()->LineWidth(), woOnePoint);
    EXPECT_EQ(p->Border()->LineOption(), loCustom);
    EXPECT_EQ(p->Border()->LineColor(), 0);

    QSignalSpy spy(p.get(), &SettingObject::PropertyChanged);
    p->setBackColor(0);
    p->setBorder(std::make_shared<LineClass>());
    EXPECT_EQ(p->BackColor(), 0);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST(PlotClass, BorderIsHeldByReferenceAndNeverLost)
{
    platform::RecordingMessageSink boxes;
    const auto p = std::make_shared<PlotClass>();
    const auto own = p->Border();
    EXPECT_EQ(p->Border(), own);
    // Changed through the caller's pointer and read through the plot: a border copied on its way
    // out would still show one point.
    own->setLineWidth(woThreePoint);
    EXPECT_EQ(p->Border()->LineWidth(), woThreePoint);

    const auto line = std::make_shared<LineClass>();
    p->setBorder(line);
    EXPECT_EQ(p->Border(), line);
    // The same for the way in: setBorder must hold the object passed, not a copy.
    line->setLineOption(loNone);
    EXPECT_EQ(p->Border()->LineOption(), loNone);

    // An empty border is ignored: the plot keeps the line it holds, silently.
    QSignalSpy spy(p.get(), &SettingObject::PropertyChanged);
    p->setBorder(nullptr);
    // What stays is the line set above, not the border the plot was created with.
    EXPECT_EQ(p->Border(), line);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

} // namespace
} // namespace settings_test
