#pragma once
// Late-bound access to the control and its setting objects: a member is reached by
// its dispatch identifier (or, for a setting object, by the slot of its dual
// interface) with its arguments as Variants. Scripts and hosts that bind by
// identifier use this; C++ hosts call the members directly.
//
// Arguments
// - Arguments come in declared order. A property's index arguments come first; the
//   value of a write is always the last argument.
// - Each argument is converted by its declared type: 16-bit and 32-bit whole numbers
//   and enumerations round halves to even and raise 6 (overflow) outside their range,
//   singles raise 6 beyond the single range, Booleans take any non-zero number or the
//   texts "True"/"False", texts take any value that has a text form. A value that
//   cannot be converted raises 13 (type mismatch), Null raises 94.
// - An object argument must be an Object Variant (otherwise 424, object required)
//   holding an object of the declared class or Nothing; an object of another class
//   raises 13.
// - An optional argument may be left off at the end, or passed as Missing() in the
//   middle; it then takes its declared default (the delimiter a tab, the visible-only
//   switch False, bFormatted True, appendOpt aoAppendToEnd).
//
// Results
// - A read answers a Variant of the member's declared type: 16-bit as Integer,
//   32-bit and enumerations as Long, single as Single, double as Double, Boolean as
//   Boolean, text as String, a setting object as an Object holding the object itself
//   (shared, not copied; Nothing where there is none), `Image` as an Object holding
//   a Picture, variant-valued data as it comes (an array, or Empty). A method or a
//   write answers Empty.
//
// Call kinds
// - Method and Get are interchangeable where the member has only the other form, as
//   a caller reading `x = obj.Member` may use either. Let and Set are interchangeable
//   too: each write takes the one write accessor a property has.
//
// Errors (platform::RuntimeError)
// - 438 "Object doesn't support this property or method": an identifier or slot the
//   object's interface does not have, a write to a method, or an object that is not
//   the control or one of its setting classes.
// - 383 "Set not supported (read-only property)": a write to a read-only property
//   (`hwnd`, `hdc`, `Image`).
// - 449 "Argument not optional": a required argument (or a write's value) is missing.
// - 450 "Wrong number of arguments or invalid property assignment": more arguments
//   than the member declares.
// - Any failure of the member itself reaches the caller unchanged.

#include "platform/Variant.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Orvane4_4 {

class Orvane4Ctl;

enum class InvokeKind { Method, Get, Let, Set };

// The value a caller passes for an optional argument it leaves out in the middle of
// the list: an Error Variant with the platform's "parameter not found" code.
platform::Variant Missing();
bool isMissing(const platform::Variant& v);

// A member of the control by dispatch identifier (`ShowAboutBox` is -552).
platform::Variant Invoke(Orvane4Ctl& ctl, std::int32_t dispId, InvokeKind kind,
                         const std::vector<platform::Variant>& args = {});

// A member of the control or of a setting object (any of the 14 setting classes) by
// dispatch identifier.
platform::Variant Invoke(QObject& object, std::int32_t dispId, InvokeKind kind,
                         const std::vector<platform::Variant>& args = {});

// A member of a setting object by the slot of its dual interface (the first member
// takes slot 7); the slot decides whether a property is read or written.
platform::Variant InvokeSlot(QObject& settingObject, int slot, const std::vector<platform::Variant>& args = {});

// The dispatch identifier a name binds to on the object's interface (case is
// ignored); none for an unknown name or object.
std::optional<std::int32_t> DispIdOfName(const QObject& object, const QString& name);

// The picture answered by a late-bound read of `Image`.
class Picture : public QObject {
public:
    explicit Picture(QImage image);
    ~Picture() override;
    const QImage& image() const;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace Orvane4_4
