#pragma once
// The library's self-description as plain data: the library record, every class
// with its interfaces, every member of every default interface with its dispatch
// identifier and slot, every event interface with its event identifiers, and the
// enumerations. Late-bound callers (scripts, hosts that bind by identifier or by
// slot) are served from this table; C++ hosts call the members directly.
//
// The whole table is constant data with static storage, so pointers and spans
// handed out by the lookups stay valid for the life of the process.
//
// Conventions of the table:
// - Every default interface is a dual interface, hidden, not extensible and
//   limited to automation types. Every event interface is a pure dispatch
//   interface, hidden and not extensible; events return nothing.
// - A property has one row per accessor (read, write, reference write). The
//   accessors of one property share its dispatch identifier and its index
//   arguments; the property's value is not listed among the arguments but in
//   `value` (out and return value for a read; in for a write, by reference where
//   `valueByRef` is set).
// - Slots count from 7: the seven entries of the platform's dispatch interface
//   (three of the base object interface, four of the dispatch interface) come first.
// - Names are matched without regard to ASCII case, as late-bound callers expect.

#include "platform/Variant.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Orvane4_4::typelib {

enum class BaseType : std::uint8_t { Void, Int16, Int32, Single, Double, Bool, String, Variant, Object, Enum };

// A member's value or argument type. `name` is the interface of an Object or the
// enumeration of an Enum, and empty for every other type.
struct Type {
    BaseType base = BaseType::Void;
    std::string_view name;

    static constexpr Type voidType() { return {BaseType::Void, {}}; }
    static constexpr Type int16() { return {BaseType::Int16, {}}; }
    static constexpr Type int32() { return {BaseType::Int32, {}}; }
    static constexpr Type single() { return {BaseType::Single, {}}; }
    static constexpr Type dbl() { return {BaseType::Double, {}}; }
    static constexpr Type boolean() { return {BaseType::Bool, {}}; }
    static constexpr Type string() { return {BaseType::String, {}}; }
    static constexpr Type variant() { return {BaseType::Variant, {}}; }
    static constexpr Type object(std::string_view iface) { return {BaseType::Object, iface}; }
    static constexpr Type enumeration(std::string_view e) { return {BaseType::Enum, e}; }

    constexpr bool operator==(const Type&) const = default;
};

// The default of an optional argument: none, a Boolean or a text.
struct DefaultValue {
    enum class Kind : std::uint8_t { None, Bool, Text };
    Kind kind = Kind::None;
    bool boolean = false;
    std::string_view text;

    static constexpr DefaultValue none() { return {}; }
    static constexpr DefaultValue ofBool(bool b) { return {Kind::Bool, b, {}}; }
    static constexpr DefaultValue ofText(std::string_view t) { return {Kind::Text, false, t}; }
};

struct Argument {
    std::string_view name;
    Type type;
    bool byRef = false;
    bool optional = false;
    DefaultValue defaultValue; // only for an optional argument; may be none
};

enum class MemberKind : std::uint8_t { Method, PropertyGet, PropertyPut, PropertyPutRef };

struct Member {
    std::string_view name;
    MemberKind kind = MemberKind::Method;
    std::int32_t dispId = 0;
    int slot = 0;
    std::span<const Argument> args; // declared arguments; a property's value is not among them
    Type value;                     // a method's result (Void) or the property's value
    bool valueByRef = false;        // a write that takes its value by reference
    bool browsable = true;          // listed by a design environment's property browser
    std::string_view help;          // empty where the member has none

    constexpr bool isProperty() const { return kind != MemberKind::Method; }
    constexpr bool isWrite() const { return kind == MemberKind::PropertyPut || kind == MemberKind::PropertyPutRef; }
};

struct Event {
    std::string_view name;
    std::int32_t dispId = 0;
    std::span<const Argument> args;
};

enum class InterfaceKind : std::uint8_t { Dual, DispatchEvents };

struct Interface {
    std::string_view name;
    std::string_view iid;
    InterfaceKind kind = InterfaceKind::Dual;
    std::span<const Member> members; // a dual interface's members in interface order
    std::span<const Event> events;   // an event interface's events in interface order
};

enum class ClassKind : std::uint8_t {
    Control,      // created by a container's control hosting
    Creatable,    // creatable by any client
    PropertyPage, // no flags; named by the control as one of its pages
};

struct Class {
    std::string_view name;
    std::string_view clsid;
    ClassKind kind = ClassKind::Creatable;
    const Interface* defaultInterface = nullptr;
    const Interface* eventInterface = nullptr; // null where the class raises no events
};

struct EnumMember {
    std::string_view name;
    std::int32_t value = 0;
};

struct Enumeration {
    std::string_view name;
    std::string_view uuid;
    std::span<const EnumMember> members;
};

struct Library {
    std::string_view name;
    std::string_view help;
    std::string_view libid;
    int majorVersion = 0;
    int minorVersion = 0;
    std::uint32_t lcid = 0;
    bool holdsControls = false;
    std::string_view helpFile;
    int helpContext = 0;
    std::string_view progId; // the programmatic identifier of the control class
    // The one type taken from the platform's standard automation library: the
    // picture object returned by the control's `Image`.
    std::string_view pictureInterface;
    std::string_view pictureIid;
};

// The identifier of the About box method, the platform's standard one.
inline constexpr std::int32_t kDispIdAboutBox = -552;
// The first slot of a dual interface's own members.
inline constexpr int kFirstSlot = 7;

const Library& library();
std::span<const Class> classes();
std::span<const Interface> interfaces(); // default and event interfaces
std::span<const Enumeration> enumerations();

const Class* findClass(std::string_view name);
// A programmatic identifier is the library name, a point and the class name; the
// control's is `library().progId`. Property pages have none.
const Class* findClassByProgId(std::string_view progId);
const Interface* findInterface(std::string_view name);

// A member of a dual interface by name and accessor kind, or by identifier and kind.
const Member* findMemberByName(const Interface& iface, std::string_view name, MemberKind kind);
const Member* findMemberByDispId(const Interface& iface, std::int32_t dispId, MemberKind kind);
// The accessor in a slot of a dual interface.
const Member* findMemberBySlot(const Interface& iface, int slot);
// The dispatch identifier a caller binds a name to (all accessors share it).
std::optional<std::int32_t> dispIdOfName(const Interface& iface, std::string_view name);

// A stable key per accessor, for binding the table to the code that serves it.
struct MemberKey {
    std::string_view interfaceName;
    std::string_view memberName;
    MemberKind kind = MemberKind::Method;
    bool operator==(const MemberKey&) const = default;
};
const Member* findMember(const MemberKey& key);
// "Interface.Member.kind" with kind one of call, get, let, set.
std::string keyText(const MemberKey& key);

const Event* findEventByName(const Interface& events, std::string_view name);
const Event* findEventById(const Interface& events, std::int32_t dispId);

const Enumeration* findEnumeration(std::string_view name);
std::optional<std::int32_t> enumValue(std::string_view enumName, std::string_view memberName);
// An enumeration member by its name alone; member names are unique across the library.
std::optional<std::int32_t> enumValue(std::string_view memberName);

// The value an omitted optional argument takes; none when it has no declared default.
std::optional<platform::Variant> defaultValue(const Argument& arg);

} // namespace Orvane4_4::typelib
