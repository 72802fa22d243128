// The property bag: 100 typed settings written to a bag, turned into text and
// parsed back, against a QDataStream round trip of a QVariantMap holding the same
// typed values; a control of 8000 profiles restored from its bag text,
// against a new control given the same values through the public setters; and the
// PropertyBag property's round trip of that control (read the text, set it on
// another control) against WriteProperties and ReadProperties on a bag.
// Prints the ratios at the end.
#include "BenchMain.h"
#include "Orvane4_4.h"
#include "face/Persistence.h"
#include "platform/PropertyBag.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

using platform::PropertyBag;
using platform::Variant;

namespace bench_propertybag {

BENCH_FILE();

using namespace Orvane4_4;

struct Setting {
    QString key;
    Variant value;
    QVariant qvalue;
};

// 100 keys of the control with values of the six types, none equal to a default.
const std::vector<Setting>& settings()
{
    static const std::vector<Setting> list = [] {
        std::vector<Setting> out;
        const QStringList keys = PropertyBagKeys(1);
        for (int i = 0; i < 100; ++i) {
            Setting s{keys[i * 5], {}, {}};
            switch (i % 6) {
            case 0: s.value = Variant(std::int16_t(i + 2)); s.qvalue = QVariant::fromValue(qint16(i + 2)); break;
            case 1: s.value = Variant(std::int32_t(i * 100003)); s.qvalue = QVariant(qint32(i * 100003)); break;
            case 2: s.value = Variant(float(i) * 0.37f); s.qvalue = QVariant(float(i) * 0.37f); break;
            case 3: s.value = Variant(i / 7.0); s.qvalue = QVariant(i / 7.0); break;
            case 4: s.value = Variant(i % 2 == 0); s.qvalue = QVariant(i % 2 == 0); break;
            default: s.value = Variant(QStringLiteral("Label %1\twith tab").arg(i)); s.qvalue = QVariant(QStringLiteral("Label %1\twith tab").arg(i)); break;
            }
            out.push_back(s);
        }
        return out;
    }();
    return list;
}

void bagRoundTrip()
{
    PropertyBag bag;
    const Variant none(QStringLiteral("\x01"));
    for (const Setting& s : settings())
        bag.WriteProperty(s.key, s.value, none);
    const PropertyBag back = PropertyBag::fromText(bag.toText());
    benchmark::DoNotOptimize(back.count());
}

void dataStreamRoundTrip()
{
    QVariantMap map;
    for (const Setting& s : settings())
        map.insert(s.key, s.qvalue);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << map;
    }
    QVariantMap back;
    QDataStream in(bytes);
    in >> back;
    benchmark::DoNotOptimize(back.size());
}

void BM_BagWriteTextParse100(benchmark::State& state)
{
    for (auto _ : state)
        bagRoundTrip();
}
BENCHMARK(BM_BagWriteTextParse100)->Unit(benchmark::kMicrosecond);

void BM_QDataStreamVariantMap100(benchmark::State& state)
{
    for (auto _ : state)
        dataStreamRoundTrip();
}
BENCHMARK(BM_QDataStreamVariantMap100)->Unit(benchmark::kMicrosecond);

constexpr short kProfiles = 8000;

// The values both ways give every profile.
QString labelOf(int p)
{
    return QStringLiteral("Channel ") + QString::number(p + 1);
}

void configureBySetters(Orvane4Ctl& c)
{
    c.setNumProfiles(kProfiles);
    c.setNumYScales(2);
    for (short p = 1; p <= kProfiles; ++p) {
        const auto prof = c.Profile(p);
        prof->setLabel(labelOf(p - 1));
        prof->setLineColor(p * 37);
        if (p % 2)
            prof->setYScale(2);
        if (p % 3 == 0)
            prof->setVisible(false);
    }
}

const QByteArray& savedText()
{
    static const QByteArray text = [] {
        Orvane4Ctl c;
        configureBySetters(c);
        PropertyBag bag;
        c.WriteProperties(bag);
        return bag.toText();
    }();
    return text;
}

void restoreFromText()
{
    Orvane4Ctl c(PropertyBag::fromText(savedText()));
    benchmark::DoNotOptimize(c.NumProfiles());
}

void newBySetters()
{
    Orvane4Ctl c;
    configureBySetters(c);
    benchmark::DoNotOptimize(c.NumProfiles());
}

