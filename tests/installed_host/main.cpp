// A host of the installed control: one chart, three samples, a Refresh, and a look
// at what came of it; its settings saved to a property bag's text and a second chart
// made from them. Prints what is wrong and answers 1 when anything is.

#include <Orvane4_4.h>
#include <platform/PropertyBag.h>

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <set>

namespace {

int failures = 0;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "installed host: %s\n", what);
        ++failures;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::RecordingMessageSink boxes; // no box may stop an unattended run

    Orvane4_4::Orvane4Ctl chart;
    chart.resize(400, 300);
    chart.Profile(1)->setNumSamples(3);
    const double samples[] = {0, 1, 5, 4, 10, 9}; // (X, Y) pairs
    chart.setProfileData(1, samples, 3);
    chart.Refresh();

    check(chart.MinXValue(1) <= 0 && chart.MaxXValue(1) >= 10, "the X range does not hold the samples");
    check(chart.MinYValue(1) <= 1 && chart.MaxYValue(1) >= 9, "the Y range does not hold the samples");
    const std::span<const double> ys = chart.ProfileYDataView(1);
    check(ys.size() == 3 && ys[1] == 4, "the samples do not read back");
    const platform::Variant xs = chart.ProfileXData(1);
    check(xs.isArray() && xs.toArray()->at(3).toDouble() == 10, "the samples do not read back as a Variant array");

    const QImage image = chart.grab().toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    check(image.width() == 400 && image.height() == 300, "the chart's picture has the wrong size");
    check(colours.size() > 2, "the chart drew nothing");

    chart.setNumProfiles(3);
    platform::PropertyBag bag;
    chart.WriteProperties(bag);
    const platform::PropertyBag loaded = platform::PropertyBag::fromText(bag.toText());
    const Orvane4_4::Orvane4Ctl again(loaded);
    check(again.NumProfiles() == 3, "a chart made from the saved property bag lost its number of profiles");
    check(boxes.calls().isEmpty(), "a message box came up");

    if (failures == 0)
        std::printf("installed host: chart drawn, %zu colours\n", colours.size());
    return failures == 0 ? 0 : 1;
}
