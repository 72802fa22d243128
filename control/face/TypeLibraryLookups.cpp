/*
 * Answers lookups in the constant tables by scanning from the front and returning the first
 * matching row, or null or an empty optional when none matches. Names are compared through one
 * ASCII case-folding test, identifiers and slots as plain numbers. Lookups by key, by programmatic
 * identifier and by enumeration and member name work in two stages, the second using what the
 * first found. Nothing here keeps state, so calls need no order.
 */
#include "face/TypeLibrary.h"

#include <algorithm>

namespace Orvane4_4::typelib {

namespace {

// ---------------------------------------------------------------------------
// Lookups. The tables are small (at most 117 rows), so a linear scan is as fast
// as anything indexed and needs no start-up work.

constexpr char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    // The length test must come first: std::equal reads as many characters of b as a has, and
    // would run past the end of a shorter b.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

template <typename T, typename Pred>
const T* findIf(std::span<const T> rows, Pred pred)
{
    const auto it = std::find_if(rows.begin(), rows.end(), pred);
    // Points at the table's own row, not a copy, so the result outlives the span passed in.
    return it == rows.end() ? nullptr : &*it;
}

} // namespace

const Class* findClass(std::string_view name)
{
    return findIf(classes(), [&](const Class& c) { return sameName(c.name, name); });
}

const Class* findClassByProgId(std::string_view progId)
{
    // "<library>.<class>", for the classes a client may create.
    const std::size_t dot = progId.find('.');
    // Without the npos test a bare library name would pass, and npos + 1 wraps to 0, so the whole
    // text would be searched as a class name. Only the first point splits: "Lib.A.1" looks for
    // class "A.1".
    if (dot == std::string_view::npos || !sameName(progId.substr(0, dot), library().name))
        return nullptr;
    const Class* c = findClass(progId.substr(dot + 1));
    return (c && c->kind != ClassKind::PropertyPage) ? c : nullptr;
}

const Interface* findInterface(std::string_view name)
{
    return findIf(interfaces(), [&](const Interface& i) { return sameName(i.name, name); });
}

const Member* findMemberByName(const Interface& iface, std::string_view name, MemberKind kind)
{
    // The kind must match too, since a property's read and write rows carry the same name.
    return findIf(iface.members, [&](const Member& m) { return m.kind == kind && sameName(m.name, name); });
}

const Member* findMemberByDispId(const Interface& iface, std::int32_t dispId, MemberKind kind)
{
    return findIf(iface.members, [&](const Member& m) { return m.kind == kind && m.dispId == dispId; });
}

const Member* findMemberBySlot(const Interface& iface, int slot)
{
    return findIf(iface.members, [&](const Member& m) { return m.slot == slot; });
}

std::optional<std::int32_t> dispIdOfName(const Interface& iface, std::string_view name)
{
    // Any accessor's row will do, so the kind is ignored and the first match answers.
    const Member* m = findIf(iface.members, [&](const Member& x) { return sameName(x.name, name); });
    if (!m)
        return std::nullopt;
    return m->dispId;
}

const Member* findMember(const MemberKey& key)
{
    const Interface* iface = findInterface(key.interfaceName);
    return iface ? findMemberByName(*iface, key.memberName, key.kind) : nullptr;
}

std::string keyText(const MemberKey& key)
{
    std::string_view kind;
    switch (key.kind) {
    case MemberKind::Method: kind = "call"; break;
    case MemberKind::PropertyGet: kind = "get"; break;
    case MemberKind::PropertyPut: kind = "let"; break;
    case MemberKind::PropertyPutRef: kind = "set"; break;
    }
    std::string text;
    // The extra 2 is for the two points.
    text.reserve(key.interfaceName.size() + key.memberName.size() + kind.size() + 2);
    text.append(key.interfaceName).append(".").append(key.memberName).append(".").append(kind);
    return text;
}

const Event* findEventByName(const Interface& evs, std::string_view name)
{
    return findIf(evs.events, [&](const Event& e) { return sameName(e.name, name); });
}

const Event* findEventById(const Interface& evs, std::int32_t dispId)
{
    return findIf(evs.events, [&](const Event& e) { return e.dispId == dispId; });
}

const Enumeration* findEnumeration(std::string_view name)
{
    return findIf(enumerations(), [&](const Enumeration& e) { return sameName(e.name, name); });
}

std::optional<std::int32_t> enumValue(std::string_view enumName, std::string_view memberName)
{
    const Enumeration* e = findEnumeration(enumName);
    if (!e)
        return std::nullopt;
    // Zero is a legitimate value, so callers must test whether the optional is filled, not whether
    // the number is non-zero.
    const EnumMember* m = findIf(e->members, [&](const EnumMember& x) { return sameName(x.name, memberName); });
    if (!m)
        return std::nullopt;
    return m->value;
}

std::optional<std::int32_t> enumValue(std::string_view memberName)
{
    for (const Enumeration& e : enumerations()) {
        for (const EnumMember& m : e.members) {
            if (sameName(m.name, memberName))
                return m.value;
        }
    }
    return std::nullopt;
}

std::optional<platform::Variant> defaultValue(const Argument& arg)
{
    if (!arg.optional)
        return std::nullopt;
    switch (arg.defaultValue.kind) {
    case DefaultValue::Kind::Bool:
        return platform::Variant(arg.defaultValue.boolean);
    case DefaultValue::Kind::Text:
        // The length is passed because a string_view need not end in a null character.
        return platform::Variant(QString::fromUtf8(arg.defaultValue.text.data(),
                                                   static_cast<qsizetype>(arg.defaultValue.text.size())));
    case DefaultValue::Kind::None:
        // An optional argument without a default gives the same empty result as a required one;
        // arg.optional tells them apart.
        break;
    }
    return std::nullopt;
}

} // namespace Orvane4_4::typelib
