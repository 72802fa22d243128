// Scale assignments (copy order, manual limits, what is not copied) and the scale
// factors with the rescale of the displayed range.

#include "ConfigFixture.h"

#include <cmath>
#include <limits>

using namespace Orvane4_4;
using configtest::ConfigTest;

namespace {

enum class Axis { X, Y };

const char* axisText(Axis a) { return a == Axis::X ? "X" : "Y"; }

// The axis number n counts from 1, as the control's methods do. minOf and maxOf further down take
// an index from 0 instead, so axis 2 goes with index 1.
std::shared_ptr<ScaleClass> scaleOf(Orvane4Ctl& c, Axis a, short n) { return a == Axis::X ? c.XScale(n) : c.YScale(n); }

void assignScale(Orvane4Ctl& c, Axis a, short n, const std::shared_ptr<ScaleClass>& s)
{
    a == Axis::X ? c.setXScale(n, s) : c.setYScale(n, s);
}

// Turns on all four style flags. The control's own fonts are expected to start with them off, so a
// flag that is not copied shows up.
void fillFont(FontClass& f, const QString& name, float size, int color)
{
    f.setName(name);
    f.setSize(size);
    f.setColor(color);
    f.setItalic(true);
    f.setBold(true);
    f.setStrikethru(true);
    f.setUnderline(true);
}

void expectFont(const FontClass& f, const QString& name, float size, int color, bool flags, const char* what)
{
    EXPECT_EQ(f.Name(), name) << what;
    EXPECT_EQ(f.Size(), size) << what;
    EXPECT_EQ(f.Color(), color) << what;
    EXPECT_EQ(f.Italic(), flags) << what;
    EXPECT_EQ(f.Bold(), flags) << what;
    EXPECT_EQ(f.Strikethru(), flags) << what;
    EXPECT_EQ(f.Underline(), flags) << what;
}

// Sets the limits without checking their order. With 10 and 5 it is given a maximum below its
// minimum, and correcting that is left to the assignment.
std::shared_ptr<ScaleClass> manualScale(double min, double max)
{
    auto s = std::make_shared<ScaleClass>();
    s->setScaleMode(smManual);
    s->setMin(min);
    s->setMax(max);
    return s;
}

} // namespace

TEST_F(ConfigTest, ScaleAssignmentCopiesIntoTheOwnScaleAndFonts)
{
    for (Axis a : {Axis::X, Axis::Y}) {
        resetReports();
        const std::shared_ptr<ScaleClass> own = scaleOf(*ctl, a, 2);
        // A marker for the X pass, where the assignment must leave this text alone; in the Y pass
        // the host's text replaces it.
        own->setLabelVertical(QStringLiteral("own vertical"));
        // Raw pointers are enough, as they are only compared by address: the assignment must write
        // into the existing font objects, so that a pointer obtained earlier still refers to the
        // fonts in use.
        const FontClass* ownLabelFont = own->LabelFont().get();
        const FontClass* ownTicksFont = own->TicksFont().get();
        const FontClass* ownVerticalFont = own->LabelVerticalFont().get();

        auto host = std::make_shared<ScaleClass>();
        host->setVisible(false);
        host->setLabel(QStringLiteral("Host label"));
        host->setLabelVertical(QStringLiteral("Host vertical"));
        fillFont(*host->LabelFont(), QStringLiteral("Courier New"), 11, 1);
        fillFont(*host->TicksFont(), QStringLiteral("Times New Roman"), 7, 2);
        fillFont(*host->LabelVerticalFont(), QStringLiteral("Liberation Serif"), 13, 3);
        host->setFormatStyle(fsDateTime);
        host->setDateTimeFormat(QStringLiteral("mmm dd yyyy"));
        host->setNumericFormat(QStringLiteral("0.00"));
        host->setTickLabelSpacing(2.5);
        host->setScaleType(stLog);
        host->setScaleMode(smManual);
        // Both limits are above zero, as a logarithmic scale needs.
        host->setMin(1);
        host->setMax(100);
        // This value and the interval are set only so that the zeros read from the own scale
        // afterwards prove that neither was copied.
        host->setScaleWidthHeight(1500);
        host->setScaleInterval(10);

        assignScale(*ctl, a, 2, host);
        SCOPED_TRACE(axisText(a));
        EXPECT_EQ(scaleOf(*ctl, a, 2), own);
        EXPECT_EQ(own->LabelFont().get(), ownLabelFont);
        EXPECT_EQ(own->TicksFont().get(), ownTicksFont);
        EXPECT_EQ(own->LabelVerticalFont().get(), ownVerticalFont);
        EXPECT_FALSE(own->Visible());
        EXPECT_EQ(own->Label(), "Host label");
        expectFont(*own->LabelFont(), QStringLiteral("Courier New"), 11, 1, true, "LabelFont");
        expectFont(*own->TicksFont(), QStringLiteral("Times New Roman"), 7, 2, true, "TicksFont");
        EXPECT_EQ(own->FormatStyle(), fsDateTime);
        EXPECT_EQ(own->DateTimeFormat(), "mmm dd yyyy");
        EXPECT_EQ(own->NumericFormat(), "0.00");
        EXPECT_EQ(own->TickLabelSpacing(), 2.5);
        EXPECT_EQ(own->ScaleType(), stLog);
        EXPECT_EQ(own->ScaleMode(), smManual);
        EXPECT_EQ(own->Min(), 1);
        EXPECT_EQ(own->Max(), 100);
        // Never copied: the size across the axis and the interval.
        EXPECT_EQ(own->ScaleWidthHeight(), 0);
        EXPECT_EQ(own->ScaleInterval(), 0);
        // The rotated caption and its font belong to Y scales only.
        if (a == Axis::X) {
            EXPECT_EQ(own->LabelVertical(), "own vertical");
            expectFont(*own->LabelVerticalFont(), QStringLiteral("Arial"), 8, 0, false, "LabelVerticalFont");
        } else {
            EXPECT_EQ(own->LabelVertical(), "Host vertical");
            expectFont(*own->LabelVerticalFont(), QStringLiteral("Liberation Serif"), 13, 3, true, "LabelVerticalFont");
        }
        // The host's fonts are not shared by the assignment.
        host->LabelFont()->setName(QStringLiteral("Changed later"));
        EXPECT_EQ(own->LabelFont()->Name(), "Courier New");
        EXPECT_EQ(container.names, QStringList{QLatin1String(axisText(a)) + QStringLiteral("Scale")});
        expectNoReport();
    }
}

