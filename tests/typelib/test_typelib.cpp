// Walks the type library table and checks the rules that late-bound callers
// depend on: identifiers, slots, accessor pairs, event numbering, type
// references and enumeration values.

#include "face/TypeLibrary.h"

#include "Orvane4_4/Enums.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace test_typelib {

using namespace Orvane4_4::typelib;


// Copies the view into an owning string, which the tests need for joining with + and for keys in
// sets and maps.
std::string str(std::string_view s) { return std::string(s); }

// Looks up an interface that a test takes for granted. Throwing on an unknown name makes
// GoogleTest fail the test with that name, instead of letting a null pointer be dereferenced. The
// reference is to the table entry itself, so callers may compare its address.
const Interface& iface(std::string_view name)
{
    const Interface* i = findInterface(name);
    if (!i)
        throw std::runtime_error("no interface " + str(name));
    return *i;
}

// Collects the interfaces that carry members, in table order, and leaves out the event interfaces.
// Those of the property pages are included although their member lists are empty. The pointers
// refer to table entries, which relies on interfaces() handing out lasting storage.
std::vector<const Interface*> dualInterfaces()
{
    std::vector<const Interface*> out;
    for (const Interface& i : interfaces())
        if (i.kind == InterfaceKind::Dual)
            out.push_back(&i);
    return out;
}

// The accessors of one property (or the one row of a method), in interface order.
struct Group {
    std::string name;
    // One row for a read-only property, two for one that can also be written. The pointers lead
    // into the interface's member list, so a group must not outlive it.
    std::vector<const Member*> rows;
    // Null when no row reads the property, so callers check before they use the result.
    const Member* read() const
    {
        for (const Member* m : rows)
            if (m->kind == MemberKind::PropertyGet)
                return m;
        return nullptr;
    }
    // Finds a write by value or by reference alike. Null marks a read-only property.
    const Member* write() const
    {
        for (const Member* m : rows)
            if (m->isWrite())
                return m;
        return nullptr;
    }
};

// Properties in the order of their first accessor.
std::vector<Group> properties(const Interface& i)
{
    std::vector<Group> out;
    // Maps a property name to its index in out. An index stays right when the vector grows, where
    // a pointer to a group might not.
    std::map<std::string, std::size_t> at;
    for (const Member& m : i.members) {
        if (!m.isProperty())
            continue;
        // The index offered is the size before the group is added, and it is stored for a new name
        // alone. When Visible is written and then read, the first row creates the group and the
        // second one joins it.
        auto [it, fresh] = at.try_emplace(str(m.name), out.size());
        if (fresh)
            out.push_back({str(m.name), {}});
        out[it->second].rows.push_back(&m);
    }
    return out;
}

// Tells a setting class from the control and the property pages. Dropping the leading underscore
// gives the class name: _ScaleClass leads to ScaleClass, which is creatable, while _Orvane4Ctl
// leads to a class of kind Control and gives false. The name must not be empty, or substr throws.
bool isSettingInterface(const Interface& i)
{
    const Class* c = findClass(i.name.substr(1));
    return c && c->kind == ClassKind::Creatable;
}


TEST(TypeLibrary, LibraryRecordAndProgrammaticIdentifiers)
{
    const Library& lib = library();
    EXPECT_EQ(lib.name, "Orvane4_4");
    EXPECT_EQ(lib.help, "Orvane4_4");
    EXPECT_EQ(lib.libid, "{EF9D041D-D4DF-4781-BE70-87E2FBCAF21A}");
    EXPECT_EQ(lib.majorVersion, 1);
    EXPECT_EQ(lib.minorVersion, 0);
    EXPECT_EQ(lib.lcid, 0x0409u);
    EXPECT_TRUE(lib.holdsControls);
    EXPECT_EQ(lib.helpFile, "Orvane4_4CtlHlp.chm");
    EXPECT_EQ(lib.helpContext, 0);
    EXPECT_EQ(lib.progId, "Orvane4_4.Orvane4Ctl");
    EXPECT_EQ(lib.pictureIid, "{7BF80981-BF32-101A-8BBB-00AA00300CAB}");

    const Class* control = findClassByProgId(lib.progId);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->name, "Orvane4Ctl");
    EXPECT_EQ(control->kind, ClassKind::Control);

    struct Row { const char* progId; const char* className; };
    // The lookup ignores letter case and demands the library name before the dot and a known class
    // after it. A null class name means that nothing may be found.
    const Row rows[] = {
        {"orvane4_4.scaleclass", "ScaleClass"},
        {"Orvane4_4.LogClass", "LogClass"},
        {"Orvane4_4.ChartPPPlot", nullptr}, // property pages are not created by clients
        {"Other.Orvane4Ctl", nullptr},
        {"Orvane4Ctl", nullptr},
        {"Orvane4_4.", nullptr},
        {"Orvane4_4.NoSuchClass", nullptr},
    };
    for (const Row& r : rows) {
        const Class* c = findClassByProgId(r.progId);
        // Both sides fall back to the same word, so a failed lookup is compared as text and no
        // null pointer is read.
        EXPECT_EQ(c ? c->name : std::string_view("(none)"), r.className ? r.className : "(none)") << r.progId;
    }
}

