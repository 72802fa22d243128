// ProfileClass: creation defaults, checks with their messages, notifications, the
// hooks and the sample-count protocol.

#include "SettingsFixture.h"

#include "state/ProfileClassInternal.h"
#include "support/NewObjectDefaults.h"

#include <functional>

namespace settings_test {
namespace {

using Hooks = ProfileClass::Internal;
using Prepare = std::function<void(ProfileClass&)>;
using Read = std::function<QVariant(const ProfileClass&)>;

// Both sides of a comparison go through their string form, so gtest can print them and the type
// behind a property does not matter: any integer type holding 255 gives "255".
std::string text(const QVariant& v) { return v.toString().toStdString(); }

class ProfileTest : public SettingsTest {
protected:
    // Runs prepare if there is one, then attaches the profile. Calling an empty std::function
    // throws std::bad_function_call, so the emptiness test is what lets callers pass nothing.
    // Preparation is over before the caller can connect a spy, so its effects never count as
    // notifications.
    std::shared_ptr<ProfileClass> attached(const Prepare& prepare = {})
    {
        auto p = std::make_shared<ProfileClass>();
        if (prepare)
            prepare(*p);
        attach(*p);
        return p;
    }
};

TEST_F(ProfileTest, NewProfileHasItsCreationDefaults)
{
    const auto p = std::make_shared<ProfileClass>();
    EXPECT_EQ(p->YScale(), 1);
    EXPECT_EQ(p->XScale(), 1);
    EXPECT_EQ(p->NumSamples(), 100);
    EXPECT_EQ(p->Label(), "Prof");
    testsupport::expectNewProfileLook(*p);
    // The default sample count is no change the control must act on.
    EXPECT_FALSE(Hooks::Class_GetNumSamplesChanged(*p));
    expectNoReport();
}

// One refused assignment. prepare brings the profile into its starting state, set tries the bad
// value, and read fetches the property before and after so the two can be compared.
struct Rejection {
    const char* what;
    Prepare prepare;
    Prepare set;
    Read read;
    QString procedure;
    // Must match the reported text exactly, spacing included. It carries the profile number but
    // not the procedure name, which expectOneReport takes separately.
    QString message;
};

// Runs every row on a new profile, so a row cannot inherit a bound, index or value from the one
// before it. A row passes when the property keeps its earlier value, no PropertyChanged arrives
// and the row's report is found.
TEST_F(ProfileTest, RejectedValueIsReportedKeptAndNotNotified)
{
    const QString long101(101, QLatin1Char('x'));
    // An empty function: attached() skips it, so the profile keeps index 0, scale bounds of 1 and
    // 100 samples.
    const Prepare fresh;
    // Raises both upper bounds to 3 through the hooks, so the message shows 1..3 instead of the
    // default 1..1. The rows that try 0 and -1 then fail at the lower end of a range with room in
    // it.
    const Prepare bounds3 = [](ProfileClass& p) {
        Hooks::Class_SetYScaleUB(p, 3);
        Hooks::Class_SetXScaleUB(p, 3);
    };
    // The hook takes a zero-based index while messages count from one, so index 4 is reported as
    // "Profile 5".
    const Prepare fifth = [](ProfileClass& p) { Hooks::Class_SetProfileIndex(p, 4); };
    const Read yScale = [](const ProfileClass& p) { return QVariant(p.YScale()); };
    const Read xScale = [](const ProfileClass& p) { return QVariant(p.XScale()); };
    const Read numSamples = [](const ProfileClass& p) { return QVariant(p.NumSamples()); };
    const Read label = [](const ProfileClass& p) { return QVariant(p.Label()); };
    const Read lineOption = [](const ProfileClass& p) { return QVariant(int(p.LineOption())); };
    const Read lineWidth = [](const ProfileClass& p) { return QVariant(int(p.LineWidth())); };
    const Read lineStyle = [](const ProfileClass& p) { return QVariant(int(p.LineStyle())); };
    const Read markerOption = [](const ProfileClass& p) { return QVariant(int(p.MarkerOption())); };
    const Read markerSize = [](const ProfileClass& p) { return QVariant(p.MarkerSize()); };
    const Read markerStyle = [](const ProfileClass& p) { return QVariant(int(p.MarkerStyle())); };
    const Read sampleStep = [](const ProfileClass& p) { return QVariant(p.SampleStep()); };
    const Read markerSampleStep = [](const ProfileClass& p) { return QVariant(p.MarkerSampleStep()); };

    // Most values sit just outside the accepted range: width 0 and 6 around 1..5, marker size 0
    // and 51 around 1..50. The step rows use 101 because a new profile has 100 samples. The
    // wording differs between checks: the step messages put the hyphen right after the number
    // ("Profile 1- "), the others have a space before it.
    const Rejection rows[] = {
        {"YScale above the default bound", fresh, [](ProfileClass& p) { p.setYScale(2); }, yScale, "Profile.YScale",
         "Profile 1 - Invalid input (2) for YScale.  Valid range is 1..1 (NumYScales)."},
        {"YScale zero", bounds3, [](ProfileClass& p) { p.setYScale(0); }, yScale, "Profile.YScale",
         "Profile 1 - Invalid input (0) for YScale.  Valid range is 1..3 (NumYScales)."},
        {"YScale negative", bounds3, [](ProfileClass& p) { p.setYScale(-1); }, yScale, "Profile.YScale",
         "Profile 1 - Invalid input (-1) for YScale.  Valid range is 1..3 (NumYScales)."},
        {"XScale above its bound, fifth profile",
         [&](ProfileClass& p) {
             // This row needs both: the bound gives the 1..3 in the message and the index gives
             // the 5. The lambda captures them by reference, which works because these locals
             // outlive the table.
             bounds3(p);
             fifth(p);
         },
         [](ProfileClass& p) { p.setXScale(4); }, xScale, "Profile.XScale",
         "Profile 5 - Invalid input (4) for XScale.  Valid range is 1..3 (NumXScales)."},
        {"NumSamples zero", fresh, [](ProfileClass& p) { p.setNumSamples(0); }, numSamples, "Profile.NumSamples",
         "Profile 1 - Invalid input (0) for NumSamples.  Valid range is 1..1000000."},
        {"NumSamples above a million", fifth, [](ProfileClass& p) { p.setNumSamples(1000001); }, numSamples, "Profile.NumSamples",
         "Profile 5 - Invalid input (1000001) for NumSamples.  Valid range is 1..1000000."},
        {"Label of 101 characters", fresh, [&](ProfileClass& p) { p.setLabel(long101); }, label, "Profile.Label",
         "Profile 1 - Profile label cannot exceed 100 characters."},
        {"empty Label", fifth, [](ProfileClass& p) { p.setLabel(QString()); }, label, "Profile.Label",
         "Profile 5 - Profile label cannot be empty."},
        {"LineOption -1", fresh, [](ProfileClass& p) { p.setLineOption(-1); }, lineOption, "Profile.LineOption",
         "Profile 1 - Invalid input for LineOption."},
        {"LineOption 2", fresh, [](ProfileClass& p) { p.setLineOption(2); }, lineOption, "Profile.LineOption",
         "Profile 1 - Invalid input for LineOption."},
        {"LineWidth 0", fresh, [](ProfileClass& p) { p.setLineWidth(0); }, lineWidth, "Profile.LineWidth",
         "Profile 1 - Invalid input for LineWidth."},
        {"LineWidth 6", fresh, [](ProfileClass& p) { p.setLineWidth(6); }, lineWidth, "Profile.LineWidth",
         "Profile 1 - Invalid input for LineWidth."},
        {"LineStyle 0", fresh, [](ProfileClass& p) { p.setLineStyle(0); }, lineStyle, "Profile.LineStyle",
         "Profile 1 - Invalid input for LineStyle."},
        {"LineStyle 6", fresh, [](ProfileClass& p) { p.setLineStyle(6); }, lineStyle, "Profile.LineStyle",
         "Profile 1 - Invalid input for LineStyle."},
        {"MarkerOption 2", fresh, [](ProfileClass& p) { p.setMarkerOption(2); }, markerOption, "Profile.MarkerOption",
         "Profile 1 - Invalid input for MarkerOption."},
        {"MarkerOption -1", fresh, [](ProfileClass& p) { p.setMarkerOption(-1); }, markerOption, "Profile.MarkerOption",
         "Profile 1 - Invalid input for MarkerOption."},
        {"MarkerSize 0", fresh, [](ProfileClass& p) { p.setMarkerSize(0); }, markerSize, "Profile.MarkerSize",
         "Profile 1 - Invalid input for MarkerSize.  Valid range is 1..50."},
        {"MarkerSize 51", fresh, [](ProfileClass& p) { p.setMarkerSize(51); }, markerSize, "Profile.MarkerSize",
         "Profile 1 - Invalid input for MarkerSize.  Valid range is 1..50."},
        {"MarkerStyle 0", fresh, [](ProfileClass& p) { p.setMarkerStyle(0); }, markerStyle, "Profile.MarkerStyle",
         "Profile 1 - Invalid input for MarkerStyle."},
        {"MarkerStyle 5", fresh, [](ProfileClass& p) { p.setMarkerStyle(5); }, markerStyle, "Profile.MarkerStyle",
         "Profile 1 - Invalid input for MarkerStyle."},
        {"SampleStep above NumSamples", fresh, [](ProfileClass& p) { p.setSampleStep(101); }, sampleStep, "Profile.SampleStep",
         "Profile 1- SampleStep value (101) out of range"},
        {"SampleStep zero", fifth, [](ProfileClass& p) { p.setSampleStep(0); }, sampleStep, "Profile.SampleStep",
         "Profile 5- SampleStep value (0) out of range"},
        {"MarkerSampleStep above NumSamples", fresh, [](ProfileClass& p) { p.setMarkerSampleStep(101); }, markerSampleStep,
         "Profile.MarkerSampleStep", "Profile 1- MarkerSampleStep value (101) out of range"},
        {"MarkerSampleStep negative", fresh, [](ProfileClass& p) { p.setMarkerSampleStep(-3); }, markerSampleStep,
         "Profile.MarkerSampleStep", "Profile 1- MarkerSampleStep value (-3) out of range"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The log file and the recorded boxes outlive a row. Without clearing both, the second row
        // would find the first row's report as well and could not be judged on its own.
        QFile::remove(logPath());
        boxes.clear();
        const auto p = attached(r.prepare);
        const QVariant before = r.read(*p);
        // Connected only after attached() has run, so anything emitted during preparation stays
        // out of the count.
        QSignalSpy spy(p.get(), &SettingObject::PropertyChanged);
        r.set(*p);
        EXPECT_EQ(text(r.read(*p)), text(before));
        EXPECT_EQ(spy.count(), 0);
        expectOneReport(r.procedure, r.message);
    }
}

struct Acceptance {
    const char* what;
    Prepare prepare;
    Prepare set;
    Read read;
    QVariant expected;
    QString notified;
};

// Each row needs exactly one PropertyChanged naming its property, including rows that assign the
// value already held. A setter that returned early on an equal value would fail here.
TEST_F(ProfileTest, AcceptedValueIsStoredAndNotifiedEvenWhenUnchanged)
{
    const QString long100(100, QLatin1Char('y'));
    const Prepare fresh;
    const Prepare bounds3 = [](ProfileClass& p) {
        Hooks::Class_SetYScaleUB(p, 3);
        Hooks::Class_SetXScaleUB(p, 3);
    };
    // The enum rows expect the plain number: woFivePoint and soDashDotDot are 5 and msTriangle is
    // 4, each the highest accepted value, as the rejection table refuses 6, 6 and 5. YScale 1 and
    // LineColor 0 repeat the value a new profile has. Both steps are set to 100, the default
    // sample count, so a step equal to the count is allowed.
    const Acceptance rows[] = {
        {"YScale at its bound", bounds3, [](ProfileClass& p) { p.setYScale(3); }, [](const ProfileClass& p) { return QVariant(p.YScale()); }, 3, "YScale"},
        {"YScale unchanged", fresh, [](ProfileClass& p) { p.setYScale(1); }, [](const ProfileClass& p) { return QVariant(p.YScale()); }, 1, "YScale"},
        {"XScale at its bound", bounds3, [](ProfileClass& p) { p.setXScale(3); }, [](const ProfileClass& p) { return QVariant(p.XScale()); }, 3, "XScale"},
        {"NumSamples one", fresh, [](ProfileClass& p) { p.setNumSamples(1); }, [](const ProfileClass& p) { return QVariant(p.NumSamples()); }, 1, "NumSamples"},
        {"NumSamples a million", fresh, [](ProfileClass& p) { p.setNumSamples(1000000); }, [](const ProfileClass& p) { return QVariant(p.NumSamples()); }, 1000000, "NumSamples"},
        {"Label of 100 characters", fresh, [&](ProfileClass& p) { p.setLabel(long100); }, [](const ProfileClass& p) { return QVariant(p.Label()); }, long100, "Label"},
        {"Label of one character", fresh, [](ProfileClass& p) { p.setLabel("A"); }, [](const ProfileClass& p) { return QVariant(p.Label()); }, "A", "Label"},
        {"LineOption none", fresh, [](ProfileClass& p) { p.setLineOption(loNone); }, [](const ProfileClass& p) { return QVariant(int(p.LineOption())); }, 0, "LineOption"},
        {"LineColor", fresh, [](ProfileClass& p) { p.setLineColor(255); }, [](const ProfileClass& p) { return QVariant(p.LineColor()); }, 255, "LineColor"},
        {"LineColor unchanged", fresh, [](ProfileClass& p) { p.setLineColor(0); }, [](const ProfileClass& p) { return QVariant(p.LineColor()); }, 0, "LineColor"},
        {"LineWidth five points", fresh, [](ProfileClass& p) { p.setLineWidth(woFivePoint); }, [](const ProfileClass& p) { return QVariant(int(p.LineWidth())); }, 5, "LineWidth"},
        {"LineStyle dash dot dot", fresh, [](ProfileClass& p) { p.setLineStyle(soDashDotDot); }, [](const ProfileClass& p) { return QVariant(int(p.LineStyle())); }, 5, "LineStyle"},
        {"MarkerOption none", fresh, [](ProfileClass& p) { p.setMarkerOption(loNone); }, [](const ProfileClass& p) { return QVariant(int(p.MarkerOption())); }, 0, "MarkerOption"},
        {"MarkerBordercolor", fresh, [](ProfileClass& p) { p.setMarkerBordercolor(0xFF00); }, [](const ProfileClass& p) { return QVariant(p.MarkerBordercolor()); }, 0xFF00, "MarkerBordercolor"},
        {"MarkerFillcolor", fresh, [](ProfileClass& p) { p.setMarkerFillcolor(0xFF0000); }, [](const ProfileClass& p) { return QVariant(p.MarkerFillcolor()); }, 0xFF0000, "MarkerFillcolor"},
        {"MarkerSize one", fresh, [](ProfileClass& p) { p.setMarkerSize(1); }, [](const ProfileClass& p) { return QVariant(p.MarkerSize()); }, 1, "MarkerSize"},
        {"MarkerSize fifty", fresh, [](ProfileClass& p) { p.setMarkerSize(50); }, [](const ProfileClass& p) { return QVariant(p.MarkerSize()); }, 50, "MarkerSize"},
        {"MarkerStyle triangle", fresh, [](ProfileClass& p) { p.setMarkerStyle(msTriangle); }, [](const ProfileClass& p) { return QVariant(int(p.MarkerStyle())); }, 4, "MarkerStyle"},
        {"Visible off", fresh, [](ProfileClass& p) { p.setVisible(false); }, [](const ProfileClass& p) { return QVariant(p.Visible()); }, false, "Visible"},
        {"SampleStep at NumSamples", fresh, [](ProfileClass& p) { p.setSampleStep(100); }, [](const ProfileClass& p) { return QVariant(p.SampleStep()); }, 100, "SampleStep"},
        {"MarkerSampleStep at NumSamples", fresh, [](ProfileClass& p) { p.setMarkerSampleStep(100); }, [](const ProfileClass& p) { return QVariant(p.MarkerSampleStep()); }, 100, "MarkerSampleStep"},
        {"StairMode on", fresh, [](ProfileClass& p) { p.setStairMode(true); }, [](const ProfileClass& p) { return QVariant(p.StairMode()); }, true, "StairMode"},
        {"DisplayInLegend off", fresh, [](ProfileClass& p) { p.setDisplayInLegend(false); }, [](const ProfileClass& p) { return QVariant(p.DisplayInLegend()); }, false, "DisplayInLegend"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const auto p = attached(r.prepare);
        QSignalSpy spy(p.get(), &SettingObject::PropertyChanged);
        r.set(*p);
        EXPECT_EQ(text(r.read(*p)), text(r.expected));
        // Comparing whole lists checks the count and the name together: a second signal, or one
        // for another property, fails.
        EXPECT_EQ(names(spy), QStringList{r.notified});
    }
    // Covers all rows at once: nothing is cleared inside the loop, so a report from an earlier row
    // would still be there.
    expectNoReport();
}

TEST_F(ProfileTest, ScaleBoundsAreReadWhenTheScaleIsSet)
{
    const auto p = attached();
    p->setYScale(2);
    EXPECT_EQ(p->YScale(), 1);
    Hooks::Class_SetYScaleUB(*p, 3);
    // The same value passes once the bound is 3, which shows that the bound is looked up in the
    // setter and not fixed at creation.
    p->setYScale(2);
    EXPECT_EQ(p->YScale(), 2);
    // A lower bound later does not move the profile; the control does that itself.
    Hooks::Class_SetYScaleUB(*p, 1);
    EXPECT_EQ(p->YScale(), 2);
    // One box in total, from the first setYScale(2). Raising or lowering the bound adds none, not
    // even when 2 is left above a bound of 1.
    EXPECT_EQ(boxes.calls().size(), 1);
}

TEST_F(ProfileTest, SampleStepsAreCheckedAgainstTheSampleCountOfTheMoment)
{
    const auto p = attached();
    // The count has to be lowered first: with 10 samples a step of 10 is the highest allowed and
    // 11 is refused, though both would pass against the default 100.
    p->setNumSamples(10);
    p->setSampleStep(10);
    p->setMarkerSampleStep(10);
    p->setSampleStep(11);
    EXPECT_EQ(p->SampleStep(), 10);
    ASSERT_EQ(boxes.texts(), QStringList{"(Profile.SampleStep) - Profile 1- SampleStep value (11) out of range"});
    // Lowering the count afterwards leaves both steps as they were.
    p->setNumSamples(5);
    // With 5 samples the stored steps of 10 are now out of range, so code that uses a step cannot
    // assume it is at most NumSamples.
    EXPECT_EQ(p->SampleStep(), 10);
    EXPECT_EQ(p->MarkerSampleStep(), 10);
}

// The flag follows three rules: an accepted count raises it, the reset hook clears it, and a
// refused count leaves it as it was, whether it was down or up.
TEST_F(ProfileTest, NumSamplesChangedFollowsAcceptedCountsOnly)
{
    const auto p = attached();
    EXPECT_FALSE(Hooks::Class_GetNumSamplesChanged(*p));

    p->setNumSamples(0); // refused: no change
    EXPECT_FALSE(Hooks::Class_GetNumSamplesChanged(*p));

    QSignalSpy spy(p.get(), &SettingObject::PropertyChanged);
    p->setNumSamples(100); // the count already held still counts as a change
    EXPECT_TRUE(Hooks::Class_GetNumSamplesChanged(*p));
    EXPECT_EQ(names(spy), QStringList{"NumSamples"});

    Hooks::Class_ResetNumSamplesChanged(*p);
    EXPECT_FALSE(Hooks::Class_GetNumSamplesChanged(*p));

    p->setNumSamples(50);
    // A refusal that cleared the flag would lose the change to 50, which has not been picked up
    // yet.
    p->setNumSamples(1000001); // refused: the pending change stays
    EXPECT_TRUE(Hooks::Class_GetNumSamplesChanged(*p));
    EXPECT_EQ(p->NumSamples(), 50);
}

TEST_F(ProfileTest, HooksNeitherCheckNorReportNorNotify)
{
    const auto p = attached();
    QSignalSpy spy(p.get(), &SettingObject::PropertyChanged);
    // Upper bounds below the lower limit of 1 leave no valid scale, yet the hooks take them
    // silently. Passing a sensible bound is up to the caller.
    Hooks::Class_SetYScaleUB(*p, -4);
    Hooks::Class_SetXScaleUB(*p, 0);
    Hooks::Class_SetProfileIndex(*p, 7999);
    Hooks::Class_ResetNumSamplesChanged(*p);
    EXPECT_EQ(spy.count(), 0);
    expectNoReport();
    // The refused label brings the index into view: 7999 shows up as 8000. It comes after the
    // silent checks because it does report, and those checks would otherwise find its box.
    p->setLabel(QString());
    EXPECT_EQ(boxes.texts(), QStringList{"(Profile.Label) - Profile 8000 - Profile label cannot be empty."});
}

} // namespace
} // namespace settings_test
