// What is kept was measured at the screens' resolution: a screen that says its dots
// per inch changed drops it, as a change of fonts, palette or screens does.

#include "platform/KeptCache.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace screen_resolution {

TEST(ScreenResolution, AChangeOfAScreensDotsPerInchDropsWhatIsKept)
{
    platform::kept::listen();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const struct {
        const char* name;
        void (*tell)(QScreen*);
    } changes[] = {
        {"logical", [](QScreen* s) { emit s->logicalDotsPerInchChanged(s->logicalDotsPerInch() * 1.25); }},
        {"physical", [](QScreen* s) { emit s->physicalDotsPerInchChanged(s->physicalDotsPerInch() * 1.25); }},
    };
    for (const auto& c : changes) {
        platform::KeptCache<int, int> kept(8, 1024);
        kept.insert(1, 42, sizeof(int));
        ASSERT_EQ(kept.find(1), 42);
        const std::uint64_t before = platform::kept::epoch();
        c.tell(screen);
        EXPECT_GT(platform::kept::epoch(), before) << c.name;
        EXPECT_FALSE(kept.find(1).has_value()) << c.name;
    }
}

} // namespace screen_resolution
