#pragma once
// Internals of late-bound dispatch: the argument list of one call as its member
// declares it, the table from type-library rows to the code that serves them, and
// the check that the two cover each other.

#include "Orvane4_4/Dispatch.h"
#include "face/TypeLibrary.h"

#include <string>
#include <vector>

namespace Orvane4_4::invoke {

// The arguments of one call, checked against the member's declared list: too many
// raise 450; a write without its value raises 449. Index and method arguments are
// read by position; a left-off or Missing() optional one takes its declared default.
class Args {
public:
    Args(const typelib::Member& member, const std::vector<platform::Variant>& given);

    const typelib::Member& member() const { return m_member; }
    // Declared argument i as passed, or its default; 449 for a required one missing.
    platform::Variant arg(std::size_t i) const;
    // Declared argument i as passed, or none when left off (an optional without a
    // declared default).
    std::optional<platform::Variant> optionalArg(std::size_t i) const;
    // The value of a write.
    const platform::Variant& value() const { return m_given.back(); }

private:
    const typelib::Member& m_member;
    const std::vector<platform::Variant>& m_given;
    std::size_t m_argCount = 0; // given arguments other than a write's value
};

// The default interface served for an object: the control's or its setting class's;
// null for any other object.
const typelib::Interface* interfaceOf(const QObject& object);

// The accessor a call reaches: 438, 383 as the header of Dispatch.h describes.
const typelib::Member& resolve(const typelib::Interface& iface, std::int32_t dispId, InvokeKind kind);

// Every disagreement between the table and the bindings, as key texts with a reason:
// a row of a default interface with no binding, or a binding with no row. Empty when
// every member can be reached.
std::vector<std::string> bindingProblems();

} // namespace Orvane4_4::invoke
