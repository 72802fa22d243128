// The first Refresh of a chart with large text, at device pixel ratios 1, 1.5 and 2
// (the surfaces' ratio override): a title of 1,000,000 characters on a 600 x 400
// chart, and X scale labels in a 2160-point font on a 400 x 300 chart. Text is
// stamped at whole ratios only where its stamp picture is small
// (platform::text::kMaxStampPixels); larger text is drawn as at 1.5, so the three
// ratios should take about as long. Each Refresh is a first one: a fresh control,
// with everything kept between drawings dropped. The summary prints ratios 1 and 2
// as multiples of 1.5.

#include "BenchMain.h"
#include "RatioReporter.h"

#include "Orvane4_4.h"
#include "platform/draw/DeviceRatio.h"
#include "platform/KeptCache.h"

#include <cstdio>
#include <memory>

namespace bench_large_text {

BENCH_FILE();

using namespace Orvane4_4;

constexpr const char* kTexts[] = {"title_1e6", "font_2160pt"};

std::unique_ptr<Orvane4Ctl> makeChart(int text)
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    if (text == 0) {
        ctl->resize(600, 400);
        ctl->setTitle(QStringLiteral("0123456789").repeated(100000));
    } else {
        ctl->resize(400, 300);
        ctl->XScale(1)->LabelFont()->setSize(2160);
    }
    return ctl;
}

void BM_LargeTextFirstRefresh(benchmark::State& state)
{
    const int text = int(state.range(0));
    const double ratio = double(state.range(1)) / 2;
    platform::setDeviceRatioOverride(ratio);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Orvane4Ctl> ctl = makeChart(text);
        platform::kept::forgetAll();
        state.ResumeTiming();
        ctl->Refresh();
        state.PauseTiming();
        ctl.reset();
        state.ResumeTiming();
    }
    platform::setDeviceRatioOverride(0);
    state.SetLabel(QStringLiteral("%1 at ratio %2").arg(QLatin1String(kTexts[text])).arg(ratio).toStdString());
}
BENCHMARK(BM_LargeTextFirstRefresh)
    ->ArgsProduct({{0, 1}, {2, 3, 4}})
    ->ArgNames({"text", "ratio_x2"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

RatioReporter reporter(RatioReporter::Clock::Wall);

void printRatios()
{
    std::printf("\nFirst Refresh with large text, as a multiple of ratio 1.5:\n");
    for (int text = 0; text < 2; ++text) {
        const auto time = [&](int ratioX2) {
            const std::string name = "BM_LargeTextFirstRefresh/text:" + std::to_string(text) + "/ratio_x2:"
                                     + std::to_string(ratioX2) + "/real_time";
            const auto it = reporter.times.find(name);
            return it == reporter.times.end() ? 0.0 : it->second;
        };
        const double mid = time(3);
        if (mid > 0)
            std::printf("  %-12s ratio 1: %.2fx  ratio 2: %.2fx\n", kTexts[text], time(2) / mid, time(4) / mid);
    }
}

BENCH_HOOKS({.after = printRatios, .reporter = &reporter});

} // namespace bench_large_text
