// The counts of profiles, scales and stacks, through the control's setters: the
// objects and sample arrays they create or release, the scale bounds and moves,
// the stacks' shares, the messages of rejected counts and the notifications.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "state/YStackClassInternal.h"
#include "platform/Container.h"
#include "platform/MessageBox.h"
#include "support/ScopedPlatform.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Orvane4_4;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPrefix = QStringLiteral("[frmMain.Orvane4Ctl1] 3/5/24 2:07:09 PM"); // the fixed clock under en_US

// A host that records every property-changed notification.
class RecordingContainer : public platform::Container {
public:
    QString extenderName() const override { return QStringLiteral("Orvane4Ctl1"); }
    QString parentName() const override { return QStringLiteral("frmMain"); }
    bool userMode() const override { return true; }
    void propertyChanged(const QString& name) override { names << name; }
    QStringList names;
};

// A control with logging into a fresh folder, the clock stopped, every box
// recorded and the notifications of its creation forgotten.
class Counts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        s.log.LogFolder = dir.path();
        s.log.m_LogFile->setEnable(true);
        container.names.clear();
    }

    QStringList logLines() const
    {
        QFile f(dir.filePath(QStringLiteral("OrvaneERR.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out = QString::fromUtf8(f.readAll()).split(kCrLf);
        out.removeLast();
        return out;
    }

    // Fills profile p's (0-based) arrays with X = 1, 2, 3 ... and Y = -X.
    void fillSamples(int p)
    {
        ProfileSamples& d = s.m_ChartData.at(std::size_t(p));
        for (std::size_t i = 0; i < d.X.size(); ++i) {
            d.X[i] = double(i + 1);
            d.Y[i] = -double(i + 1);
        }
    }

    ProfileClass& profile(int p) { return *s.Profile.at(std::size_t(p)); }
    YStackClass& stack(int st) { return *s.YStack.at(std::size_t(st)); }
    void clearObservations()
    {
        container.names.clear();
        boxes.clear();
    }

    QTemporaryDir dir;
    testsupport::FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    platform::RecordingMessageSink boxes;
    RecordingContainer container;
    Orvane4Ctl ctl{nullptr, &container};
    ChartState& s = Orvane4Ctl::Internal::state(ctl);
};

TEST_F(Counts, GrowingKeepsOldProfilesAndAddsNumberedOnesWithZeros)
{
    ctl.setNumProfiles(2);
    ctl.setNumYScales(2);
    profile(1).setYScale(2);
    profile(1).setLabel(QStringLiteral("Pressure"));
    fillSamples(0);
    fillSamples(1);
    const auto first = s.Profile[0];
    const auto second = s.Profile[1];
    clearObservations();

    ctl.setNumProfiles(4);

    EXPECT_EQ(ctl.NumProfiles(), 4);
    ASSERT_EQ(s.Profile.size(), 4u);
    ASSERT_EQ(s.m_ChartData.size(), 4u);
    EXPECT_EQ(s.Profile[0], first);
    EXPECT_EQ(s.Profile[1], second);
    EXPECT_EQ(profile(0).Label(), "Profile1");
    EXPECT_EQ(profile(1).Label(), "Pressure");
    EXPECT_EQ(profile(1).YScale(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(s.m_ChartData[p].X.front(), 1.0);
        EXPECT_EQ(s.m_ChartData[p].Y.back(), -100.0);
    }
    for (int p = 2; p < 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(profile(p).Label(), QStringLiteral("Profile") + QString::number(p + 1));
        EXPECT_EQ(profile(p).XScale(), 1);
        EXPECT_EQ(profile(p).YScale(), 1);
        EXPECT_EQ(s.m_ChartData[p].X, std::vector<double>(100, 0.0));
        EXPECT_EQ(s.m_ChartData[p].Y, std::vector<double>(100, 0.0));
    }
    // The new profiles accept the current scale bound, number themselves in their
    // messages and report into the control's log.
    profile(3).setYScale(2);
    EXPECT_EQ(profile(3).YScale(), 2);
    profile(3).setYScale(3);
    const QString msg = QStringLiteral("Profile 4 - Invalid input (3) for YScale.  Valid range is 1..2 (NumYScales).");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("(Profile.YScale) - ") + msg});
    EXPECT_EQ(logLines(), QStringList{kPrefix + QStringLiteral(" Error message: (Profile.YScale) ") + msg});
    EXPECT_EQ(container.names, QStringList{"NumProfiles"});
}

TEST_F(Counts, ShrinkingReleasesProfilesLowersScaleCountsAndMovesProfiles)
{
    ctl.setNumProfiles(5);
    ctl.setNumYScales(3);
    ctl.setNumXScales(3);
    profile(0).setYScale(3);
    profile(0).setXScale(2);
    profile(1).setYScale(2);
    profile(1).setXScale(3);
    fillSamples(1);
    fillSamples(2);
    const auto released = s.Profile[4];
    clearObservations();

    ctl.setNumProfiles(2);

    EXPECT_EQ(ctl.NumProfiles(), 2);
    EXPECT_EQ(s.Profile.size(), 2u);
    EXPECT_EQ(s.m_ChartData.size(), 2u);
    EXPECT_EQ(ctl.NumYScales(), 2);
    EXPECT_EQ(ctl.NumXScales(), 2);
    EXPECT_EQ(profile(0).YScale(), 1); // its Y scale is gone
    EXPECT_EQ(profile(0).XScale(), 2);
    EXPECT_EQ(profile(1).YScale(), 2);
    EXPECT_EQ(profile(1).XScale(), 1); // its X scale is gone
    EXPECT_EQ(s.m_ChartData[1].X.back(), 100.0);
    EXPECT_EQ(container.names, QStringList{"NumProfiles"});

    // The bounds follow the lowered counts.
    profile(1).setYScale(3);
    profile(1).setXScale(3);
    EXPECT_EQ(profile(1).YScale(), 2);
    EXPECT_EQ(profile(1).XScale(), 1);
    EXPECT_EQ(boxes.texts().size(), 2);

    // A host still holding a released profile has a detached object; growing
    // again makes new profiles, and no released data comes back.
    released->setLabel(QStringLiteral("Detached"));
    ctl.setNumProfiles(5);
    ASSERT_EQ(s.Profile.size(), 5u);
    EXPECT_NE(s.Profile[4], released);
    EXPECT_EQ(profile(4).Label(), "Profile5");
    EXPECT_EQ(profile(2).Label(), "Profile3");
    EXPECT_EQ(s.m_ChartData[2].X, std::vector<double>(100, 0.0));
}

TEST_F(Counts, SameProfileCountAppliesChangedSampleCountsAndNotifies)
{
    ctl.setNumProfiles(3);
    fillSamples(0);
    fillSamples(1);
    fillSamples(2);
    profile(0).setNumSamples(3);
    profile(1).setNumSamples(150);
    const auto kept = s.Profile[2];
    clearObservations();

    ctl.setNumProfiles(3);

    EXPECT_EQ(s.Profile[2], kept);
    EXPECT_EQ(profile(2).Label(), "Profile3");
    EXPECT_EQ(s.m_ChartData[0].X, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(s.m_ChartData[0].Y, (std::vector<double>{-1, -2, -3}));
    ASSERT_EQ(s.m_ChartData[1].X.size(), 150u);
    EXPECT_EQ(s.m_ChartData[1].X[99], 100.0);
    EXPECT_EQ(s.m_ChartData[1].X[100], 0.0);
    EXPECT_EQ(s.m_ChartData[1].Y[149], 0.0);
    EXPECT_EQ(s.m_ChartData[2].X.size(), 100u);
    EXPECT_EQ(container.names, QStringList{"NumProfiles"});
}

TEST_F(Counts, MostProfilesAreAccepted)
{
    ctl.setNumProfiles(8000);
    EXPECT_EQ(ctl.NumProfiles(), 8000);
    ASSERT_EQ(s.Profile.size(), 8000u);
    EXPECT_EQ(s.Profile.back()->Label(), "Profile8000");
    EXPECT_EQ(s.m_ChartData.back().Y.size(), 100u);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// Every count refuses its out-of-range values with its own message, changes
// nothing and sends no notification.
TEST_F(Counts, OutOfRangeCountsAreRejectedWithTheirMessage)
{
    struct Case {
        const char* property;
        short profiles; // set before the attempt
        short yScales;
        short value;
    };
    const Case cases[] = {
        {"NumProfiles", 1, 1, 0},   {"NumProfiles", 1, 1, -5},  {"NumProfiles", 1, 1, 8001},
        {"NumXScales", 2, 1, 3},    {"NumXScales", 20, 1, 11},  {"NumXScales", 2, 1, 0},
        {"NumYScales", 2, 1, 3},    {"NumYScales", 20, 1, 11},  {"NumYScales", 2, 1, -1},
        {"NumYStacks", 3, 2, 3},    {"NumYStacks", 3, 2, 0},
    };
    const std::function<void(short)> setters[] = {
        [&](short v) { ctl.setNumProfiles(v); }, [&](short v) { ctl.setNumXScales(v); },
        [&](short v) { ctl.setNumYScales(v); }, [&](short v) { ctl.setNumYStacks(v); }};
    const QStringList names = {"NumProfiles", "NumXScales", "NumYScales", "NumYStacks"};

    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(c.property).arg(c.value).toStdString());
        ctl.setNumProfiles(c.profiles);
        ctl.setNumYScales(c.yScales);
        QFile::remove(dir.filePath(QStringLiteral("OrvaneERR.log")));
        clearObservations();
        const auto profilesBefore = s.Profile;
        const short before[] = {ctl.NumProfiles(), ctl.NumXScales(), ctl.NumYScales(), ctl.NumYStacks()};

        setters[names.indexOf(QString::fromLatin1(c.property))](c.value);

        const QString msg = QString::fromLatin1(c.property) + QStringLiteral(" value (") + QString::number(c.value) + QStringLiteral(") out of range");
        const QString proc = QStringLiteral("Let ") + QString::fromLatin1(c.property);
        EXPECT_EQ(logLines(), QStringList{kPrefix + QStringLiteral(" Error message: (") + proc + QStringLiteral(") ") + msg});
        EXPECT_EQ(boxes.texts(), QStringList{QLatin1Char('(') + proc + QStringLiteral(") - ") + msg});
        EXPECT_EQ(s.log.ErrorMessage, msg);
        const short after[] = {ctl.NumProfiles(), ctl.NumXScales(), ctl.NumYScales(), ctl.NumYStacks()};
        EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
        EXPECT_EQ(s.Profile, profilesBefore);
        EXPECT_TRUE(container.names.isEmpty());
    }

    // The limits themselves are accepted.
    ctl.setNumProfiles(20);
    ctl.setNumXScales(10);
    ctl.setNumYScales(10);
    ctl.setNumYStacks(10);
    EXPECT_EQ(ctl.NumXScales(), 10);
    EXPECT_EQ(ctl.NumYScales(), 10);
    EXPECT_EQ(ctl.NumYStacks(), 10);
}

TEST_F(Counts, BoxOnlyWhileDisplayingAndLineOnlyWhileEnabled)
{
    s.log.m_LogFile->setEnable(false);
    s.log.m_LogFile->setDisplayErrorMsg(false);
    ctl.setNumProfiles(0);
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(s.log.ErrorMessage, "NumProfiles value (0) out of range");
}

TEST_F(Counts, ScaleCountsSetBoundsAndMoveOnlyProfilesOnRemovedScales)
{
    ctl.setNumProfiles(4);
    ctl.setNumYScales(2);
    ctl.setNumXScales(2);
    profile(0).setYScale(2);
    profile(1).setXScale(2);
    clearObservations();

    // Raising moves nobody and lets every profile use the new scale.
    ctl.setNumYScales(3);
    ctl.setNumXScales(3);
    EXPECT_EQ(profile(0).YScale(), 2);
    EXPECT_EQ(profile(1).XScale(), 2);
    for (int p = 0; p < 4; ++p) {
        profile(p).setYScale(3);
        profile(p).setXScale(3);
        EXPECT_EQ(profile(p).YScale(), 3);
        EXPECT_EQ(profile(p).XScale(), 3);
    }
    profile(0).setYScale(2);
    profile(1).setXScale(2);

    // Lowering moves exactly the profiles on the removed scale.
    ctl.setNumYScales(2);
    ctl.setNumXScales(2);
    EXPECT_EQ(profile(0).YScale(), 2);
    EXPECT_EQ(profile(1).XScale(), 2);
    for (int p = 1; p < 4; ++p)
        EXPECT_EQ(profile(p).YScale(), 1);
    EXPECT_EQ(profile(0).XScale(), 1);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(container.names, (QStringList{"NumYScales", "NumXScales", "NumYScales", "NumXScales"}));

    // The stacks in use take the Y count as their bound.
    ctl.setNumYStacks(2);
    ctl.setNumYScales(4);
    EXPECT_EQ(YStackClass::Internal::numYScalesUB(stack(0)), 4);
    EXPECT_EQ(YStackClass::Internal::numYScalesUB(stack(1)), 4);
    EXPECT_EQ(YStackClass::Internal::numYScalesUB(stack(2)), 1);
}

TEST_F(Counts, StackCountSharesTheHeightEvenly)
{
    struct Case {
        short stacks;
        float share;
    };
    const Case cases[] = {{3, 33.333332f}, {7, 14.285714f}, {1, 100.0f}, {10, 10.0f}};
    ctl.setNumProfiles(10);
    ctl.setNumYScales(10);
    stack(0).setVisible(false);
    stack(1).setNumYScales(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stacks);
        clearObservations();
        ctl.setNumYStacks(c.stacks);
        EXPECT_EQ(ctl.NumYStacks(), c.stacks);
        for (int st = 0; st < kMaxStacks; ++st) {
            SCOPED_TRACE(st);
            EXPECT_EQ(stack(st).HeightPercentage(), st < c.stacks ? c.share : 1.0f);
            if (st < c.stacks) {
                EXPECT_EQ(YStackClass::Internal::numYScalesUB(stack(st)), 10);
            }
            EXPECT_EQ(stack(st).NumYScales(), 1);
        }
        EXPECT_FALSE(stack(0).Visible());
        EXPECT_TRUE(stack(1).Visible());
        EXPECT_FALSE(ctl.YStacking());
        EXPECT_EQ(container.names, QStringList{"NumYStacks"});
    }
}