TEST(TypeLibrary, ClassesNameTheirInterfaces)
{
    // The loop uses this set in both directions: a class listed here must have an event interface,
    // and one not listed must have none.
    const std::set<std::string> withEvents = {"Orvane4Ctl", "ScrollbarClass", "TrendClass",
                                              "ToolbarClass", "ToolbarButtonClass", "LogClass"};
    std::map<ClassKind, int> kinds;
    for (const Class& c : classes()) {
        SCOPED_TRACE(str(c.name));
        ++kinds[c.kind];
        ASSERT_NE(c.defaultInterface, nullptr);
        // Interface names follow from the class name: LogClass has _LogClass for its members and
        // __LogClass for its events.
        EXPECT_EQ(c.defaultInterface->name, std::string("_").append(c.name));
        EXPECT_EQ(c.defaultInterface->kind, InterfaceKind::Dual);
        EXPECT_EQ(findClass(c.name), &c);
        if (withEvents.count(str(c.name))) {
            ASSERT_NE(c.eventInterface, nullptr);
            EXPECT_EQ(c.eventInterface->name, std::string("__").append(c.name));
            EXPECT_EQ(c.eventInterface->kind, InterfaceKind::DispatchEvents);
            EXPECT_FALSE(c.eventInterface->events.empty());
            EXPECT_TRUE(c.eventInterface->members.empty());
        } else {
            EXPECT_EQ(c.eventInterface, nullptr);
        }
        // Holds both ways: a property page has an empty default interface, and the control and the
        // creatable classes have at least one member.
        EXPECT_EQ(c.defaultInterface->members.empty(), c.kind == ClassKind::PropertyPage);
        EXPECT_TRUE(c.defaultInterface->events.empty());
    }
    EXPECT_EQ(classes().size(), 20u);
    EXPECT_EQ(kinds[ClassKind::Control], 1);
    EXPECT_EQ(kinds[ClassKind::Creatable], 14);
    EXPECT_EQ(kinds[ClassKind::PropertyPage], 5);
    EXPECT_EQ(findClass("Orvane4Ctl")->kind, ClassKind::Control);

    // Every interface belongs to exactly one class.
    std::set<const Interface*> owned;
    // insert reports false for an interface that is already taken. The size check then catches one
    // that no class holds: 20 default and 6 event interfaces make 26.
    for (const Class& c : classes()) {
        EXPECT_TRUE(owned.insert(c.defaultInterface).second);
        if (c.eventInterface) {
            EXPECT_TRUE(owned.insert(c.eventInterface).second);
        }
    }
    EXPECT_EQ(owned.size(), interfaces().size());
}

TEST(TypeLibrary, IdentifiersAreWellFormedAndDistinct)
{
    // Capital letters alone are accepted, so two spellings of one identifier cannot pass the text
    // comparison below as different.
    const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    // Identifiers of all kinds go into one list, because a class, for example, must not share one
    // with an interface either.
    std::vector<std::string_view> ids = {library().libid, library().pictureIid};
    for (const Class& c : classes())
        ids.push_back(c.clsid);
    for (const Interface& i : interfaces())
        ids.push_back(i.iid);
    for (const Enumeration& e : enumerations())
        ids.push_back(e.uuid);

    std::set<std::string_view> seen;
    for (std::string_view id : ids) {
        // A view need not end in a zero character, so its length is passed along.
        EXPECT_TRUE(guid.match(QString::fromUtf8(id.data(), qsizetype(id.size()))).hasMatch()) << id;
        EXPECT_TRUE(seen.insert(id).second) << "used twice: " << id;
    }
}

