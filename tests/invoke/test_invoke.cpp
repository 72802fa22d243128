/*
 * Checks late-bound access to the control and its setting objects: Invoke reaches a member by
 * identifier, InvokeSlot by slot number. The broad tests walk the type library, so they take
 * members, types and slots from its tables; helpers build a prepared object, sample arguments and
 * a changed value for each. Other tests write identifiers and slots out, or use the direct C++
 * call as the yardstick. Results are compared as text made by show, which keeps the type, and
 * failures as the number of the RuntimeError that errorOf catches.
 */
#include "Orvane4_4.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/RuntimeError.h"

#include "face/Invoke.h"
#include "state/ProfileClassInternal.h"
#include "face/TypeLibrary.h"
#include "state/YStackClassInternal.h"

#include <QDialog>
#include <QFile>
#include <cmath>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>

using namespace Orvane4_4;
using platform::Variant;
using platform::VarType;
using MK = typelib::MemberKind;

namespace {

// Throws with the interface's name when the library has no such entry, so a misspelt name ends the
// test with that name in the report instead of a null pointer.
const typelib::Interface& iface(std::string_view name)
{
    const typelib::Interface* i = typelib::findInterface(name);
    if (!i)
        throw std::runtime_error(std::string(name));
    return *i;
}

// The identifier is shared by the read and the write of a property, so no kind is needed. The
// member must exist in the interface, since the lookup result is dereferenced directly.
std::int32_t idOf(std::string_view ifaceName, std::string_view member)
{
    return *typelib::dispIdOfName(iface(ifaceName), member);
}

// Unlike an identifier, a slot belongs to one kind of access: HeightPercentage is read at slot 9
// and written at slot 10. The kind therefore picks the right one, and the name must exist with
// that kind.
int slotOf(std::string_view ifaceName, std::string_view member, MK kind)
{
    return typelib::findMemberByName(iface(ifaceName), member, kind)->slot;
}

// A fresh setting object of the class behind a default interface, prepared so that
// every writable property accepts a changed value: manual scale range, trend mode on,
// room for more scales.
std::shared_ptr<QObject> makeSetting(std::string_view ifaceName)
{
    // The map holds factories, not objects, so each call gives an object no earlier test step has
    // touched.
    const std::map<std::string_view, std::function<std::shared_ptr<QObject>()>> makers = {
        {"_ProfileClass", [] {
             auto p = std::make_shared<ProfileClass>();
             // nextValue adds one to a 16-bit property, so the scale indices need an upper bound
             // above their present value to accept the write.
             ProfileClass::Internal::Class_SetYScaleUB(*p, 10);
             ProfileClass::Internal::Class_SetXScaleUB(*p, 10);
             return p;
         }},
        {"_ScaleClass", [] {
             auto s = std::make_shared<ScaleClass>();
             s->setScaleMode(smManual);
             return s;
         }},
        {"_LineClass", [] { return std::make_shared<LineClass>(); }},
        {"_FontClass", [] { return std::make_shared<FontClass>(); }},
        {"_PlotClass", [] { return std::make_shared<PlotClass>(); }},
        {"_CrossHairsClass", [] { return std::make_shared<CrossHairsClass>(); }},
        {"_LegendClass", [] { return std::make_shared<LegendClass>(); }},
        {"_ScrollbarClass", [] { return std::make_shared<ScrollbarClass>(); }},
        {"_YStackClass", [] {
             auto y = std::make_shared<YStackClass>();
             // Room for the same step by one as in the profile's scale indices.
             YStackClass::Internal::Class_SetNumYScalesUB(*y, 10);
             return y;
         }},
        {"_PrintClass", [] { return std::make_shared<PrintClass>(); }},
        {"_TrendClass", [] {
             auto t = std::make_shared<TrendClass>();
             // Trend mode goes on before the object is handed out, so that the writes tried on it
             // meet an enabled trend.
             t->setEnable(true);
             return t;
         }},
        {"_ToolbarClass", [] { return std::make_shared<ToolbarClass>(); }},
        {"_ToolbarButtonClass", [] { return std::make_shared<ToolbarButtonClass>(); }},
        {"_LogClass", [] { return std::make_shared<LogClass>(); }},
    };
    // An interface without a factory throws std::out_of_range here. A creatable class added to the
    // type library therefore needs a row above before the library-driven tests can pass.
    return makers.at(ifaceName)();
}

std::vector<const typelib::Interface*> settingInterfaces()
{
    // The list comes from the library, so the loops over it take in a new creatable class by
    // themselves. Classes of other kinds, which makeSetting could not build, are left out.
    std::vector<const typelib::Interface*> out;
    for (const typelib::Class& c : typelib::classes()) {
        if (c.kind == typelib::ClassKind::Creatable)
            out.push_back(c.defaultInterface);
    }
    return out;
}

// Plausible arguments of the declared types: index 1, value 0, switches on.
std::vector<Variant> sampleArgs(const typelib::Member& m)
{
    std::vector<Variant> args;
    // Optional arguments get a value too, so calls made with this list never lean on a default.
    for (const typelib::Argument& a : m.args) {
        switch (a.type.base) {
        case typelib::BaseType::Int16: args.emplace_back(std::int16_t(1)); break;
        case typelib::BaseType::Double: args.emplace_back(0.0); break;
        case typelib::BaseType::Bool: args.emplace_back(true); break;
        // A type without a sample marks the test as failed but does not stop it; the list then
        // comes out one argument short.
        default: ADD_FAILURE() << "no sample for argument " << a.name; break;
        }
    }
    return args;
}

// Maps a declared type to the Variant type a read must answer. Enumerations travel as Long, like
// 32-bit integers. Types with no fixed answer fall to Empty, which is why the control's Variant
// properties are skipped by the test that uses this.
VarType expectedType(const typelib::Type& t)
{
    switch (t.base) {
    case typelib::BaseType::Int16: return VarType::Integer;
    case typelib::BaseType::Int32:
    case typelib::BaseType::Enum: return VarType::Long;
    case typelib::BaseType::Single: return VarType::Single;
    case typelib::BaseType::Double: return VarType::Double;
    case typelib::BaseType::Bool: return VarType::Boolean;
    case typelib::BaseType::String: return VarType::String;
    case typelib::BaseType::Object: return VarType::Object;
    default: return VarType::Empty;
    }
}

// A comparable text of a value: scalars by type and text, objects by identity,
// arrays by bounds and cells.
std::string show(const Variant& v)
{
    std::ostringstream s;
    // The type number comes first, so an Integer 1 and a Long 1 give different texts and a wrong
    // conversion is not hidden by an equal value.
    s << int(v.type()) << ':';
    if (v.isObject()) {
        // The address stands for the object: two fonts with equal settings still differ, and a
        // property that swapped its object shows up as changed.
        s << static_cast<const void*>(v.toObject().get());
    } else if (v.isArray()) {
        const auto a = v.toArray();
        s << '[' << a->dims();
        // The bounds are part of the text, so cells 1 to 2 do not compare equal to the same cells
        // held as 0 to 1.
        for (int d = 1; d <= a->dims(); ++d)
            s << ' ' << a->lbound(d) << ".." << a->ubound(d);
        // Cells are shown by recursion, with their own type numbers. An array of more than two
        // dimensions is described by its bounds alone.
        if (a->dims() == 1) {
            for (int i = a->lbound(1); i <= a->ubound(1); ++i)
                s << ' ' << show(a->at(i));
        } else if (a->dims() == 2) {
            for (int i = a->lbound(1); i <= a->ubound(1); ++i)
                for (int j = a->lbound(2); j <= a->ubound(2); ++j)
                    s << ' ' << show(a->at(i, j));
        }
        s << ']';
    } else if (v.type() == VarType::Null || v.type() == VarType::Error) {
        // These two go by their raw number instead of a text conversion, which keeps different
        // error codes apart.
        s << v.rawInt();
    } else {
        s << v.toString().toStdString();
    }
    return s.str();
}

// Runs a call and answers the run-time error number it raised (0 for none).
int errorOf(const std::function<void()>& f)
{
    // Only the platform's run-time errors become numbers. Another exception passes through and
    // fails the test, so it cannot be mistaken for an expected error.
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// All readable properties of a setting object by read slot.
std::map<int, std::string> snapshot(QObject& o, const typelib::Interface& i)
{
    // Keyed by read slot, so a caller can put one property's old value back and compare the rest
    // in a single step. The reads pass no arguments, which fits the setting classes, whose
    // properties take no index.
    std::map<int, std::string> out;
    for (const typelib::Member& m : i.members) {
        if (m.kind == MK::PropertyGet)
            out[m.slot] = show(InvokeSlot(o, m.slot));
    }
    return out;
}

// A value of the member's type that differs from `current` and that the class accepts.
Variant nextValue(const typelib::Type& t, const Variant& current)
{
    switch (t.base) {
    case typelib::BaseType::Bool: return Variant(!current.toBool());
    case typelib::BaseType::Int16: return Variant(std::int16_t(current.toInt16() + 1));
    case typelib::BaseType::Int32: return Variant(std::int32_t(current.toInt32() + 1));
    // Halving keeps a large value from growing: a percentage of 100 becomes 51. The result differs
    // from the current value unless that is exactly 2.
    case typelib::BaseType::Single: return Variant(float(current.toDouble() * 0.5 + 1.0));
    case typelib::BaseType::Double: return Variant(current.toDouble() + 1.5);
    // Appending a character changes an empty text as well as a filled one.
    case typelib::BaseType::String: return Variant(current.toString() + QStringLiteral(";"));
    case typelib::BaseType::Enum:
        for (const typelib::EnumMember& e : typelib::findEnumeration(t.name)->members) {
            // Takes the first listed member with another value, so the write stays inside the
            // enumeration. One whose members all share the current value falls through to the
            // failure below.
            if (e.value != current.toInt32())
                return Variant(std::int32_t(e.value));
        }
        break;
    default: break;
    }
    ADD_FAILURE() << "no next value for type " << int(t.base);
    return {};
}

// Each test gets its own recording message sink, made before the body runs and destroyed after it.
class InvokeTest : public ::testing::Test {
protected:
    platform::RecordingMessageSink boxes;
};

} // namespace

// ---------------------------------------------------------------------------
// The binding table against the type library

TEST(InvokeBindings, EveryTableRowIsBoundAndEveryBindingHasARow)
{
    // On a mismatch the matcher prints what the container holds, so the report shows the problems
    // themselves and not just that there are some.
    EXPECT_THAT(invoke::bindingProblems(), ::testing::IsEmpty());
}

TEST_F(InvokeTest, EveryReadAnswersAVariantOfItsDeclaredType)
{
    Orvane4Ctl ctl;
    for (const typelib::Member& m : iface("_Orvane4Ctl").members) {
        // A property declared as Variant has no single type to expect, so it is left out here.
        if (m.kind != MK::PropertyGet || m.value.base == typelib::BaseType::Variant)
            continue;
        SCOPED_TRACE(std::string(m.name));
        // Indexed properties need their arguments; for a plain one sampleArgs returns an empty
        // list.
        const Variant v = Invoke(ctl, m.dispId, InvokeKind::Get, sampleArgs(m));
        EXPECT_EQ(v.type(), expectedType(m.value));
    }
    for (const typelib::Interface* i : settingInterfaces()) {
        // One object serves the whole interface because this test only reads.
        const auto obj = makeSetting(i->name);
        for (const typelib::Member& m : i->members) {
            if (m.kind != MK::PropertyGet)
                continue;
            SCOPED_TRACE(std::string(i->name) + "." + std::string(m.name));
            const Variant bySlot = InvokeSlot(*obj, m.slot);
            EXPECT_EQ(bySlot.type(), expectedType(m.value));
            // The same property by identifier and by slot must agree. As show goes by address for
            // objects, both ways have to hand out the very same object.
            EXPECT_EQ(show(Invoke(*obj, m.dispId, InvokeKind::Get)), show(bySlot));
        }
    }
}

// Each write slot changes its own property and no other: a slot bound to the wrong
// member, or a value converted to the wrong type, shows up here.
TEST_F(InvokeTest, EachWriteSlotChangesItsOwnPropertyOnly)
{
    // Properties whose write slot exists and answers without an error but changes nothing. The
    // names are interface and member joined by a dot, as built in the loop below.
    const std::set<std::string> readOnly = {
        "_ToolbarClass.Left",          "_ToolbarClass.Top",           "_ToolbarClass.Width",
        "_ToolbarClass.Height",        "_YStackClass.Left",           "_YStackClass.Top",
        "_YStackClass.Width",          "_YStackClass.Height",         "_ToolbarButtonClass.CrosshairsPressed",
        "_ToolbarButtonClass.ZoomInOutPressed", "_ToolbarButtonClass.ZoomOutAllPressed",
        "_ToolbarButtonClass.PanPressed",
    };
    for (const typelib::Interface* i : settingInterfaces()) {
        for (const typelib::Member& w : i->members) {
            // Object properties have their own kind of write, PropertyPutRef, and are covered by a
            // separate test.
            if (w.kind != MK::PropertyPut)
                continue;
            const std::string name = std::string(i->name) + "." + std::string(w.name);
            SCOPED_TRACE(name);
            // A new object for each write, so a value left by one write cannot hide or cause a
            // change in the next.
            const auto obj = makeSetting(i->name);
            const int readSlot = typelib::findMemberByName(*i, w.name, MK::PropertyGet)->slot;
            const auto before = snapshot(*obj, *i);
            const Variant next = nextValue(w.value, InvokeSlot(*obj, readSlot));
            // The spy must be in place before the write. The cast is needed because makeSetting
            // returns a plain QObject pointer, while the signal belongs to SettingObject.
            QSignalSpy changed(static_cast<SettingObject*>(obj.get()), &SettingObject::PropertyChanged);

            // A write has no result, which a late-bound caller sees as Empty.
            EXPECT_EQ(InvokeSlot(*obj, w.slot, {next}).type(), VarType::Empty);

            auto after = snapshot(*obj, *i);
            if (readOnly.count(name)) {
                // The whole snapshot is compared, so an ignored write may not disturb a
                // neighbouring property either.
                EXPECT_EQ(after, before);
                continue;
            }
            EXPECT_EQ(after[readSlot], show(next));
            // With the one expected change undone in the copy, the two maps must be equal;
            // whatever still differs is a property this slot should have left alone.
            after[readSlot] = before.at(readSlot);
            EXPECT_EQ(after, before) << "another property changed";
            // The number of signals is left open, none included, but each one sent must name the
            // property that was written.
            for (const QList<QVariant>& call : changed)
                EXPECT_EQ(call.at(0).toString().toStdString(), std::string(w.name));
        }
    }
}

TEST_F(InvokeTest, ReadBeforeWriteSlotsOfScaleAndStack)
{
    auto scale = std::make_shared<ScaleClass>();
    // Slots are written out here instead of looked up, so the test pins the numbering itself: a
    // write slot follows its read slot, as with 25 and 26 for Min. The mode is set to manual
    // before the two ends are written.
    InvokeSlot(*scale, 23, {Variant(std::int32_t(smManual))}); // ScaleMode write
    InvokeSlot(*scale, 26, {Variant(-2.5)});                   // Min write
    InvokeSlot(*scale, 28, {Variant(std::int16_t(40))});       // Max write, any number type
    EXPECT_EQ(scale->ScaleMode(), smManual);
    EXPECT_EQ(scale->Min(), -2.5);
    EXPECT_EQ(scale->Max(), 40.0);
    EXPECT_EQ(show(InvokeSlot(*scale, 25)), show(Variant(-2.5)));
    EXPECT_EQ(show(InvokeSlot(*scale, 27)), show(Variant(40.0)));
    // Text that reads as a number is converted to the property's Double; text that does not is
    // refused with a type mismatch, as the error table at the end shows.
    InvokeSlot(*scale, 38, {Variant(QStringLiteral("0.5"))}); // ScaleInterval write, from numeric text
    EXPECT_EQ(scale->ScaleInterval(), 0.5);
    // A read slot takes no value.
    EXPECT_EQ(errorOf([&] { InvokeSlot(*scale, 25, {Variant(1.0)}); }), platform::err::WrongArgumentCount);

    YStackClass stack;
    // The value arrives as a whole number and is stored as a Single. 40 is exact in that type, so
    // the comparisons below need no tolerance.
    InvokeSlot(stack, 10, {Variant(40)});
    EXPECT_EQ(stack.HeightPercentage(), 40.0f);
    const Variant read = InvokeSlot(stack, 9);
    EXPECT_EQ(read.type(), VarType::Single);
    EXPECT_EQ(read.toDouble(), 40.0);
}

TEST_F(InvokeTest, ObjectPropertiesOfSettingClassesShareTheObject)
{
    // right makes a new object of the accepted class; held reads the property through the class's
    // own getter, so the check on a write does not depend on InvokeSlot. The cast in held relies
    // on iface naming the matching class.
    struct Case {
        const char* iface;
        const char* member;
        std::function<std::shared_ptr<QObject>()> right;
        std::function<std::shared_ptr<QObject>(QObject&)> held;
    };
    const Case cases[] = {
        {"_ScaleClass", "TicksFont", [] { return std::make_shared<FontClass>(); },
         [](QObject& o) -> std::shared_ptr<QObject> { return static_cast<ScaleClass&>(o).TicksFont(); }},
        {"_ScaleClass", "LabelFont", [] { return std::make_shared<FontClass>(); },
         [](QObject& o) -> std::shared_ptr<QObject> { return static_cast<ScaleClass&>(o).LabelFont(); }},
        {"_PlotClass", "Border", [] { return std::make_shared<LineClass>(); },
         [](QObject& o) -> std::shared_ptr<QObject> { return static_cast<PlotClass&>(o).Border(); }},
        {"_ToolbarClass", "Buttons", [] { return std::make_shared<ToolbarButtonClass>(); },
         [](QObject& o) -> std::shared_ptr<QObject> { return static_cast<ToolbarClass&>(o).Buttons(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.iface) + "." + c.member);
        const auto obj = makeSetting(c.iface);
        const auto given = c.right();
        InvokeSlot(*obj, slotOf(c.iface, c.member, MK::PropertyPutRef), {Variant(given)});
        EXPECT_EQ(c.held(*obj), given);
        // Reading through the slot must return the object that was given, not a copy with equal
        // settings.
        EXPECT_EQ(InvokeSlot(*obj, slotOf(c.iface, c.member, MK::PropertyGet)).toObject(), given);
        // By identifier, Let and Set reach the same write.
        const auto other = c.right();
        Invoke(*obj, idOf(c.iface, c.member), InvokeKind::Let, {Variant(other)});
        EXPECT_EQ(c.held(*obj), other);

        // An object of another class, or no object at all, is refused before the write.
        const int putSlot = slotOf(c.iface, c.member, MK::PropertyPutRef);
        EXPECT_EQ(errorOf([&] { InvokeSlot(*obj, putSlot, {Variant(std::shared_ptr<QObject>(std::make_shared<LogClass>()))}); }),
                  platform::err::TypeMismatch);
        // A value that is no object gives a different error from an object of the wrong class, so
        // a caller can tell the two apart.
        EXPECT_EQ(errorOf([&] { InvokeSlot(*obj, putSlot, {Variant(1)}); }), platform::err::ObjectRequired);
        // Both refused writes must leave the object from the earlier Let in place.
        EXPECT_EQ(c.held(*obj), other);
    }
}

TEST_F(InvokeTest, TrendAndLogMethodsBySlot)
{
    TrendClass trend;
    trend.setEnable(true);
    // One record serves both signals. The signal for whole rows carries no profile number, so its
    // entries hold 0 there.
    struct Call {
        short profile;
        int n;
        std::string data;
        AppendOpts opt;
    };
    std::vector<Call> added;
    std::vector<Call> single;
    // The lambda runs inside the emitting call, so the record is already filled when InvokeSlot
    // returns. The data is kept as text, ready to compare with what was passed in.
    QObject::connect(&trend, &TrendClass::TrendDataAdded, [&](int n, Variant v, AppendOpts opt) {
        added.push_back({0, n, show(v), opt});
    });
    QObject::connect(&trend, &TrendClass::TrendDataAddedSingleProfile, [&](short p, int n, Variant v, AppendOpts opt) {
        single.push_back({p, n, show(v), opt});
    });
    platform::VariantArray rows(1, 3, 1, 2);
    // One cell with a value makes the array's text distinct from that of an empty array with the
    // same bounds.
    rows.at(2, 2) = Variant(7.5);

    EXPECT_EQ(InvokeSlot(trend, 11, {Variant(3), Variant(rows)}).type(), VarType::Empty);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].n, 3);
    EXPECT_EQ(added[0].data, show(Variant(rows)));
    // The append option was not passed, so the method must see its default.
    EXPECT_EQ(added[0].opt, aoAppendToEnd);

