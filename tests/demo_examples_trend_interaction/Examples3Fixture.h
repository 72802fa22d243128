#pragma once
// A started Tallowby window with a fixed clock and a random sequence the test
// chooses, for driving the trend generators tick by tick.

#include "demo_shell/ShellFixture.h"

#include "shell/TrendPanel.h"

#include "platform/Clock.h"
#include "platform/OleDate.h"

#include <span>
#include <vector>

namespace examples3 {

using namespace Orvane4_4;

class Examples3Test : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        platform::setClock([this] { return clock; });
    }
    void TearDown() override
    {
        platform::setClock({});
        ShellTest::TearDown();
    }

    // Random values from `values`, in turn and round again.
    void useRandom(std::vector<float> values)
    {
        random = std::make_unique<tallowby::ScopedRnd>([values = std::move(values), this]() mutable {
            return values[std::size_t(draws++) % values.size()];
        });
    }

    void show(short n) { form->ShowExample(n); }
    // One tick of Timer1 as the clock would give it; false when the timer is off.
    bool tick() { return form->Timer1->fire(); }
    void ticks(int k)
    {
        for (int i = 0; i < k; ++i)
            ASSERT_TRUE(tick()) << "tick " << i + 1;
    }
    double nowOle() const { return platform::dateTimeToOle(clock); }

    std::span<const double> xs(short p) { return chart().ProfileXDataView(p); }
    std::span<const double> ys(short p) { return chart().ProfileYDataView(p); }

    QDateTime clock{QDate(2026, 3, 14), QTime(12, 30, 15)};
    std::unique_ptr<tallowby::ScopedRnd> random;
    int draws = 0;
};

} // namespace examples3