// Properties count down from 0x68030000 at the last one declared; methods carry
// identifiers of the 0x6003xxxx family, except the standard About box.
TEST(TypeLibrary, PropertyIdentifiersCountDownFromTheLastProperty)
{
    for (const Interface* i : dualInterfaces()) {
        SCOPED_TRACE(str(i->name));
        const std::vector<Group> props = properties(*i);
        // With n properties the first has 0x68030000 + n - 1 and the last has 0x68030000.
        // _LogClass has four, so its first, FormName, is 0x68030003. Under this rule a property
        // added at the end shifts the identifiers of all those before it.
        const auto n = static_cast<std::int32_t>(props.size());
        for (std::int32_t k = 0; k < n; ++k) {
            for (const Member* m : props[k].rows)
                EXPECT_EQ(m->dispId, 0x68030000 + n - 1 - k) << m->name;
        }
        for (const Member& m : i->members) {
            // The About box is left out because its identifier is negative and would give an upper
            // half of 0xFFFF. The cast lets the mask work on plain bits.
            if (m.kind == MemberKind::Method && m.dispId != kDispIdAboutBox) {
                EXPECT_EQ(static_cast<std::uint32_t>(m.dispId) & 0xFFFF0000u, 0x60030000u) << m.name;
            }
        }
    }

    struct Row { const char* iface; const char* first; std::int32_t firstId; const char* last; };
    // The rule above uses the number of properties it finds, so it would still hold if one were
    // dropped. Fixing the first identifier pins the count too: 0x6803000F for _ScaleClass means 16
    // properties.
    const Row rows[] = {
        {"_Orvane4Ctl", "Trend", 0x68030030, "Image"},
        {"_ProfileClass", "YScale", 0x68030011, "DisplayInLegend"},
        {"_ScaleClass", "Visible", 0x6803000F, "ScaleInterval"},
        {"_ToolbarButtonClass", "CrosshairsVisible", 0x68030013, "ExportDataVisibleProfilesOnly"},
        {"_LogClass", "FormName", 0x68030003, "DisplayErrorMsg"},
    };
    for (const Row& r : rows) {
        const std::vector<Group> props = properties(iface(r.iface));
        ASSERT_FALSE(props.empty());
        EXPECT_EQ(props.front().name, r.first) << r.iface;
        EXPECT_EQ(props.front().rows.front()->dispId, r.firstId) << r.iface;
        EXPECT_EQ(props.back().name, r.last) << r.iface;
        EXPECT_EQ(props.back().rows.front()->dispId, 0x68030000) << r.iface;
    }
}

// Method identifiers carry no rule of their own; these are the published ones.
TEST(TypeLibrary, MethodIdentifiers)
{
    struct Row { const char* iface; const char* name; std::int32_t id; };
    const Row rows[] = {
        {"_Orvane4Ctl", "Refresh", 0x60030053},
        {"_Orvane4Ctl", "Redraw", 0x60030054},
        {"_Orvane4Ctl", "ClearChartData", 0x60030056},
        {"_Orvane4Ctl", "SetNULLData", 0x60030057},
        {"_Orvane4Ctl", "SetCrosshairsPosition", 0x60030058},
        {"_Orvane4Ctl", "SetZoom", 0x60030059},
        {"_Orvane4Ctl", "SetPan", 0x6003005B},
        {"_Orvane4Ctl", "SetZoomWindow", 0x6003005D},
        {"_Orvane4Ctl", "SaveChartDataToFile", 0x60030060},
        {"_Orvane4Ctl", "SaveChartDataToClipboard", 0x60030061},
        {"_Orvane4Ctl", "PrintChart", 0x60030063},
        {"_Orvane4Ctl", "SaveChartImageToBitmap", 0x60030069},
        {"_Orvane4Ctl", "SaveChartImageToMetafile", 0x6003006B},
        {"_Orvane4Ctl", "ShowAboutBox", -552},
        {"_Orvane4Ctl", "SetZoomOutAll", 0x60030073},
        {"_Orvane4Ctl", "SetCrosshairs", 0x60030075},
        {"_TrendClass", "AddData", 0x60030002},
        {"_TrendClass", "AddDataSingleProfile", 0x60030003},
        {"_LogClass", "Clear", 0x60030004},
    };
    std::size_t methods = 0;
    for (const Interface* i : dualInterfaces())
        for (const Member& m : i->members)
            methods += m.kind == MemberKind::Method;
    // Every row is found by name below, so equal counts make the list complete: a method added to
    // the table fails here until it gets a row.
    EXPECT_EQ(methods, std::size(rows)) << "a method without a published identifier";

    for (const Row& r : rows) {
        const Member* m = findMemberByName(iface(r.iface), r.name, MemberKind::Method);
        ASSERT_NE(m, nullptr) << r.name;
        EXPECT_EQ(m->dispId, r.id) << r.name;
        // Name and identifier must lead to the same table entry.
        EXPECT_EQ(findMemberByDispId(iface(r.iface), r.id, MemberKind::Method), m) << r.name;
        EXPECT_EQ(m->value, Type::voidType()) << r.name;
    }
    // 0xFFFFFDD8 is 0x100000000 - 0x228, and 0x228 is 552, so as a signed number it is -552.
    EXPECT_EQ(kDispIdAboutBox, static_cast<std::int32_t>(0xFFFFFDD8u));
}