    // appendOpt left off, passed as Missing() or given: all reach the method.
    for (const Variant& opt : {Variant(), Missing(), Variant(std::int16_t(0))}) {
        std::vector<Variant> args = {Variant(std::int16_t(2)), Variant(3.0), Variant(rows)};
        // An Empty variant in the loop stands for leaving the argument off: the list then has
        // three entries. Missing() is passed along as a real fourth entry.
        if (!opt.isEmpty())
            args.push_back(opt);
        InvokeSlot(trend, 12, args);
    }
    ASSERT_EQ(single.size(), 3u);
    for (const Call& call : single) {
        EXPECT_EQ(call.profile, 2);
        EXPECT_EQ(call.n, 3);
        EXPECT_EQ(call.data, show(Variant(rows)));
    }
    // The data argument is absent here. Being allowed to drop the last argument does not extend to
    // the one before it.
    EXPECT_EQ(errorOf([&] { InvokeSlot(trend, 12, {Variant(std::int16_t(2)), Variant(3)}); }),
              platform::err::ArgumentNotOptional);

    LogClass log;
    QSignalSpy cleared(&log, &LogClass::LogClear);
    InvokeSlot(log, 15);
    EXPECT_EQ(cleared.count(), 1);
}

// ---------------------------------------------------------------------------
// The control