void BM_Restore8000ProfilesFromText(benchmark::State& state)
{
    savedText();
    for (auto _ : state)
        restoreFromText();
}
BENCHMARK(BM_Restore8000ProfilesFromText)->Unit(benchmark::kMillisecond);

void BM_New8000ProfilesBySetters(benchmark::State& state)
{
    for (auto _ : state)
        newBySetters();
}
BENCHMARK(BM_New8000ProfilesBySetters)->Unit(benchmark::kMillisecond);

// The configured control and the one that takes its settings, made once and kept
// to the end of the process (widgets may not outlive the application object).
struct RoundTripPair {
    Orvane4Ctl source;
    Orvane4Ctl target;
    RoundTripPair() { configureBySetters(source); }
};

RoundTripPair& roundTripPair()
{
    static RoundTripPair* pair = new RoundTripPair;
    return *pair;
}

void propertyRoundTrip()
{
    RoundTripPair& pair = roundTripPair();
    pair.target.setProperty("PropertyBag", pair.source.property("PropertyBag"));
    benchmark::DoNotOptimize(pair.target.NumProfiles());
}

void bagRoundTripOfControl()
{
    RoundTripPair& pair = roundTripPair();
    PropertyBag bag;
    pair.source.WriteProperties(bag);
    pair.target.ReadProperties(bag);
    benchmark::DoNotOptimize(pair.target.NumProfiles());
}

// Both round trips run on the same pair of controls, made before the timing.
[[maybe_unused]] const int kRoundTripsRegistered = [] {
    for (const auto& [name, step] : {std::pair{"BM_PropertyBagProperty8000Profiles", &propertyRoundTrip},
                                     std::pair{"BM_WriteReadProperties8000Profiles", &bagRoundTripOfControl}})
        benchmark::RegisterBenchmark(name, [step = step](benchmark::State& state) {
            roundTripPair();
            for (auto _ : state)
                step();
        })->Unit(benchmark::kMillisecond);
    return 0;
}();

void printRatios()
{
    const double bag = BestSeconds([] { for (int i = 0; i < 200; ++i) bagRoundTrip(); }, 5) / 200;
    const double stream = BestSeconds([] { for (int i = 0; i < 200; ++i) dataStreamRoundTrip(); }, 5) / 200;
    std::printf("\n100 settings: bag write + text + parse %.1f us  QDataStream QVariantMap %.1f us  ratio %.3f (goal <= 2)\n", bag * 1e6,
                stream * 1e6, bag / stream);
    savedText();
    const double restore = BestSeconds(restoreFromText, 5);
    const double setters = BestSeconds(newBySetters, 5);
    std::printf("8000 profiles: restored from text %.1f ms  new control by setters %.1f ms  ratio %.3f (goal <= 1.2)\n", restore * 1e3,
                setters * 1e3, restore / setters);
    roundTripPair();
    // Taken in turn, so that both see the same load of the machine.
    double property = 1e300, bagTrip = 1e300;
    for (int i = 0; i < 9; ++i) {
        property = std::min(property, BestSeconds(propertyRoundTrip, 1));
        bagTrip = std::min(bagTrip, BestSeconds(bagRoundTripOfControl, 1));
    }
    std::printf("8000 profiles: PropertyBag property round trip %.1f ms  WriteProperties + ReadProperties %.1f ms  ratio %.3f (goal <= 1.2)\n",
                property * 1e3, bagTrip * 1e3, property / bagTrip);
}

BENCH_HOOKS({.after = [] {
    if (!std::getenv("BENCH_NO_RATIOS"))
        printRatios();
}});
// The two halves of a restore from text: parsing, and restoring from a parsed bag.
namespace {
void BM_Parse8000ProfileText(benchmark::State& state)
{
    savedText();
    for (auto _ : state) {
        PropertyBag b = PropertyBag::fromText(savedText());
        benchmark::DoNotOptimize(b.count());
    }
}
BENCHMARK(BM_Parse8000ProfileText)->Unit(benchmark::kMillisecond);
void BM_Restore8000ProfilesFromParsedBag(benchmark::State& state)
{
    PropertyBag b = PropertyBag::fromText(savedText());
    for (auto _ : state) {
        Orvane4Ctl c(b);
        benchmark::DoNotOptimize(c.NumProfiles());
    }
}
BENCHMARK(BM_Restore8000ProfilesFromParsedBag)->Unit(benchmark::kMillisecond);
}

} // namespace bench_propertybag