// The read and write of one property agree on identifier, index arguments and
// value type; nothing else in an interface shares an identifier.
TEST(TypeLibrary, AccessorsOfOnePropertyAgreeAndIdentifiersAreOtherwiseUnique)
{
    for (const Interface* i : dualInterfaces()) {
        SCOPED_TRACE(str(i->name));
        for (const Group& p : properties(*i)) {
            SCOPED_TRACE(p.name);
            // A property without a read ends the test here, because the comparisons below take the
            // read as their reference.
            ASSERT_NE(p.read(), nullptr);
            // With a read present, two rows leave room for one write at most, by value or by
            // reference but not both.
            ASSERT_LE(p.rows.size(), 2u);
            EXPECT_FALSE(p.read()->valueByRef);
            if (const Member* w = p.write()) {
                EXPECT_EQ(w->dispId, p.read()->dispId);
                EXPECT_EQ(w->value, p.read()->value);
                // The loop below indexes both lists with one counter, so unequal lengths must stop
                // here.
                ASSERT_EQ(w->args.size(), p.read()->args.size());
                for (std::size_t a = 0; a < w->args.size(); ++a) {
                    EXPECT_EQ(w->args[a].name, p.read()->args[a].name);
                    EXPECT_EQ(w->args[a].type, p.read()->args[a].type);
                    EXPECT_EQ(w->args[a].byRef, p.read()->args[a].byRef);
                }
                EXPECT_EQ(w->browsable, p.read()->browsable);
                EXPECT_EQ(w->help, p.read()->help);
            }
        }

        // The first member with an identifier becomes its owner, and a later one may share it
        // under the same name alone. The set of pairs adds that an identifier cannot serve the
        // same kind twice, such as two reads of one property.
        std::map<std::int32_t, std::string_view> owner;
        std::set<std::pair<std::int32_t, MemberKind>> seen;
        for (const Member& m : i->members) {
            auto [it, fresh] = owner.try_emplace(m.dispId, m.name);
            EXPECT_EQ(it->second, m.name) << "identifier " << m.dispId << " shared";
            EXPECT_TRUE(seen.insert({m.dispId, m.kind}).second) << m.name;
        }
    }

    // Only the control has read-only properties.
    std::set<std::string> readOnly;
    for (const Interface* i : dualInterfaces())
        for (const Group& p : properties(*i))
            if (!p.write())
                readOnly.insert(str(i->name) + "." + p.name);
    // Comparing whole sets fails when a further property loses its write and also when one of
    // these three gains one.
    EXPECT_EQ(readOnly, (std::set<std::string>{"_Orvane4Ctl.hwnd", "_Orvane4Ctl.hdc", "_Orvane4Ctl.Image"}));
}

// A setting class's object-valued properties are assigned by reference (the
// object is kept and shared); every other write, and every write of the
// control, assigns a value.
TEST(TypeLibrary, ReferenceWritesAreExactlyTheSettingClassObjectProperties)
{
    for (const Interface* i : dualInterfaces()) {
        for (const Member& m : i->members) {
            if (!m.isWrite())
                continue;
            // The comparison covers both directions. _ScaleClass.TicksFont holds an object and
            // must be set by reference, while a number in the same interface, or an object written
            // through the control, must be put by value.
            const bool expectRef = isSettingInterface(*i) && m.value.base == BaseType::Object;
            EXPECT_EQ(m.kind == MemberKind::PropertyPutRef, expectRef) << i->name << "." << m.name;
        }
    }
}

TEST(TypeLibrary, SlotsFollowInterfaceOrderFromSeven)
{
    for (const Interface* i : dualInterfaces()) {
        // An interface derived from IDispatch starts with seven inherited entries, numbered 0 to
        // 6, so its own members begin at 7.
        int expected = kFirstSlot;
        for (const Member& m : i->members) {
            EXPECT_EQ(m.slot, expected) << i->name << "." << m.name;
            EXPECT_EQ(findMemberBySlot(*i, m.slot), &m);
            ++expected;
        }
        // After the loop, expected is one past the last slot. For a property page's interface,
        // which has no members, it is still the first slot, and both lookups must find nothing.
        EXPECT_EQ(findMemberBySlot(*i, kFirstSlot - 1), nullptr);
        EXPECT_EQ(findMemberBySlot(*i, expected), nullptr);
    }
}