// Fewer Y scales than stacks, or a stack showing more Y scales than exist, would
// leave layout stacks without scales or index scales past the count.
TEST_F(Counts, LoweringYScalesKeepsStacksWithinTheCount)
{
    ctl.setNumProfiles(5);
    ctl.setNumYScales(5);
    ctl.setNumYStacks(5);
    stack(4).setNumYScales(5);
    ctl.setNumYStacks(3); // stack 5 out of use, still showing 5 scales
    stack(0).setNumYScales(4);
    stack(1).setHeightPercentage(70);
    clearObservations();

    ctl.setNumYScales(2);

    EXPECT_EQ(ctl.NumYScales(), 2);
    EXPECT_EQ(ctl.NumYStacks(), 2);
    EXPECT_EQ(stack(0).HeightPercentage(), 50.0f);
    EXPECT_EQ(stack(1).HeightPercentage(), 50.0f);
    EXPECT_EQ(stack(2).HeightPercentage(), 1.0f);
    EXPECT_EQ(stack(0).NumYScales(), 2);
    EXPECT_EQ(stack(4).NumYScales(), 2);
    EXPECT_EQ(stack(2).NumYScales(), 1);
    EXPECT_EQ(container.names, QStringList{"NumYScales"});
    EXPECT_TRUE(boxes.texts().isEmpty());

    // A stack count above the scale count stays refused.
    ctl.setNumYStacks(3);
    EXPECT_EQ(ctl.NumYStacks(), 2);

    // Lowering the profile count lowers the scale count and so the stacks.
    ctl.setNumYScales(3);
    ctl.setNumYStacks(3);
    stack(2).setNumYScales(3);
    clearObservations();
    ctl.setNumProfiles(1);
    EXPECT_EQ(ctl.NumYScales(), 1);
    EXPECT_EQ(ctl.NumYStacks(), 1);
    EXPECT_EQ(stack(0).HeightPercentage(), 100.0f);
    for (int st = 0; st < kMaxStacks; ++st)
        EXPECT_EQ(stack(st).NumYScales(), 1);
    EXPECT_EQ(container.names, QStringList{"NumProfiles"});
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// A stack taken back into use after it was given more scales under an older,
// higher bound comes down to the current count.
TEST_F(Counts, StackTakenIntoUseComesWithinTheCount)
{
    ctl.setNumProfiles(4);
    ctl.setNumYScales(4);
    ctl.setNumYStacks(3);
    ctl.setNumYStacks(1);      // stack 3 keeps its bound 4
    ctl.setNumYScales(3);
    stack(2).setNumYScales(4); // accepted while out of use, above the count
    ctl.setNumYStacks(3);
    EXPECT_EQ(stack(2).NumYScales(), 3);
    EXPECT_EQ(YStackClass::Internal::numYScalesUB(stack(2)), 3);
}

// A failing statement is reported under the setter's name with its step text,
// one box until the flag is cleared, and the setter goes on with the rest.
TEST_F(Counts, FailingProfileIsReportedAndTheRestGoesOn)
{
    ctl.setNumProfiles(3);
    ctl.setNumXScales(2);
    profile(0).setXScale(2);
    profile(2).setXScale(2);
    s.Profile[1].reset(); // a profile whose object is missing
    clearObservations();

    ctl.setNumXScales(1);

    const QString failure = QStringLiteral("91 ") + platform::RuntimeError::describe(91);
    EXPECT_EQ(logLines(), (QStringList{
                              kPrefix + QStringLiteral(" (Let NumXScales - Update NumXScales to 1) ") + failure,
                              kPrefix + QStringLiteral(" (Let NumXScales - Update Profile(0).xScale to 1) ") + failure,
                          }));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Update NumXScales to 1")));
    EXPECT_TRUE(s.log.ErrorMsgShown);
    EXPECT_EQ(ctl.NumXScales(), 1);
    EXPECT_EQ(profile(0).XScale(), 1);
    EXPECT_EQ(profile(2).XScale(), 1);
    EXPECT_EQ(container.names, QStringList{"NumXScales"});

    // Shrinking past the missing profile and growing again restores the objects.
    ctl.setNumProfiles(1);
    ctl.setNumProfiles(3);
    ASSERT_NE(s.Profile[1], nullptr);
    EXPECT_EQ(profile(1).Label(), "Profile2");
}

} // namespace
