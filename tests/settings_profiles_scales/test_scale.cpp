// ScaleClass: creation defaults, checks with their messages, the manual range,
// fonts held by reference.

#include "SettingsFixture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace settings_test {
namespace scale_test {

using Prepare = std::function<void(ScaleClass&)>;
using Read = std::function<QVariant(const ScaleClass&)>;

// Used for accepted values only. Refused ones are compared as QVariant, because fonts are read as
// pointers and a pointer has no string form that would tell two apart.
std::string text(const QVariant& v) { return v.toString().toStdString(); }

class ScaleTest : public SettingsTest {
protected:
    // Takes no preparation: each scale starts from the creation defaults, above all automatic
    // mode, on which the refusals of Min and Max depend.
    std::shared_ptr<ScaleClass> attached()
    {
        auto s = std::make_shared<ScaleClass>();
        attach(*s);
        return s;
    }
};

void expectDefaultFont(const FontClass& f)
{
    EXPECT_EQ(f.Name(), "Arial");
    EXPECT_EQ(f.Size(), 8.0f);
    EXPECT_EQ(f.Color(), 0);
    EXPECT_FALSE(f.Italic());
    EXPECT_FALSE(f.Bold());
    EXPECT_FALSE(f.Strikethru());
    EXPECT_FALSE(f.Underline());
}

TEST_F(ScaleTest, NewScaleHasItsCreationDefaults)
{
    const auto s = std::make_shared<ScaleClass>();
    EXPECT_TRUE(s->Visible());
    EXPECT_EQ(s->Label(), "");
    EXPECT_EQ(s->LabelVertical(), "");
    EXPECT_EQ(s->TickLabelSpacing(), 1.0);
    EXPECT_EQ(s->ScaleType(), stLinear);
    EXPECT_EQ(s->ScaleMode(), smAuto);
    EXPECT_EQ(s->Min(), 0.0);
    EXPECT_EQ(s->Max(), 0.0);
    EXPECT_EQ(s->FormatStyle(), fsNumeric);
    EXPECT_EQ(s->DateTimeFormat(), "hh:mm:ss");
    EXPECT_EQ(s->NumericFormat(), "(Auto)");
    EXPECT_EQ(s->ScaleWidthHeight(), 0.0);
    EXPECT_EQ(s->ScaleInterval(), 0.0);

    // Three fonts of its own, each with the font defaults.
    ASSERT_TRUE(s->LabelFont() && s->LabelVerticalFont() && s->TicksFont());
    // Compares the pointers, not the contents, which are equal by default. If two roles shared one
    // object, changing the label font would also change the ticks.
    EXPECT_NE(s->LabelFont(), s->LabelVerticalFont());
    EXPECT_NE(s->LabelFont(), s->TicksFont());
    EXPECT_NE(s->LabelVerticalFont(), s->TicksFont());
    for (const auto& f : {s->LabelFont(), s->LabelVerticalFont(), s->TicksFont()})
        expectDefaultFont(*f);
}

struct Rejection {
    // Owns its text, because some row names are put together at run time, such as "ScaleInterval
    // negative". A const char* into such a temporary would dangle once the row is stored.
    std::string what;
    Prepare set;
    Read read;
    QString procedure;
    QString message;
};

// Fixed and generated rows share one loop. Each must leave the value as it was, send no
// PropertyChanged and produce its own report.
TEST_F(ScaleTest, RejectedValueIsReportedKeptAndNotNotified)
{
    const QString long101(101, QLatin1Char('x'));
    // Every ordered comparison with NaN is false, so a check for v < 0 alone would let it through.
    // Infinity would pass such a check as well.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Read min = [](const ScaleClass& s) { return QVariant(s.Min()); };
    const Read max = [](const ScaleClass& s) { return QVariant(s.Max()); };

    // A vector, since nine more rows are appended below. Min and Max are refused because of the
    // mode, not the value, and the message formats the number: 5 stays "5" and 1.79e308 becomes
    // "1.79E+308". The font rows read the raw address, so they check that the very same font
    // object stays in place after a null is refused.
    std::vector<Rejection> rows = {
        {"Label of 101 characters", [&](ScaleClass& s) { s.setLabel(long101); }, [](const ScaleClass& s) { return QVariant(s.Label()); },
         "Scale.Label", "Label cannot exceed 100 characters."},
        {"LabelVertical of 101 characters", [&](ScaleClass& s) { s.setLabelVertical(long101); },
         [](const ScaleClass& s) { return QVariant(s.LabelVertical()); }, "Scale.LabelVertical", "LabelVertical cannot exceed 100 characters."},
        {"ScaleType 2", [](ScaleClass& s) { s.setScaleType(2); }, [](const ScaleClass& s) { return QVariant(int(s.ScaleType())); },
         "Scale.ScaleType", "Invalid input for ScaleType."},
        {"ScaleMode -1", [](ScaleClass& s) { s.setScaleMode(-1); }, [](const ScaleClass& s) { return QVariant(int(s.ScaleMode())); },
         "Scale.ScaleMode", "Invalid input for ScaleMode."},
        {"Min in automatic mode", [](ScaleClass& s) { s.setMin(5); }, min, "Scale.Min", "Unable to set Min value (5) since not in Manual mode."},
        {"Max in automatic mode", [](ScaleClass& s) { s.setMax(-0.25); }, max, "Scale.Max",
         "Unable to set Max value (-0.25) since not in Manual mode."},
        {"Max in automatic mode, exponent form", [](ScaleClass& s) { s.setMax(1.79e308); }, max, "Scale.Max",
         "Unable to set Max value (1.79E+308) since not in Manual mode."},
        {"FormatStyle 2", [](ScaleClass& s) { s.setFormatStyle(2); }, [](const ScaleClass& s) { return QVariant(int(s.FormatStyle())); },
         "Scale.FormatStyle", "Invalid input for FormatStyle."},
        {"LabelFont empty", [](ScaleClass& s) { s.setLabelFont(nullptr); },
         [](const ScaleClass& s) { return QVariant::fromValue(static_cast<void*>(s.LabelFont().get())); }, "Scale.LabelFont",
         "Invalid input for LabelFont."},
        {"LabelVerticalFont empty", [](ScaleClass& s) { s.setLabelVerticalFont(nullptr); },
         [](const ScaleClass& s) { return QVariant::fromValue(static_cast<void*>(s.LabelVerticalFont().get())); }, "Scale.LabelVerticalFont",
         "Invalid input for LabelVerticalFont."},
        {"TicksFont empty", [](ScaleClass& s) { s.setTicksFont(nullptr); },
         [](const ScaleClass& s) { return QVariant::fromValue(static_cast<void*>(s.TicksFont().get())); }, "Scale.TicksFont",
         "Invalid input for TicksFont."},
    };
    // Sizes, spacings and intervals: a negative, NaN or infinite value is refused.
    const struct {
        const char* property;
        // Member pointers let one loop drive all three properties, as their setters and getters
        // have the same signatures.
        void (ScaleClass::*set)(double);
        double (ScaleClass::*get)() const;
    } nonNegative[] = {{"TickLabelSpacing", &ScaleClass::setTickLabelSpacing, &ScaleClass::TickLabelSpacing},
                       {"ScaleWidthHeight", &ScaleClass::setScaleWidthHeight, &ScaleClass::ScaleWidthHeight},
                       {"ScaleInterval", &ScaleClass::setScaleInterval, &ScaleClass::ScaleInterval}};
    for (const auto& p : nonNegative) {
        // Three properties times three values gives nine rows. std::pair decays the literals to
        // const char*, so texts of different length still form one list type. The leading space
        // separates the property name from the case.
        for (const auto& [what, v] : {std::pair{" negative", -0.5}, std::pair{" not a number", nan}, std::pair{" infinite", inf}}) {
            const QString property = QLatin1String(p.property);
            // v = v makes a copy under its own name, because before C++20 a lambda cannot capture
            // a structured binding directly. p is copied too, so the stored functions do not refer
            // to loop variables that are gone when the rows run.
            rows.push_back({p.property + std::string(what), [p, v = v](ScaleClass& s) { (s.*p.set)(v); },
                            [p](const ScaleClass& s) { return QVariant((s.*p.get)()); }, "Scale." + property,
                            "Invalid input for " + property + "."});
        }
    }
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        QFile::remove(logPath());
        boxes.clear();
        const auto s = attached();
        const QVariant before = r.read(*s);
        QSignalSpy spy(s.get(), &SettingObject::PropertyChanged);
        r.set(*s);
        EXPECT_EQ(r.read(*s), before);
        EXPECT_EQ(spy.count(), 0);
        expectOneReport(r.procedure, r.message);
    }
}