TEST_F(ConfigTest, ManualLimitsAreWrittenAfterTheModeAndKeptInOrder)
{
    struct Row {
        double min, max, expectMin, expectMax;
        bool reported;
    };
    // A maximum below the minimum is raised to it, so 10..5 becomes 10..10 with one report. Equal
    // limits such as 5..5 are in order and pass without one, and so does a range that spans zero.
    const Row rows[] = {
        {10, 5, 10, 10, true},
        {5, 5, 5, 5, false},
        {-4, 8, -4, 8, false},
    };
    for (Axis a : {Axis::X, Axis::Y}) {
        for (const Row& r : rows) {
            resetReports();
            // The own scale starts in automatic mode: the mode must arrive before the limits.
            scaleOf(*ctl, a, 1)->setScaleMode(smAuto);
            assignScale(*ctl, a, 1, manualScale(r.min, r.max));
            const QString context = QString::fromLatin1(axisText(a)) + QStringLiteral(" %1..%2").arg(r.min).arg(r.max);
            const auto own = scaleOf(*ctl, a, 1);
            EXPECT_EQ(own->ScaleMode(), smManual) << qPrintable(context);
            EXPECT_EQ(own->Min(), r.expectMin) << qPrintable(context);
            EXPECT_EQ(own->Max(), r.expectMax) << qPrintable(context);
            if (r.reported)
                expectOneReport(QStringLiteral("Let ") + QLatin1String(axisText(a)) + QStringLiteral("Scale"),
                                QStringLiteral("Maximum is less than minimum; setting maximum value to the minimum value."), context);
            else
                expectNoReport(context);
            // One notification per assignment, with or without a correction. The setScaleMode call
            // on the own scale comes after the reset, so it must not have added one.
            EXPECT_EQ(container.names.size(), 1) << qPrintable(context);
        }
    }
}

TEST_F(ConfigTest, AutomaticScaleLeavesTheOwnLimits)
{
    const auto own = ctl->XScale(1);
    own->setScaleMode(smManual);
    own->setMin(1);
    own->setMax(2);
    // The host gets 7 and 9 while manual and is switched to automatic afterwards, so it has been
    // given limits that would overwrite 1 and 2 if the copy did not look at the mode.
    auto host = manualScale(7, 9);
    host->setScaleMode(smAuto);
    resetReports();
    ctl->setXScale(1, host);
    EXPECT_EQ(own->ScaleMode(), smAuto);
    EXPECT_EQ(own->Min(), 1);
    EXPECT_EQ(own->Max(), 2);
    expectNoReport();
}

namespace {

double& minOf(ChartState& s, Axis a, int i) { return (a == Axis::X ? s.MinX : s.MinY)[std::size_t(i)]; }
double& maxOf(ChartState& s, Axis a, int i) { return (a == Axis::X ? s.MaxX : s.MaxY)[std::size_t(i)]; }
double factorOf(Orvane4Ctl& c, Axis a, short n) { return a == Axis::X ? c.XScaleFactor(n) : c.YScaleFactor(n); }
void setFactor(Orvane4Ctl& c, Axis a, short n, double f) { a == Axis::X ? c.setXScaleFactor(n, f) : c.setYScaleFactor(n, f); }

} // namespace