// Setting classes write before they read, except `_ScaleClass` from `Min` on
// and `_YStackClass.HeightPercentage`; the control reads before it writes.
TEST(TypeLibrary, ReadAndWriteOrderOfEachProperty)
{
    // Seven of the eight keys are the tail of _ScaleClass. Its first nine properties fill slots 7
    // to 24 with the write in front, and from Min at slot 25 the read comes first.
    const std::set<std::string> readFirst = {
        "_ScaleClass.Min", "_ScaleClass.Max", "_ScaleClass.FormatStyle", "_ScaleClass.DateTimeFormat",
        "_ScaleClass.NumericFormat", "_ScaleClass.ScaleWidthHeight", "_ScaleClass.ScaleInterval",
        "_YStackClass.HeightPercentage"};
    for (const Interface* i : dualInterfaces()) {
        for (const Group& p : properties(*i)) {
            const Member* r = p.read();
            const Member* w = p.write();
            if (!w)
                continue;
            const std::string key = str(i->name) + "." + p.name;
            const bool expectReadFirst = !isSettingInterface(*i) || readFirst.count(key);
            // A difference of exactly 1 also proves that the two accessors are neighbours, with no
            // other member between them.
            EXPECT_EQ(w->slot - r->slot, expectReadFirst ? 1 : -1) << key;
        }
    }

    struct Row { const char* iface; int slot; const char* name; MemberKind kind; };
    // The loop compares slots within one property. These rows tie members to absolute slots, so a
    // member inserted before them shows up as a shift.
    const Row rows[] = {
        {"_ScaleClass", 7, "Visible", MemberKind::PropertyPut},
        {"_ScaleClass", 13, "LabelFont", MemberKind::PropertyPutRef},
        {"_ScaleClass", 24, "ScaleMode", MemberKind::PropertyGet},
        {"_ScaleClass", 25, "Min", MemberKind::PropertyGet},
        {"_ScaleClass", 26, "Min", MemberKind::PropertyPut},
        {"_ScaleClass", 37, "ScaleInterval", MemberKind::PropertyGet},
        {"_ScaleClass", 38, "ScaleInterval", MemberKind::PropertyPut},
        {"_YStackClass", 8, "Visible", MemberKind::PropertyGet},
        {"_YStackClass", 9, "HeightPercentage", MemberKind::PropertyGet},
        {"_YStackClass", 10, "HeightPercentage", MemberKind::PropertyPut},
        {"_YStackClass", 11, "Left", MemberKind::PropertyPut},
        {"_YStackClass", 20, "NumYScales", MemberKind::PropertyGet},
        {"_TrendClass", 11, "AddData", MemberKind::Method},
        {"_LogClass", 15, "Clear", MemberKind::Method},
        {"_ToolbarButtonClass", 46, "ExportDataVisibleProfilesOnly", MemberKind::PropertyGet},
    };
    for (const Row& r : rows) {
        const Member* m = findMemberBySlot(iface(r.iface), r.slot);
        ASSERT_NE(m, nullptr) << r.iface << " " << r.slot;
        EXPECT_EQ(m->name, r.name) << r.iface << " " << r.slot;
        EXPECT_EQ(m->kind, r.kind) << r.iface << " " << r.slot;
    }
}

TEST(TypeLibrary, ArgumentsAndOptionalDefaults)
{
    for (const Interface* i : dualInterfaces()) {
        for (const Member& m : i->members) {
            // Starts afresh for each member. Callers leave off arguments from the end, so a
            // required argument after an optional one would make the optional one impossible to
            // drop.
            bool optionalSeen = false;
            for (const Argument& a : m.args) {
                EXPECT_FALSE(optionalSeen && !a.optional) << m.name << ": required after optional";
                optionalSeen = optionalSeen || a.optional;
                if (!a.optional) {
                    EXPECT_EQ(a.defaultValue.kind, DefaultValue::Kind::None) << m.name;
                }
            }
            // Void as the value type goes with methods; a property has to carry a value.
            EXPECT_EQ(m.isProperty(), m.value.base != BaseType::Void) << m.name;
        }
    }

    const Interface& ctl = iface("_Orvane4Ctl");
    const Member* save = findMemberByName(ctl, "SaveChartDataToFile", MemberKind::Method);
    ASSERT_NE(save, nullptr);
    ASSERT_EQ(save->args.size(), 3u);
    EXPECT_FALSE(defaultValue(save->args[0]).has_value());
    // Presence is asserted before the arrow is used, since reading an empty optional is undefined.
    ASSERT_TRUE(defaultValue(save->args[1]).has_value());
    EXPECT_EQ(defaultValue(save->args[1])->toString(), QStringLiteral("\t"));
    ASSERT_TRUE(defaultValue(save->args[2]).has_value());
    // The type is checked apart from the value, because a conversion that gives false would not
    // prove that a Boolean is stored.
    EXPECT_EQ(defaultValue(save->args[2])->type(), platform::VarType::Boolean);
    EXPECT_FALSE(defaultValue(save->args[2])->toBool());

    for (const char* name : {"XCoordinate", "YCoordinate"}) {
        // Read and write must declare the same default, so leaving out bFormatted means true for
        // both.
        for (MemberKind kind : {MemberKind::PropertyGet, MemberKind::PropertyPut}) {
            const Member* m = findMemberByName(ctl, name, kind);
            ASSERT_NE(m, nullptr) << name;
            ASSERT_EQ(m->args.size(), 2u) << name;
            EXPECT_EQ(m->args[1].name, "bFormatted");
            ASSERT_TRUE(defaultValue(m->args[1]).has_value()) << name;
            EXPECT_TRUE(defaultValue(m->args[1])->toBool()) << name;
        }
    }

    // `appendOpt` is optional with no declared default.
    const Member* add = findMemberByName(iface("_TrendClass"), "AddData", MemberKind::Method);
    // Being optional and having a default are separate facts: a caller may omit this argument, and
    // the table offers no value in its place.
    ASSERT_NE(add, nullptr);
    ASSERT_EQ(add->args.size(), 3u);
    EXPECT_TRUE(add->args[2].optional);
    EXPECT_TRUE(add->args[2].byRef);
    EXPECT_EQ(add->args[2].type, Type::enumeration("AppendOpts"));
    EXPECT_FALSE(defaultValue(add->args[2]).has_value());
}