struct Acceptance {
    const char* what;
    Prepare set;
    Read read;
    QVariant expected;
    QString notified;
};

TEST_F(ScaleTest, AcceptedValueIsStoredAndNotified)
{
    const QString long100(100, QLatin1Char('y'));
    // Zero is accepted for spacing and for width/height, so the refusals start below it. A scale
    // label may be empty, unlike a profile label. The format rows pass an empty text and "On/Off"
    // through unchanged. Min and Max have their own test, as they need manual mode first.
    const Acceptance rows[] = {
        {"Visible off", [](ScaleClass& s) { s.setVisible(false); }, [](const ScaleClass& s) { return QVariant(s.Visible()); }, false, "Visible"},
        {"Label of 100 characters", [&](ScaleClass& s) { s.setLabel(long100); }, [](const ScaleClass& s) { return QVariant(s.Label()); }, long100, "Label"},
        {"Label empty", [](ScaleClass& s) { s.setLabel(QString()); }, [](const ScaleClass& s) { return QVariant(s.Label()); }, "", "Label"},
        {"LabelVertical of 100 characters", [&](ScaleClass& s) { s.setLabelVertical(long100); },
         [](const ScaleClass& s) { return QVariant(s.LabelVertical()); }, long100, "LabelVertical"},
        {"TickLabelSpacing zero", [](ScaleClass& s) { s.setTickLabelSpacing(0); }, [](const ScaleClass& s) { return QVariant(s.TickLabelSpacing()); }, 0.0,
         "TickLabelSpacing"},
        {"TickLabelSpacing unchanged", [](ScaleClass& s) { s.setTickLabelSpacing(1.0); },
         [](const ScaleClass& s) { return QVariant(s.TickLabelSpacing()); }, 1.0, "TickLabelSpacing"},
        {"ScaleType log", [](ScaleClass& s) { s.setScaleType(stLog); }, [](const ScaleClass& s) { return QVariant(int(s.ScaleType())); }, 1, "ScaleType"},
        {"ScaleMode manual", [](ScaleClass& s) { s.setScaleMode(smManual); }, [](const ScaleClass& s) { return QVariant(int(s.ScaleMode())); }, 1,
         "ScaleMode"},
        {"FormatStyle date-time", [](ScaleClass& s) { s.setFormatStyle(fsDateTime); },
         [](const ScaleClass& s) { return QVariant(int(s.FormatStyle())); }, 1, "FormatStyle"},
        {"DateTimeFormat empty", [](ScaleClass& s) { s.setDateTimeFormat(QString()); },
         [](const ScaleClass& s) { return QVariant(s.DateTimeFormat()); }, "", "DateTimeFormat"},
        {"NumericFormat any text", [](ScaleClass& s) { s.setNumericFormat("On/Off"); }, [](const ScaleClass& s) { return QVariant(s.NumericFormat()); },
         "On/Off", "NumericFormat"},
        {"ScaleWidthHeight zero", [](ScaleClass& s) { s.setScaleWidthHeight(0); }, [](const ScaleClass& s) { return QVariant(s.ScaleWidthHeight()); },
         0.0, "ScaleWidthHeight"},
        {"ScaleWidthHeight", [](ScaleClass& s) { s.setScaleWidthHeight(1200); }, [](const ScaleClass& s) { return QVariant(s.ScaleWidthHeight()); },
         1200.0, "ScaleWidthHeight"},
        {"ScaleInterval tiny", [](ScaleClass& s) { s.setScaleInterval(1E-300); }, [](const ScaleClass& s) { return QVariant(s.ScaleInterval()); },
         1E-300, "ScaleInterval"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const auto s = attached();
        QSignalSpy spy(s.get(), &SettingObject::PropertyChanged);
        r.set(*s);
        // A null QString and "" both become an empty string here, so the rows that set QString()
        // can expect "".
        EXPECT_EQ(text(r.read(*s)), text(r.expected));
        EXPECT_EQ(names(spy), QStringList{r.notified});
    }
    // Nothing is cleared in the loop, so one check covers every row.
    expectNoReport();
}

TEST_F(ScaleTest, MinAndMaxAreTakenOnlyInManualMode)
{
    const auto s = attached();
    s->setMin(5);
    EXPECT_EQ(s->Min(), 0.0);
    expectOneReport("Scale.Min", "Unable to set Min value (5) since not in Manual mode.");
    // Drops the box just checked, so that the final comparison sees only the refusal made after
    // going back to automatic. The log file is left alone and still holds the first line.
    boxes.clear();

    QSignalSpy spy(s.get(), &SettingObject::PropertyChanged);
    // The mode has to come first: the same setMin(5) was refused a moment ago.
    s->setScaleMode(smManual);
    s->setMin(5);
    s->setMax(-1); // below Min: the class stores any order
    EXPECT_EQ(s->Min(), 5.0);
    EXPECT_EQ(s->Max(), -1.0);
    EXPECT_EQ(names(spy), (QStringList{"ScaleMode", "Min", "Max"}));

    // Back to automatic: the manual range is kept, and refused again.
    s->setScaleMode(smAuto);
    s->setMax(7);
    // Switching the mode does not reset the range to 0, so in automatic mode Min and Max can still
    // return old manual values.
    EXPECT_EQ(s->Min(), 5.0);
    EXPECT_EQ(s->Max(), -1.0);
    EXPECT_EQ(boxes.texts(), QStringList{"(Scale.Max) - Unable to set Max value (7) since not in Manual mode."});
}

TEST_F(ScaleTest, FontsAreHeldByReference)
{
    const auto s = attached();
    // The getter hands out the scale's own font, not a copy, so setting the size through it
    // changes the scale without any call on the scale.
    const auto labelFont = s->LabelFont();
    EXPECT_EQ(s->LabelFont(), labelFont); // the same object on every call
    labelFont->setSize(12);
    EXPECT_EQ(s->LabelFont()->Size(), 12.0f);

    const auto f = std::make_shared<FontClass>();
    QSignalSpy spy(s.get(), &SettingObject::PropertyChanged);
    s->setTicksFont(f);
    EXPECT_EQ(s->TicksFont(), f);
    EXPECT_EQ(s->LabelFont(), labelFont);
    EXPECT_EQ(spy.count(), 0); // setting a font does not notify
    // Changed after it was handed over: the scale keeps sharing the caller's object, so later
    // edits reach it.
    f->setBold(true);
    EXPECT_TRUE(s->TicksFont()->Bold());

    s->setLabelVerticalFont(f); // one font may serve several roles
    // From here a change to f shows in both roles, so code that edits the font of one role may
    // alter the other as well.
    EXPECT_EQ(s->LabelVerticalFont(), s->TicksFont());
    expectNoReport();
}

} // namespace scale_test
} // namespace settings_test