TEST_F(InvokeTest, ControlReadsAgreeWithTheDirectInterface)
{
    Orvane4Ctl ctl;
    // Returns text that includes the type, so each expectation below has to wrap the direct result
    // in the declared type, for example a 16-bit integer for NumProfiles.
    auto get = [&](std::string_view name, std::vector<Variant> args = {}) {
        return show(Invoke(ctl, idOf("_Orvane4Ctl", name), InvokeKind::Get, args));
    };
    const Variant one(std::int16_t(1));
    EXPECT_EQ(get("NumProfiles"), show(Variant(std::int16_t(ctl.NumProfiles()))));
    EXPECT_EQ(get("Column"), show(Variant(std::int16_t(ctl.Column()))));
    EXPECT_EQ(get("Row"), show(Variant(std::int32_t(ctl.Row()))));
    EXPECT_EQ(get("BackColor"), show(Variant(std::int32_t(ctl.BackColor()))));
    EXPECT_EQ(get("YStacking"), show(Variant(ctl.YStacking())));
    EXPECT_EQ(get("Title"), show(Variant(ctl.Title())));
    EXPECT_EQ(get("Data"), show(Variant(ctl.Data())));
    EXPECT_EQ(get("hwnd"), show(Variant(std::int32_t(ctl.hwnd()))));
    EXPECT_EQ(get("XScaleFactor", {one}), show(Variant(ctl.XScaleFactor(1))));
    EXPECT_EQ(get("ChartData"), show(ctl.ChartData()));
    EXPECT_EQ(get("ProfileData", {one}), show(ctl.ProfileData(1)));
    // The second argument is left off here and given as false in the next line, so both the
    // default and an explicit value are compared with the direct call.
    EXPECT_EQ(get("XCoordinate", {one}), show(Variant(ctl.XCoordinate(1))));
    EXPECT_EQ(get("XCoordinate", {one, Variant(false)}), show(Variant(ctl.XCoordinate(1, false))));
    EXPECT_EQ(get("YCoordinate", {one}), show(Variant(ctl.YCoordinate(1, true))));
    EXPECT_EQ(get("ProfileYCoordinate", {one, Variant(0.5)}), show(Variant(ctl.ProfileYCoordinate(1, 0.5))));
    // Setting objects are the control's own, not copies.
    EXPECT_EQ(Invoke(ctl, idOf("_Orvane4Ctl", "Trend"), InvokeKind::Get).toObject(), ctl.Trend());
    EXPECT_EQ(Invoke(ctl, idOf("_Orvane4Ctl", "LogFile"), InvokeKind::Get).toObject(), ctl.LogFile());
    EXPECT_EQ(Invoke(ctl, idOf("_Orvane4Ctl", "XScale"), InvokeKind::Get, {one}).toObject(), ctl.XScale(1));
    EXPECT_EQ(Invoke(ctl, idOf("_Orvane4Ctl", "Profile"), InvokeKind::Get, {one}).toObject(), ctl.Profile(1));

    // The identifier of Image is written out. An image travels as an object, so the result has to
    // be turned back into a Picture, and only the sizes are compared.
    const auto picture = std::dynamic_pointer_cast<Picture>(Invoke(ctl, 0x68030000, InvokeKind::Get).toObject());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->image().size(), ctl.Image().size());
}

