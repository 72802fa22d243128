// Whole-control pictures of four typical charts, saved as PNG files for a person to
// look at (build/screenshots, or the folder ORVANE4_SCREENSHOT_DIR names). Each chart
// is also checked to show every profile's colour in the control's own window.

#include "PlotFixture.h"

#include "Orvane4_4.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <functional>

using namespace Orvane4_4;
using plottest::PlotTest;
using plottest::Series;

namespace {

// Indexed by profile number minus one. shoot() looks for kColours[p] when it checks profile p + 1,
// so a chart has to hand these colours out in order and can check at most four profiles.
constexpr int kColours[] = {0x0000C8, 0xC86400, 0x008C00, 0x8C008C}; // BGR: red, blue, green, purple

// Samples f at n evenly spaced points with both ends included, so n must be at least 2: the step
// divides by n - 1. For example, n = 12 over 0 to 11 gives x = 0, 1, 2 and so on up to 11.
Series wave(int n, double x0, double x1, const std::function<double(double)>& f)
{
    Series s;
    for (int k = 0; k < n; ++k) {
        // The product is already a double when it is divided, so the integer n - 1 does not
        // truncate the step.
        const double x = x0 + (x1 - x0) * k / (n - 1);
        s.x.push_back(x);
        s.y.push_back(f(x));
    }
    return s;
}

QString screenshotFolder()
{
    // An unset variable and an empty one both read as empty, so either selects the default, which
    // is relative to the test program and not to the working directory.
    const QByteArray env = qgetenv("ORVANE4_SCREENSHOT_DIR");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots")
                         : QString::fromLocal8Bit(env);
}

class Screenshots : public PlotTest {
protected:
    void profile(short p, const QString& label, int colour, int width = 2)
    {
        // line() also switches the profile's markers off, so a chart that wants markers must set
        // them after this call.
        line(p, colour, width);
        ctl->Profile(p)->setLabel(label);
        ctl->Profile(p)->setDisplayInLegend(true);
    }
    void showLegend()
    {
        ctl->Legend()->setVisible(true);
        ctl->Legend()->setYScaleVisible(true);
    }
    // Renders, saves the picture and checks that each profile shows in it.
    void shoot(const char* name, int profiles)
    {
        ctl->Refresh();
        const QImage shot = ctl->grab().toImage();
        // A failed ASSERT returns from shoot() only, not from the test that called it, so the
        // tests call shoot() last.
        ASSERT_FALSE(shot.isNull());
        const QString folder = screenshotFolder();
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
        EXPECT_TRUE(shot.save(file)) << file.toStdString();
        for (int p = 0; p < profiles; ++p)
            EXPECT_GT(countColour(shot, kColours[p]), 0) << name << ": profile " << p + 1 << " not seen";
    }
};

TEST_F(Screenshots, LinearWithTwoProfilesAndLegend)
{
    load({wave(80, 0, 10, [](double x) { return 3 * std::sin(x); }),
          wave(80, 0, 10, [](double x) { return 2 * std::cos(0.7 * x) + 0.5; })});
    ctl->setTitle(QStringLiteral("Two profiles"));
    ctl->XScale(1)->setLabel(QStringLiteral("Time (s)"));
    ctl->YScale(1)->setLabel(QStringLiteral("Amplitude"));
    profile(1, QStringLiteral("Sine"), kColours[0]);
    profile(2, QStringLiteral("Cosine"), kColours[1]);
    showLegend();
    shoot("plot_linear_legend", 2);
}

TEST_F(Screenshots, LogarithmicYAxis)
{
    // Growth runs from 10^0 = 1 at x = 0 to 10^4 = 10000 at x = 5, exactly the manual range below.
    // Square runs from 5 to 2505, so both stay positive, as a logarithmic axis needs.
    load({wave(60, 0, 5, [](double x) { return std::pow(10.0, x * 0.8); }),
          wave(60, 0, 5, [](double x) { return 5 + 100 * x * x; })});
    manual(ctl->YScale(1), 1, 10000, true);
    ctl->YScale(1)->setLabel(QStringLiteral("Count"));
    ctl->XScale(1)->setLabel(QStringLiteral("Depth (m)"));
    profile(1, QStringLiteral("Growth"), kColours[0]);
    profile(2, QStringLiteral("Square"), kColours[1]);
    showLegend();
    shoot("plot_log_y", 2);
}

TEST_F(Screenshots, TwoStacksThreeYScales)
{
    // Replaces the 600 x 400 size that SetUp() gave the control.
    ctl->resize(700, 500);
    load({wave(50, 0, 20, [](double x) { return std::sin(x / 2); }),
          wave(50, 0, 20, [](double x) { return 100 + 40 * std::cos(x / 3); }),
          wave(50, 0, 20, [](double x) { return x * x; })});
    ctl->setNumYScales(3);
    ctl->setNumYStacks(2);
    ctl->setYStacking(true);
    // The stacks' scale counts add up to the three Y scales: scales 1 and 2 share the first stack
    // and scale 3 has the second.
    ctl->YStack(1)->setNumYScales(2);
    ctl->YStack(2)->setNumYScales(1);
    const char* labels[] = {"Signal", "Pressure", "Energy"};
    for (short p = 1; p <= 3; ++p) {
        // One Y scale per profile, because the values differ widely: about -1 to 1, 60 to 140, and
        // 0 to 400.
        ctl->Profile(p)->setYScale(p);
        ctl->YScale(p)->setLabel(QString::fromUtf8(labels[p - 1]));
        profile(p, QString::fromUtf8(labels[p - 1]) + QStringLiteral(" profile"), kColours[p - 1]);
    }
    ctl->XScale(1)->setLabel(QStringLiteral("Time (s)"));
    showLegend();
    shoot("plot_stacked", 3);
}

TEST_F(Screenshots, MarkersOfAllFourStyles)
{
    std::vector<Series> series;
    // The p * 2 offset centres the curves on 0, 2, 4 and 6 with an amplitude of 1, which keeps
    // their markers apart.
    for (int p = 0; p < 4; ++p)
        series.push_back(wave(12, 0, 11, [p](double x) { return p * 2 + std::sin(x / 2 + p); }));
    load(series);
    const char* names[] = {"Circle", "Square", "Diamond", "Triangle"};
    for (short p = 1; p <= 4; ++p) {
        profile(p, QString::fromUtf8(names[p - 1]), kColours[p - 1], 1);
        auto prof = ctl->Profile(p);
        // Has to follow profile(), which leaves the marker option at loNone.
        prof->setMarkerOption(loCustom);
        prof->setMarkerStyle(p); // msCircle .. msTriangle
        prof->setMarkerSize(5);
        prof->setMarkerBordercolor(kColours[p - 1]);
        prof->setMarkerFillcolor(0xFFFFFF);
    }
    ctl->YScale(1)->setLabel(QStringLiteral("Level"));
    showLegend();
    shoot("plot_markers", 4);
}

} // namespace