// Every named type is one the library defines (or the platform picture).
TEST(TypeLibrary, NamedTypesResolve)
{
    // Judges a type by its base. An object must name a dual interface or the platform picture, so
    // an event interface is refused. An enumeration must name one in the table. For the rest, Void
    // included, the name must be empty.
    auto check = [](const Type& t, const std::string& where) {
        if (t.base == BaseType::Object) {
            const Interface* target = findInterface(t.name);
            const bool ok = (target && target->kind == InterfaceKind::Dual) || t.name == library().pictureInterface;
            EXPECT_TRUE(ok) << where << ": " << t.name;
        } else if (t.base == BaseType::Enum) {
            EXPECT_NE(findEnumeration(t.name), nullptr) << where << ": " << t.name;
        } else {
            EXPECT_TRUE(t.name.empty()) << where;
        }
    };
    // Event interfaces are walked as well, since event arguments name types too.
    for (const Interface& i : interfaces()) {
        for (const Member& m : i.members) {
            check(m.value, str(i.name) + "." + str(m.name));
            for (const Argument& a : m.args)
                check(a.type, str(i.name) + "." + str(m.name) + "(" + str(a.name) + ")");
        }
        for (const Event& e : i.events)
            for (const Argument& a : e.args)
                check(a.type, str(i.name) + "." + str(e.name) + "(" + str(a.name) + ")");
    }
    EXPECT_EQ(findMemberByName(iface("_Orvane4Ctl"), "Image", MemberKind::PropertyGet)->value,
              Type::object(library().pictureInterface));
}

TEST(TypeLibrary, EventsAreNumberedFromOneInInterfaceOrder)
{
    for (const Interface& i : interfaces()) {
        if (i.kind != InterfaceKind::DispatchEvents)
            continue;
        std::set<std::string> names;
        // The counter advances inside the comparison below, so after the loop it is one past the
        // last event, a number the lookup has to refuse along with 0.
        std::int32_t expected = 1;
        for (const Event& e : i.events) {
            EXPECT_EQ(e.dispId, expected++) << i.name << "." << e.name;
            EXPECT_TRUE(names.insert(str(e.name)).second) << e.name;
            EXPECT_EQ(findEventById(i, e.dispId), &e);
            EXPECT_EQ(findEventByName(i, e.name), &e);
        }
        EXPECT_EQ(findEventById(i, 0), nullptr);
        EXPECT_EQ(findEventById(i, expected), nullptr);
    }

    const Interface& ev = iface("__Orvane4Ctl");
    EXPECT_EQ(ev.events.size(), 38u);
    // The control passes its event arguments by reference, while TrendDataAdded, checked at the
    // end of this test, passes them by value.
    for (const Event& e : ev.events) {
        for (const Argument& a : e.args) {
            EXPECT_TRUE(a.byRef) << e.name << "(" << a.name << ")";
        }
    }

    const Event* yScroll = findEventById(ev, 12);
    ASSERT_NE(yScroll, nullptr);
    EXPECT_EQ(yScroll->name, "YScroll");
    ASSERT_EQ(yScroll->args.size(), 1u);
    EXPECT_EQ(yScroll->args[0].name, "Index");
    EXPECT_EQ(yScroll->args[0].type, Type::int16());

    const Event* resize = findEventById(ev, 13);
    ASSERT_NE(resize, nullptr);
    EXPECT_EQ(resize->name, "Resize");
    EXPECT_TRUE(resize->args.empty());

    struct Row { const char* iface; const char* name; std::int32_t id; std::size_t args; };
    // Counting from one would not notice two events that changed places, so known names are tied
    // to their numbers here. ExportDataButtonSelected at 38 is also the last of the control's 38
    // events.
    const Row rows[] = {
        {"__Orvane4Ctl", "CrossHairsSelected", 1, 0},
        {"__Orvane4Ctl", "LegendDoubleClick", 15, 2},
        {"__Orvane4Ctl", "PlotMouseMove", 25, 4},
        {"__Orvane4Ctl", "ExportDataButtonSelected", 38, 0},
        {"__ToolbarClass", "ToolbarButtonChange", 1, 0},
        {"__TrendClass", "TrendDataAddedSingleProfile", 2, 4},
        {"__TrendClass", "TrendDispLength", 3, 0},
        {"__LogClass", "LogClear", 1, 0},
        {"__ToolbarButtonClass", "ButtonToolTipTextChange", 2, 0},
        {"__ScrollbarClass", "ScrollbarChange", 1, 0},
    };
    for (const Row& r : rows) {
        const Event* e = findEventByName(iface(r.iface), r.name);
        ASSERT_NE(e, nullptr) << r.name;
        EXPECT_EQ(e->dispId, r.id) << r.name;
        EXPECT_EQ(e->args.size(), r.args) << r.name;
    }

    // The trend object hands its arguments over by value.
    const Event* added = findEventByName(iface("__TrendClass"), "TrendDataAdded");
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->args.size(), 3u);
    EXPECT_EQ(added->args[0].type, Type::int32());
    EXPECT_EQ(added->args[1].type, Type::variant());
    EXPECT_EQ(added->args[2].type, Type::enumeration("AppendOpts"));
    for (const Argument& a : added->args) {
        EXPECT_FALSE(a.byRef);
    }
}