// Every write through Invoke leaves the control as the same call made directly does.
TEST_F(InvokeTest, ControlWritesMatchTheDirectInterface)
{
    // Enabled and with a display length of 30, so that the two Trend comparisons at the end of the
    // loop have set values to look at.
    auto trend = std::make_shared<TrendClass>();
    trend->setEnable(true);
    trend->setDisplayLength(30);
    platform::VariantArray data(1, 2, 1, 2);
    data.at(1, 1) = Variant(1.0);
    data.at(1, 2) = Variant(10.0);
    data.at(2, 1) = Variant(2.0);
    data.at(2, 2) = Variant(20.0);
    const Variant one(std::int16_t(1));

    // args is the list as a late-bound caller gives it, with an index before the value:
    // XScaleFactor takes 2, then 2.5. direct makes the same change through the C++ interface.
    struct Case {
        const char* member;
        std::vector<Variant> args;
        std::function<void(Orvane4Ctl&)> direct;
    };
    const Case cases[] = {
        {"NumProfiles", {Variant(std::int16_t(3))}, [](Orvane4Ctl& c) { c.setNumProfiles(3); }},
        {"NumYScales", {Variant(2.5)}, [](Orvane4Ctl& c) { c.setNumYScales(2); }}, // halves to even
        {"BackColor", {Variant(255)}, [](Orvane4Ctl& c) { c.setBackColor(255); }},
        {"Title", {Variant("Pressure")}, [](Orvane4Ctl& c) { c.setTitle(QStringLiteral("Pressure")); }},
        {"YStacking", {Variant(true)}, [](Orvane4Ctl& c) { c.setYStacking(true); }},
        {"Row", {Variant(2)}, [](Orvane4Ctl& c) { c.setRow(2); }},
        {"Data", {Variant(1.5)}, [](Orvane4Ctl& c) { c.setData(1.5); }},
        {"XScaleFactor", {Variant(std::int16_t(2)), Variant(2.5)}, [](Orvane4Ctl& c) { c.setXScaleFactor(2, 2.5); }},
        {"ZoomWindowColor", {Variant(65280)}, [](Orvane4Ctl& c) { c.setZoomWindowColor(65280); }},
        {"OverridePrintButton", {Variant(true)}, [](Orvane4Ctl& c) { c.setOverridePrintButton(true); }},
        {"Trend", {Variant(std::shared_ptr<QObject>(trend))}, [&](Orvane4Ctl& c) { c.setTrend(trend); }},
        {"ChartData", {Variant(data)}, [&](Orvane4Ctl& c) { c.setChartData(Variant(data)); }},
        {"ProfileData", {one, Variant(data)}, [&](Orvane4Ctl& c) { c.setProfileData(1, Variant(data)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Two new controls per case. They start out alike, so a difference after the write comes
        // from the way the write was made.
        Orvane4Ctl direct;
        Orvane4Ctl late;
        c.direct(direct);
        EXPECT_EQ(Invoke(late, idOf("_Orvane4Ctl", c.member), InvokeKind::Let, c.args).type(), VarType::Empty);

        // Compare every plain read of the two controls.
        for (const typelib::Member& m : iface("_Orvane4Ctl").members) {
            // Objects are compared by address, and each control has its own, so they would differ
            // even after equal writes.
            if (m.kind != MK::PropertyGet || m.value.base == typelib::BaseType::Object)
                continue;
            // These handles belong to one window and say nothing about the settings.
            if (m.name == "hwnd" || m.name == "hdc")
                continue;
            SCOPED_TRACE(std::string(m.name));
            EXPECT_EQ(show(Invoke(late, m.dispId, InvokeKind::Get, sampleArgs(m))),
                      show(Invoke(direct, m.dispId, InvokeKind::Get, sampleArgs(m))));
        }
        // The loop passed over Trend as an object, so the effect of writing it is checked here
        // through two of its properties.
        EXPECT_EQ(late.Trend()->Enable(), direct.Trend()->Enable());
        EXPECT_EQ(late.Trend()->DisplayLength(), direct.Trend()->DisplayLength());
    }
}

TEST_F(InvokeTest, OptionalArgumentsTakeTheirDefaults)
{
    const typelib::Interface& ctl = iface("_Orvane4Ctl");
    const std::vector<Variant> pathOnly = {Variant("out.txt")};
    // Args pairs a member's declaration with the values given and fills the gaps. Positions count
    // from 0: the path is 0, the delimiter 1 and the switch 2.
    const invoke::Args save(*typelib::findMemberByName(ctl, "SaveChartDataToFile", MK::Method), pathOnly);
    EXPECT_EQ(show(save.arg(1)), show(Variant("\t")));
    EXPECT_EQ(show(save.arg(2)), show(Variant(false)));

    // Missing() holds a place in the middle, so a later argument can be given while the delimiter
    // still takes its default.
    const std::vector<Variant> skipDelimiter = {Variant("out.txt"), Missing(), Variant(true)};
    const invoke::Args skip(*typelib::findMemberByName(ctl, "SaveChartDataToFile", MK::Method), skipDelimiter);
    EXPECT_EQ(show(skip.arg(1)), show(Variant("\t")));
    EXPECT_EQ(show(skip.arg(2)), show(Variant(true)));

    const std::vector<Variant> axisOnly = {Variant(std::int16_t(1))};
    const invoke::Args coord(*typelib::findMemberByName(ctl, "YCoordinate", MK::PropertyGet), axisOnly);
    EXPECT_EQ(show(coord.arg(1)), show(Variant(true)));

    const std::vector<Variant> noOpt = {Variant(1), Variant()};
    const invoke::Args add(*typelib::findMemberByName(iface("_TrendClass"), "AddData", MK::Method), noOpt);
    // This argument has no value to fall back on here, so the answer is an empty optional and the
    // caller has to deal with the absence.
    EXPECT_FALSE(add.optionalArg(2).has_value());

    // The whole call: the path alone writes what the direct call with its defaults writes.
    QTemporaryDir dir;
    const QString direct = dir.filePath(QStringLiteral("direct.txt"));
    const QString late = dir.filePath(QStringLiteral("late.txt"));
    Orvane4Ctl a;
    Orvane4Ctl b;
    a.SaveChartDataToFile(direct);
    // Called by the written-out identifier of SaveChartDataToFile, with the path as its one
    // argument.
    Invoke(b, 0x60030060, InvokeKind::Method, {Variant(late)});
    QFile fa(direct);
    QFile fb(late);
    // The two calls must agree on whether a file is written at all; the contents are compared only
    // if both files open.
    EXPECT_EQ(fa.exists(), fb.exists());
    if (fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(fa.readAll(), fb.readAll());
    }
}

TEST_F(InvokeTest, IdentifiersAndNames)
{
    Orvane4Ctl ctl;
    YStackClass stack;
    QObject stranger;
    // Names are matched without regard to case, as late-bound callers expect.
    EXPECT_EQ(DispIdOfName(ctl, QStringLiteral("showaboutbox")), typelib::kDispIdAboutBox);
    EXPECT_EQ(DispIdOfName(ctl, QStringLiteral("Trend")), 0x68030030);
    EXPECT_EQ(DispIdOfName(stack, QStringLiteral("HeightPercentage")), 0x68030005);
    EXPECT_EQ(DispIdOfName(stack, QStringLiteral("Nope")), std::nullopt);
    // An object whose class the type library does not describe has no names to find: the answer is
    // empty, not an error.
    EXPECT_EQ(DispIdOfName(stranger, QStringLiteral("Visible")), std::nullopt);
    int aboutBoxes = 0;
    {
        // The hook answers the modal dialog, which would otherwise wait for a user and hold up the
        // test. The inner block ends the hook's life before the count is checked.
        platform::ScopedModalDialogHook hook([&](QDialog&) {
            ++aboutBoxes;
            return int(QDialog::Accepted);
        });
        // -552 is the standard COM identifier of the about box, the same member that was found by
        // name above.
        EXPECT_EQ(Invoke(ctl, -552, InvokeKind::Method).type(), VarType::Empty);
    }
    EXPECT_EQ(aboutBoxes, 1);
    // A read may be made as a method call, as late-bound readers do.
    EXPECT_EQ(show(Invoke(ctl, 0x6803002C, InvokeKind::Method)), show(Variant(std::int16_t(ctl.NumProfiles()))));
    EXPECT_TRUE(isMissing(Missing()));
    // An omitted argument is a special value of its own; an ordinary error value, here 448, must
    // not be taken for one.
    EXPECT_FALSE(isMissing(Variant::error(448)));
}

TEST_F(InvokeTest, ErrorsOfLateBoundCalls)
{
    Orvane4Ctl ctl;
    ScaleClass scale;
    ToolbarButtonClass buttons;
    YStackClass stack;
    QObject stranger;
    // Serves as the object of the wrong class: it is a line, offered below where a font or an
    // image belongs.
    const auto line = std::shared_ptr<QObject>(std::make_shared<LineClass>());

    // The calls are stored and run later in the loop, capturing the objects above by reference.
    // Those objects are shared by the rows, so a write that slipped through would still be there
    // for the checks at the end.
    struct Case {
        const char* what;
        std::function<void()> call;
        int error;
    };
    // The numbers are Visual Basic's: 438 no such member, 383 read-only property, 449 argument not
    // optional, 450 too many arguments, 13 type mismatch, 424 object required, 6 overflow, 94
    // invalid use of Null. The overflow rows go just past a limit or far past it: 40000 exceeds
    // the 16-bit 32767, and 1e39 exceeds the largest Single, about 3.4e38.
    const Case cases[] = {
        {"unknown identifier", [&] { Invoke(ctl, 12345, InvokeKind::Get); }, 438},
        {"identifier of a setting-class method on the control", [&] { Invoke(ctl, 0x60030004, InvokeKind::Method); }, 438},
        {"slot below the first", [&] { InvokeSlot(scale, 6); }, 438},
        {"slot past the last", [&] { InvokeSlot(buttons, 47); }, 438},
        {"the control by slot", [&] { InvokeSlot(ctl, 7); }, 438},
        {"an object that is not ours", [&] { Invoke(stranger, 0x68030000, InvokeKind::Get); }, 438},
        {"write to a method", [&] { Invoke(ctl, 0x60030053, InvokeKind::Let, {Variant(1)}); }, 438},
        {"write to hwnd", [&] { Invoke(ctl, 0x68030002, InvokeKind::Let, {Variant(1)}); }, 383},
        {"set of Image", [&] { Invoke(ctl, 0x68030000, InvokeKind::Set, {Variant(line)}); }, 383},
        {"method without its argument", [&] { Invoke(ctl, idOf("_Orvane4Ctl", "SetZoom"), InvokeKind::Method); }, 449},
        {"write without a value", [&] { Invoke(ctl, idOf("_Orvane4Ctl", "Title"), InvokeKind::Let); }, 449},
        {"write with Missing() as value", [&] { Invoke(ctl, idOf("_Orvane4Ctl", "Title"), InvokeKind::Let, {Missing()}); }, 449},
        {"indexed read without its index", [&] { Invoke(ctl, idOf("_Orvane4Ctl", "XScale"), InvokeKind::Get); }, 449},
        {"required argument Missing()", [&] { Invoke(ctl, 0x60030060, InvokeKind::Method, {Missing()}); }, 449},
        {"too many arguments", [&] { Invoke(ctl, 0x60030053, InvokeKind::Method, {Variant(1)}); }, 450},
        {"too many index arguments", [&] { Invoke(ctl, idOf("_Orvane4Ctl", "Row"), InvokeKind::Let, {Variant(1), Variant(2)}); }, 450},
        {"object of the wrong class", [&] { Invoke(ctl, idOf("_Orvane4Ctl", "TitleFont"), InvokeKind::Let, {Variant(line)}); }, 13},
        {"number for an object", [&] { Invoke(ctl, idOf("_Orvane4Ctl", "Trend"), InvokeKind::Let, {Variant(1)}); }, 424},
        {"text for a number", [&] { Invoke(ctl, idOf("_Orvane4Ctl", "NumProfiles"), InvokeKind::Let, {Variant("abc")}); }, 13},
        {"16-bit overflow", [&] { Invoke(ctl, idOf("_Orvane4Ctl", "NumProfiles"), InvokeKind::Let, {Variant(40000)}); }, 6},
        {"16-bit index overflow", [&] { Invoke(ctl, idOf("_Orvane4Ctl", "XScale"), InvokeKind::Get, {Variant(1e6)}); }, 6},
        {"single overflow", [&] { InvokeSlot(stack, 10, {Variant(1e39)}); }, 6},
        {"Null for a Boolean", [&] { InvokeSlot(scale, 7, {Variant::null()}); }, 94},
        // A date outside the calendar has no text: refused, never computed.
        {"NaN date for a text", [&] { Invoke(ctl, idOf("_Orvane4Ctl", "Title"), InvokeKind::Let, {Variant::date(std::nan(""))}); }, 6},
        {"huge date for a text", [&] { Invoke(ctl, idOf("_Orvane4Ctl", "Title"), InvokeKind::Let, {Variant::date(1e300)}); }, 6},
        {"huge negative date for a text", [&] { Invoke(scale, idOf("_ScaleClass", "NumericFormat"), InvokeKind::Let, {Variant::date(-1e300)}); }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A call that succeeds gives 0, which no row expects, so a missing refusal fails as
        // clearly as a wrong number.
        EXPECT_EQ(errorOf(c.call), c.error);
    }
    EXPECT_EQ(platform::RuntimeError(449).description(), QStringLiteral("Argument not optional"));
    EXPECT_EQ(platform::RuntimeError(438).description(), QStringLiteral("Object doesn't support this property or method"));
    // A refused call leaves the value as it was.
    EXPECT_EQ(stack.HeightPercentage(), 100.0f);
    // Four rows tried to write Title. A new control supplies the expected text, so the test does
    // not depend on what the default title is.
    EXPECT_EQ(ctl.Title(), Orvane4Ctl().Title());
}