TEST_F(ConfigTest, ScaleFactorRescalesTheDisplayedRange)
{
    struct Step {
        double factor, expectMin, expectMax;
    };
    for (Axis a : {Axis::X, Axis::Y}) {
        SCOPED_TRACE(axisText(a));
        ChartState& s = state();
        minOf(s, a, 1) = 1;
        maxOf(s, a, 1) = 5;
        // A different range on axis 1, which must stay as it is while axis 2 is rescaled.
        minOf(s, a, 0) = 3;
        maxOf(s, a, 0) = 4;
        // The range is multiplied by the new factor over the old one, and the steps build on each
        // other: 1..5 at factor 1 becomes 1000..5000, the same factor again has ratio 1, 500
        // halves it to 500..2500, and -2 / 500 gives -2..-10. A negative factor thus leaves the
        // minimum above the maximum; the two are not swapped.
        const Step steps[] = {{1000, 1000, 5000}, {1000, 1000, 5000}, {500, 500, 2500}, {-2, -2, -10}};
        for (const Step& st : steps) {
            resetReports();
            // Cleared before each step, so that the second 1000 shows the flags being raised even
            // when the factor does not change.
            s.ScaleFactorChanged = false;
            s.RescaleNeeded = false;
            setFactor(*ctl, a, 2, st.factor);
            EXPECT_EQ(factorOf(*ctl, a, 2), st.factor);
            EXPECT_DOUBLE_EQ(minOf(s, a, 1), st.expectMin);
            EXPECT_DOUBLE_EQ(maxOf(s, a, 1), st.expectMax);
            EXPECT_TRUE(s.ScaleFactorChanged);
            EXPECT_TRUE(s.RescaleNeeded);
            EXPECT_EQ(container.names, QStringList{QLatin1String(axisText(a)) + QStringLiteral("ScaleFactor")});
            expectNoReport();
        }
        // Other axes keep their range and factor.
        EXPECT_EQ(minOf(s, a, 0), 3);
        EXPECT_EQ(maxOf(s, a, 0), 4);
        EXPECT_EQ(factorOf(*ctl, a, 1), 1.0);
    }
}

TEST_F(ConfigTest, UnusableScaleFactorsAreRefused)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double factor;
        const char* tail;
    };
    // Negative zero compares equal to zero and gets the same message. NaN and the infinities are
    // not equal to zero, so a comparison with zero does not catch them, and they have their own
    // text.
    const Row rows[] = {
        {0.0, " cannot be zero."},
        {-0.0, " cannot be zero."},
        {std::nan(""), " must be a finite number."},
        {inf, " must be a finite number."},
        {-inf, " must be a finite number."},
    };
    for (Axis a : {Axis::X, Axis::Y}) {
        for (const Row& r : rows) {
            resetReports();
            ChartState& s = state();
            // Refusal has to come before any arithmetic on the range: a factor of 0 would flatten
            // 0..5 to 0..0, and the next change would then divide by it.
            minOf(s, a, 0) = 0;
            maxOf(s, a, 0) = 5;
            s.ScaleFactorChanged = false;
            s.RescaleNeeded = false;
            setFactor(*ctl, a, 1, r.factor);
            const QString name = QLatin1String(axisText(a)) + QStringLiteral("ScaleFactor");
            const QString message = name + QStringLiteral(" for axis 1") + QLatin1String(r.tail);
            expectOneReport(QStringLiteral("Let ") + name, message, message);
            EXPECT_EQ(s.log.ErrorMessage, message);
            EXPECT_EQ(factorOf(*ctl, a, 1), 1.0) << qPrintable(message);
            EXPECT_EQ(minOf(s, a, 0), 0) << qPrintable(message);
            EXPECT_EQ(maxOf(s, a, 0), 5) << qPrintable(message);
            EXPECT_FALSE(s.ScaleFactorChanged) << qPrintable(message);
            EXPECT_FALSE(s.RescaleNeeded) << qPrintable(message);
            EXPECT_TRUE(container.names.isEmpty()) << qPrintable(message);
        }
    }
}

TEST_F(ConfigTest, ScaleFactorOfTheFirstAxisRescalesTheCrosshairValue)
{
    ChartState& s = state();
    s.CrosshairsDataX = 3;
    s.CrosshairsDataY = 4;

    // Out of crosshair mode nothing follows the factor.
    ctl->setXScaleFactor(1, 2);
    ctl->setYScaleFactor(1, 2);
    EXPECT_EQ(s.CrosshairsDataX, 3);
    EXPECT_EQ(s.CrosshairsDataY, 4);

    // The two calls above stored the factor 2 although the crosshair values stayed, so 2 is the
    // divisor from here on, not 1.
    s.CrosshairsMode = true;
    ctl->setXScaleFactor(1, 20); // 3 / 2 * 20
    ctl->setYScaleFactor(1, 6);  // 4 / 2 * 6
    EXPECT_DOUBLE_EQ(s.CrosshairsDataX, 30);
    EXPECT_DOUBLE_EQ(s.CrosshairsDataY, 12);

    // Only the first axis's crosshair value is kept in step.
    ctl->setXScaleFactor(2, 100);
    ctl->setYScaleFactor(2, 100);
    EXPECT_DOUBLE_EQ(s.CrosshairsDataX, 30);
    EXPECT_DOUBLE_EQ(s.CrosshairsDataY, 12);
}