// The table's enumerations and the public C++ enumerations must not drift apart.
TEST(TypeLibrary, EnumerationValuesMatchThePublicEnums)
{
    using namespace Orvane4_4;
    // The value comes from the C++ enumerator itself, so a change to the public enumeration
    // reaches the comparison without an edit to the rows.
    struct Row { const char* enumName; const char* member; int value; };
    const Row rows[] = {
        {"MarkerStyleOptions", "msCircle", msCircle}, {"MarkerStyleOptions", "msSquare", msSquare},
        {"MarkerStyleOptions", "msDiamond", msDiamond}, {"MarkerStyleOptions", "msTriangle", msTriangle},
        {"ScaleModes", "smAuto", smAuto}, {"ScaleModes", "smManual", smManual},
        {"ScaleTypes", "stLinear", stLinear}, {"ScaleTypes", "stLog", stLog},
        {"FormatStyles", "fsNumeric", fsNumeric}, {"FormatStyles", "fsDateTime", fsDateTime},
        {"LineOptions", "loNone", loNone}, {"LineOptions", "loCustom", loCustom},
        {"WidthOptions", "woOnePoint", woOnePoint}, {"WidthOptions", "woTwoPoint", woTwoPoint},
        {"WidthOptions", "woThreePoint", woThreePoint}, {"WidthOptions", "woFourPoint", woFourPoint},
        {"WidthOptions", "woFivePoint", woFivePoint},
        {"StyleOptions", "soSolid", soSolid}, {"StyleOptions", "soDash", soDash},
        {"StyleOptions", "soDot", soDot}, {"StyleOptions", "soDashDot", soDashDot},
        {"StyleOptions", "soDashDotDot", soDashDotDot},
        {"AppendOpts", "aoAppendToEnd", aoAppendToEnd},
        {"ExportDataOptions", "edFile", edFile}, {"ExportDataOptions", "edClipboard", edClipboard},
        {"PrintOrientationOptions", "poPortrait", poPortrait}, {"PrintOrientationOptions", "poLandscape", poLandscape},
    };
    // There are 27 rows, each found by name below, so equal totals mean that every table member
    // has a row. A member added to the table alone fails here.
    std::size_t tableMembers = 0;
    for (const Enumeration& e : enumerations())
        tableMembers += e.members.size();
    EXPECT_EQ(tableMembers, std::size(rows)) << "a member with no public counterpart";
    EXPECT_EQ(enumerations().size(), 10u);

    for (const Row& r : rows) {
        EXPECT_EQ(enumValue(r.enumName, r.member), r.value) << r.member;
        EXPECT_EQ(enumValue(r.member), r.value) << r.member;
    }
    EXPECT_EQ(enumValue("ScaleTypes", "smAuto"), std::nullopt); // a member of another enumeration
    EXPECT_EQ(enumValue("NoSuchEnum", "stLog"), std::nullopt);
    // Names must match in full: stLog exists, but this longer name does not reach it.
    EXPECT_EQ(enumValue("stLogarithmic"), std::nullopt);

    // Member names are unique across the library, so a bare name is unambiguous.
    std::set<std::string> names;
    for (const Enumeration& e : enumerations()) {
        for (const EnumMember& m : e.members) {
            EXPECT_TRUE(names.insert(str(m.name)).second) << m.name;
        }
    }
}

