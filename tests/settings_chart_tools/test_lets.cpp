// Accepted values: what is stored, and the events and notifications in their order.

#include "SettingsFixture.h"

#include <functional>

using namespace Orvane4_4;

namespace settings2 {
namespace {

// Drives the property setters with values they accept and checks three things: the getter returns
// the value, the signals arrive in the expected order, and nothing is reported. Most of the work
// is table-driven: a row holds a setter call, a getter comparison and the expected event list, and
// the loop runs it against a fresh set of objects whose signals go to one recorder. The trend's
// display length has a test of its own, because the mode must be enabled before the length is set.
struct Accepted {
    // The source text of the assignment, printed when the row fails.
    const char* what;
    std::function<void(Objects&)> set;
    std::function<bool(Objects&)> stored;
    // The complete list in order of arrival; an empty one means the setter must raise no signal.
    QStringList events;
};

// Sets a property and checks the getter returns the value afterwards.
#define ROW(obj, Prop, value, ...)                                                                                                         \
    Accepted { #obj "." #Prop " := " #value, [](Objects& o) { o.obj.set##Prop(value); }, [](Objects& o) { return o.obj.Prop() == (value); }, \
               QStringList{__VA_ARGS__} }

// Must match the text the recorder writes for a signal with one string argument: changed("cross",
// "Width") gives "cross.PropertyChanged(Width)".
QString changed(const char* obj, const char* prop)
{
    return QString::fromLatin1(obj) + QStringLiteral(".PropertyChanged(") + QString::fromLatin1(prop) + QLatin1Char(')');
}

// A visibility or tool-tip Let on the toolbar's buttons: the button event with the
// toolbar's relay inside it, then the notification. The toolbar listens from its
// creation on, so its relay reaches the recorder before the button event itself.
#define BUTTON_ROW(Prop, value, event) ROW(buttons, Prop, value, "toolbar.ToolbarButtonChange", "buttons." event, changed("buttons", #Prop))

TEST_F(SettingsTest, AcceptedLetsStoreThenRaiseTheirEventsThenNotify)
{
    const Accepted rows[] = {
        ROW(cross, HorizontalVisible, false, changed("cross", "HorizontalVisible")),
        ROW(cross, VerticalVisible, false, changed("cross", "VerticalVisible")),
        ROW(cross, Width, 5, changed("cross", "Width")),
        ROW(cross, Width, 1, changed("cross", "Width")),
        ROW(cross, Color, 0x123456, changed("cross", "Color")),
        ROW(cross, CoordsVisible, false, changed("cross", "CoordsVisible")),
        ROW(cross, CoordsBackcolor, 7, changed("cross", "CoordsBackcolor")),
        ROW(cross, YCoordInLegend, true, changed("cross", "YCoordInLegend")),

        ROW(legend, Visible, false, changed("legend", "Visible")),
        ROW(legend, BorderVisible, true, changed("legend", "BorderVisible")),
        ROW(legend, YScaleVisible, true, changed("legend", "YScaleVisible")),

        ROW(scroll, HorizontalVisible, false, "scroll.ScrollbarChange", changed("scroll", "HorizontalVisible")),
        // The value already held still raises the event and notifies.
        ROW(scroll, VerticalVisible, true, "scroll.ScrollbarChange", changed("scroll", "VerticalVisible")),

        ROW(stack, Visible, false, changed("stack", "Visible")),
        ROW(stack, HeightPercentage, 1.0f, changed("stack", "HeightPercentage")),
        ROW(stack, HeightPercentage, 100.0f, changed("stack", "HeightPercentage")),
        ROW(stack, HeightPercentage, 33.5f, changed("stack", "HeightPercentage")),
        ROW(stack, NumYScales, short(1), changed("stack", "NumYScales")),

        ROW(print, BottomMargin, 0.5, changed("print", "BottomMargin")),
        ROW(print, LeftMargin, -1.25, changed("print", "LeftMargin")),
        ROW(print, RightMargin, 2.0, changed("print", "RightMargin")),
        ROW(print, TopMargin, 0.0, changed("print", "TopMargin")),
        ROW(print, Orientation, 7, changed("print", "Orientation")),
        ROW(print, ShowDialog, false, changed("print", "ShowDialog")),

        // Enable is stored without event or notification.
        ROW(trend, Enable, true),

        ROW(toolbar, Visible, false, changed("toolbar", "Visible")),

        BUTTON_ROW(CrosshairsVisible, false, "ButtonStateChange"),
        BUTTON_ROW(ZoomVisible, false, "ButtonStateChange"),
        BUTTON_ROW(PanVisible, true, "ButtonStateChange"),
        BUTTON_ROW(ExportDataVisible, false, "ButtonStateChange"),
        BUTTON_ROW(SaveImageVisible, false, "ButtonStateChange"),
        BUTTON_ROW(PrintVisible, false, "ButtonStateChange"),
        BUTTON_ROW(CrosshairsToolTipText, QStringLiteral("X hairs"), "ButtonToolTipTextChange"),
        BUTTON_ROW(ZoomInOutToolTipText, QStringLiteral("Zoom"), "ButtonToolTipTextChange"),
        BUTTON_ROW(ZoomOutAllToolTipText, QStringLiteral("All"), "ButtonToolTipTextChange"),
        BUTTON_ROW(PanToolTipText, QString(), "ButtonToolTipTextChange"),
        BUTTON_ROW(ExportDataToolTipText, QStringLiteral("Export"), "ButtonToolTipTextChange"),
        BUTTON_ROW(SaveImageToolTipText, QStringLiteral("Save"), "ButtonToolTipTextChange"),
        BUTTON_ROW(PrintToolTipText, QStringLiteral("Print Chart"), "ButtonToolTipTextChange"),

        ROW(buttons, ExportDataDestination, int(edClipboard), changed("buttons", "ExportDataDestination")),
        ROW(buttons, ExportDataDestination, int(edFile), changed("buttons", "ExportDataDestination")),
        ROW(buttons, ExportDataDelimiter, QString(), changed("buttons", "ExportDataDelimiter")),
        ROW(buttons, ExportDataDelimiter, QStringLiteral(";"), changed("buttons", "ExportDataDelimiter")),
        ROW(buttons, ExportDataVisibleProfilesOnly, true, changed("buttons", "ExportDataVisibleProfilesOnly")),
    };
    for (const auto& row : rows) {
        // New objects for each row keep an earlier row's value or events from leaking in. Width 5
        // and Width 1 both start from the default, and the recorder's list starts empty.
        Objects o;
        // Must precede the setter, so that a rejected value would be written to the log file
        // checked at the end. The lambda takes the common base class, which lets one callable
        // serve objects of different types.
        o.attachAll([this](CheckingSetting& s) { attach(s); });
        row.set(o);
        EXPECT_TRUE(row.stored(o)) << row.what;
        // Compares whole lists, so a surplus signal, a missing one or a swapped pair fails the
        // row.
        EXPECT_EQ(o.rec.events, row.events) << row.what;
    }
    // Checked once after the loop: sink and log file belong to the fixture and collect reports
    // from all the rows.
    EXPECT_TRUE(sink.texts().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(SettingsTest, TrendDisplayLengthIsTakenOnceEnableIsSet)
{
    Objects o;
    attach(o.trend);
    // Comes before the lengths, and raises no signal itself.
    o.trend.setEnable(true);
    // 2.5 appears twice to show that setting the value already held still raises both signals;
    // 1e-9 shows that a very small positive length is taken unrounded.
    for (double v : {2.5, 2.5, 1e-9}) {
        // The recorder outlives each pass, so without this the second pass would see four events
        // instead of two.
        o.rec.events.clear();
        o.trend.setDisplayLength(v);
        EXPECT_EQ(o.trend.DisplayLength(), v);
        // The parentheses around the list keep the macro from splitting it at its comma.
        EXPECT_EQ(o.rec.events, (QStringList{"trend.TrendDispLength", "trend.PropertyChanged(DisplayLength)"})) << v;
    }
    // Switching the mode off keeps the length.
    o.trend.setEnable(false);
    // 1e-9 is the last length set in the loop.
    EXPECT_EQ(o.trend.DisplayLength(), 1e-9);
    EXPECT_TRUE(sink.texts().isEmpty());
}

} // namespace
} // namespace settings2

#undef BUTTON_ROW
#undef ROW
