#include "platform/Clock.h"
#include "platform/OleDate.h"
#include "platform/Screen.h"

#include "support/ScopedPlatform.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}
} // namespace

TEST(Clock, TheInjectedClockIsUsedUntilRemoved)
{
    {
        testsupport::FixedClock clock(at(2001, 2, 3, 10, 20, 30, 250));
        EXPECT_EQ(now(), at(2001, 2, 3, 10, 20, 30, 250));
        EXPECT_DOUBLE_EQ(secondsSinceMidnight(), 37230.25);
        clock.set(at(2001, 2, 3, 0, 0, 0));
        EXPECT_DOUBLE_EQ(secondsSinceMidnight(), 0.0);
    }
    EXPECT_GT(now().date().year(), 2001); // back on the system clock
}

TEST(Clock, DateTimeTextIsShortDateAndLongTimeWithoutZone)
{
    const struct {
        QDateTime in;
        const char* us;
        const char* de;
    } rows[] = {
        {at(2024, 3, 5, 14, 7, 9), "3/5/24 2:07:09 PM", "05.03.24 14:07:09"},
        {at(2024, 3, 5, 0, 0, 0), "3/5/24", "05.03.24"},                 // exactly midnight: the date alone
        {at(2024, 3, 5, 0, 0, 0, 400), "3/5/24", "05.03.24"},            // milliseconds are not shown
        {at(2024, 3, 5, 0, 0, 1), "3/5/24 12:00:01 AM", "05.03.24 00:00:01"},
        {at(1999, 12, 31, 23, 59, 59), "12/31/99 11:59:59 PM", "31.12.99 23:59:59"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(dateTimeText(r.in), r.us);
    testsupport::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& r : rows)
        EXPECT_EQ(dateTimeText(r.in), r.de);
}

// A locale that writes its long time's zone in brackets ("H:mm:ss (t)") leaves out
// the brackets with the zone.
TEST(Clock, DateTimeTextDropsTheBracketsOfTheZone)
{
    for (const char* name : {"fa_IR", "ps_AF"}) {
        testsupport::ScopedLocale locale{QLocale(QString::fromLatin1(name))};
        const QString text = dateTimeText(at(2024, 3, 5, 14, 7, 9));
        EXPECT_FALSE(text.contains(QLatin1Char('(')) || text.contains(QLatin1Char(')'))) << qPrintable(text);
        EXPECT_TRUE(text.endsWith(QLocale().toString(9))) << qPrintable(text);
    }
}

TEST(Clock, DateTimeTextOfAnOleDate)
{
    const struct {
        double ole;
        const char* text;
    } rows[] = {
        {45356.0, "3/5/24"},
        {45356.75, "3/5/24 6:00:00 PM"},
        {45356.99999999, "3/6/24"},          // rounds to the next midnight
        {0.5, "12:00:00 PM"},                // day zero: the time alone
        {0.0, "12:00:00 AM"},
        {-1.25, "12/29/99 6:00:00 AM"},      // before day zero the fraction still runs forward
    };
    for (const auto& r : rows)
        EXPECT_EQ(dateTimeText(r.ole), r.text) << r.ole;
}

TEST(Screen, TwipsPerPixelComeFromTheLogicalDpiAndCanBeOverridden)
{
    // The offscreen platform reports 96 dpi.
    EXPECT_DOUBLE_EQ(twipsPerPixelX(), 15.0);
    EXPECT_DOUBLE_EQ(twipsPerPixelY(), 15.0);
    setTwipsPerPixelOverride(12.0, 10.0);
    EXPECT_DOUBLE_EQ(twipsPerPixelX(), 12.0);
    EXPECT_DOUBLE_EQ(twipsPerPixelY(), 10.0);
    setTwipsPerPixelOverride(0, 0);
    EXPECT_DOUBLE_EQ(twipsPerPixelX(), 15.0);
    EXPECT_DOUBLE_EQ(twipsPerPixelY(), 15.0);
}