TEST(TypeLibrary, LookupsIgnoreCaseAndRespectAccessorKind)
{
    const Interface& ctl = iface("_Orvane4Ctl");
    // Equal addresses show that another letter case leads to the same entry. The underscore still
    // counts, so the bare class name finds no interface.
    EXPECT_EQ(findInterface("_orvane4ctl"), &ctl);
    EXPECT_EQ(findClass("SCALECLASS"), findClass("ScaleClass"));
    EXPECT_EQ(findInterface("Orvane4Ctl"), nullptr);

    const Member* numGet = findMemberByName(ctl, "numprofiles", MemberKind::PropertyGet);
    ASSERT_NE(numGet, nullptr);
    EXPECT_EQ(numGet->name, "NumProfiles");
    // One identifier serves both accessors, and the kind picks between them. The control reads
    // before it writes, so the write sits one slot higher.
    EXPECT_EQ(findMemberByDispId(ctl, numGet->dispId, MemberKind::PropertyPut)->slot, numGet->slot + 1);
    EXPECT_EQ(dispIdOfName(ctl, "NUMPROFILES"), numGet->dispId);
    EXPECT_EQ(dispIdOfName(ctl, "showaboutbox"), kDispIdAboutBox);
    EXPECT_EQ(dispIdOfName(ctl, "NoSuchMember"), std::nullopt);

    // A read-only property has no write; a method is not a property.
    EXPECT_EQ(findMemberByName(ctl, "hwnd", MemberKind::PropertyPut), nullptr);
    EXPECT_EQ(findMemberByName(ctl, "Refresh", MemberKind::PropertyGet), nullptr);
    // This identifier belongs to the control's last property, Image, which has no write.
    EXPECT_EQ(findMemberByDispId(ctl, 0x68030000, MemberKind::PropertyPut), nullptr);
    // A setting class's object property is written by reference only.
    const Interface& scale = iface("_ScaleClass");
    EXPECT_EQ(findMemberByName(scale, "TicksFont", MemberKind::PropertyPut), nullptr);
    EXPECT_NE(findMemberByName(scale, "TicksFont", MemberKind::PropertyPutRef), nullptr);

    // Same member names in different interfaces stay apart.
    const Member* ctlYScale = findMemberByName(ctl, "YScale", MemberKind::PropertyGet);
    const Member* profYScale = findMemberByName(iface("_ProfileClass"), "YScale", MemberKind::PropertyGet);
    // The same name gives a scale object in the control but a number in a profile, so a lookup by
    // name needs the interface as well.
    ASSERT_TRUE(ctlYScale && profYScale);
    EXPECT_EQ(ctlYScale->value, Type::object("_ScaleClass"));
    EXPECT_EQ(profYScale->value, Type::int16());
}

// Interface, member name and kind identify exactly one accessor, so the code
// that serves the members can be bound to the table by key.
TEST(TypeLibrary, MemberKeysAreStableAndUnique)
{
    std::set<std::string> texts;
    for (const Interface* i : dualInterfaces()) {
        for (const Member& m : i->members) {
            // A key holds names and a kind, not an address or a slot, so it stays the same when
            // members move within the table.
            const MemberKey key{i->name, m.name, m.kind};
            EXPECT_EQ(findMember(key), &m) << keyText(key);
            EXPECT_TRUE(texts.insert(keyText(key)).second) << keyText(key);
        }
    }
    // The ending tells the kind: get for a read, let for a write by value, set for a write by
    // reference and call for a method.
    EXPECT_EQ(keyText({"_ScaleClass", "Min", MemberKind::PropertyGet}), "_ScaleClass.Min.get");
    EXPECT_EQ(keyText({"_ScaleClass", "Min", MemberKind::PropertyPut}), "_ScaleClass.Min.let");
    EXPECT_EQ(keyText({"_ScaleClass", "TicksFont", MemberKind::PropertyPutRef}), "_ScaleClass.TicksFont.set");
    EXPECT_EQ(keyText({"_Orvane4Ctl", "Refresh", MemberKind::Method}), "_Orvane4Ctl.Refresh.call");
    EXPECT_EQ(findMember({"_NoSuch", "Min", MemberKind::PropertyGet}), nullptr);
    EXPECT_EQ(findMember({"_ScaleClass", "Min", MemberKind::Method}), nullptr);
}

TEST(TypeLibrary, BrowsingFlagsAndHelpTexts)
{
    const Interface& ctl = iface("_Orvane4Ctl");
    struct Row { const char* name; MemberKind kind; bool browsable; const char* help; };
    // Flag and help text are independent. NumYStacks is hidden for its write and still has a text,
    // while PrintSettings is listed for its read without one.
    const Row rows[] = {
        {"Refresh", MemberKind::Method, true, "Forces a complete repaint of an object."},
        {"ShowAboutBox", MemberKind::Method, true, "Displays the About dialog box."},
        {"Title", MemberKind::PropertyPut, false, ""},
        {"PrintSettings", MemberKind::PropertyGet, true, ""},
        {"NumYStacks", MemberKind::PropertyPut, false,
         "Returns/sets a value that determines the number of YStacks (plots) the chart will use."},
        {"XScaleFactor", MemberKind::PropertyGet, true, ""},
        {"Image", MemberKind::PropertyGet, true, "Returns a handle, provided by Microsoft Windows, to a persistent bitmap."},
    };
    for (const Row& r : rows) {
        const Member* m = findMemberByName(ctl, r.name, r.kind);
        ASSERT_NE(m, nullptr) << r.name;
        EXPECT_EQ(m->browsable, r.browsable) << r.name;
        EXPECT_EQ(m->help, r.help) << r.name;
    }
    // Methods are always listed; setting classes carry no help texts.
    for (const Interface* i : dualInterfaces()) {
        for (const Member& m : i->members) {
            if (m.kind == MemberKind::Method) {
                EXPECT_TRUE(m.browsable) << m.name;
            }
            // Comparing addresses picks out the control's interface, because iface and
            // dualInterfaces both refer to the same table entries.
            if (i != &ctl) {
                EXPECT_TRUE(m.help.empty()) << m.name;
            }
        }
    }
}

} // namespace test_typelib
