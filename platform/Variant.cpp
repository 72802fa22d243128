#include "platform/Variant.h"

#include "platform/Clock.h"
#include "platform/Convert.h"
#include "platform/RuntimeError.h"
#include "platform/Str.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace platform {

// Two words: hosts hand sample blocks as large arrays of these.
static_assert(sizeof(Variant) == 16);

// Only the member matching the owner's type tag is used. The count starts at 1 for the Variant
// that creates the payload, so the constructors store it without a retain.
struct Variant::Payload {
    std::atomic<int> refs{1};
    QString str;
    std::shared_ptr<QObject> obj;
    std::shared_ptr<VariantArray> arr;
};

// Relaxed order is enough: the caller already holds a reference, so the count cannot reach zero
// meanwhile.
void Variant::retain(Payload* p) noexcept { p->refs.fetch_add(1, std::memory_order_relaxed); }

void Variant::release(Payload* p) noexcept
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last owner. The
    // acquire-release order makes other threads' earlier uses of the payload complete before the
    // delete.
    if (p->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete p;
}

Variant::Payload* Variant::makePayload() { return new Payload; }

Variant::Variant(bool b) : Variant() { m_type = VarType::Boolean; m_int = b ? -1 : 0; }
Variant::Variant(std::int16_t v) : Variant() { m_type = VarType::Integer; m_int = v; }
Variant::Variant(std::int32_t v) : Variant() { m_type = VarType::Long; m_int = v; }
Variant::Variant(float v) : Variant() { m_type = VarType::Single; m_u.num = v; }
Variant::Variant(double v) : Variant() { m_type = VarType::Double; m_u.num = v; }

// The payload is made first and the type set last, so a failed allocation leaves
// nothing to release.
Variant::Variant(const QString& s) : Variant()
{
    // Variant() has already finished here, so an exception runs the destructor, which must still
    // find the tag Empty.
    Payload* p = makePayload();
    p->str = s;
    m_u.payload = p;
    m_type = VarType::String;
}

Variant::Variant(const char* s) : Variant(QString::fromUtf8(s)) {}

Variant::Variant(std::shared_ptr<QObject> o) : Variant()
{
    // A null pointer gets a payload too, so the value stays an Object and toObject returns null
    // instead of raising.
    Payload* p = makePayload();
    p->obj = std::move(o);
    m_u.payload = p;
    m_type = VarType::Object;
}

Variant::Variant(std::shared_ptr<VariantArray> a) : Variant()
{
    Payload* p = makePayload();
    p->arr = std::move(a);
    m_u.payload = p;
    m_type = VarType::Array;
}

// Copies the cells into a new array, so later changes to the source's cells do not show here; the
// shared_ptr constructor shares the array instead.
Variant::Variant(const VariantArray& a) : Variant(std::make_shared<VariantArray>(a)) {}

Variant Variant::null()
{
    Variant v;
    v.m_type = VarType::Null;
    return v;
}

Variant Variant::date(double oleDate)
{
    Variant v;
    v.m_type = VarType::Date;
    v.m_u.num = oleDate;
    return v;
}

Variant Variant::error(std::int32_t code)
{
    Variant v;
    v.m_type = VarType::Error;
    v.m_int = code;
    return v;
}

Variant Variant::boolean16(std::int16_t raw)
{
    Variant v;
    v.m_type = VarType::Boolean;
    // Kept as given: a raw 1 converts to the number 1, while a Boolean made from true converts to
    // -1.
    v.m_int = raw;
    return v;
}

bool Variant::isNumeric() const
{
    switch (m_type) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
        return true;
    case VarType::String:
        return parseNumber(payload().str).has_value();
    default:
        return false;
    }
}

double Variant::toDouble() const
{
    switch (m_type) {
    case VarType::Empty: return 0.0;
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long: return double(m_int);
    case VarType::Single:
    case VarType::Double:
    case VarType::Date: return m_u.num;
    case VarType::String: {
        auto v = parseNumber(payload().str);
        if (!v)
            throw RuntimeError(err::TypeMismatch);
        return *v;
    }
    case VarType::Null: throw RuntimeError(err::InvalidUseOfNull);
    default: throw RuntimeError(err::TypeMismatch);
    }
}

std::int16_t Variant::toInt16() const
{
    // Both types were stored from 16 bits, so the cast loses nothing. A Long takes the path below,
    // where its range is checked.
    if (m_type == VarType::Boolean || m_type == VarType::Integer)
        return std::int16_t(m_int);
    return CInt16(toDouble());
}

std::int32_t Variant::toInt32() const
{
    if (m_type == VarType::Boolean || m_type == VarType::Integer || m_type == VarType::Long)
        return m_int;
    return CInt32(toDouble());
}

bool Variant::toBool() const
{
    // The two words are matched before any number parsing, ignoring case and outer spaces. Other
    // text counts by its number, so "0" is False and "2" is True, and text that does not parse
    // raises a type mismatch.
    if (m_type == VarType::String) {
        const QString t = payload().str.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return toDouble() != 0.0;
}

std::int16_t Variant::toBool16() const
{
    // A Boolean keeps its stored 16-bit value; any other value becomes True (-1)
    // when non-zero, whatever its size (100000 is True, not an overflow).
    if (m_type == VarType::Boolean)
        return std::int16_t(m_int);
    return toBool() ? -1 : 0;
}

QString Variant::toString() const
{
    switch (m_type) {
    case VarType::Empty: return QString();
    case VarType::Boolean: return m_int ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Integer:
    case VarType::Long: return QString::number(m_int);
    // The float was widened exactly when stored, so narrowing gives back the same value.
    case VarType::Single: return singleToText(float(m_u.num));
    case VarType::Double: return doubleToText(m_u.num);
    case VarType::Date: return dateTimeText(m_u.num);
    case VarType::String: return payload().str;
    case VarType::Error: return QStringLiteral("Error ") + QString::number(m_int);
    case VarType::Null: throw RuntimeError(err::InvalidUseOfNull);
    default: throw RuntimeError(err::TypeMismatch);
    }
}

std::shared_ptr<QObject> Variant::toObject() const
{
    if (m_type != VarType::Object)
        throw RuntimeError(err::ObjectRequired);
    return payload().obj;
}

std::shared_ptr<VariantArray> Variant::toArray() const
{
    if (m_type != VarType::Array)
        throw RuntimeError(err::TypeMismatch);
    // The array itself is shared: a write through the returned pointer shows in every copy of this
    // Variant.
    return payload().arr;
}

// ---- VariantArray ----

namespace {
// Elements between two bounds; an upper bound below the lower one gives an empty
// dimension, a span that no int can count is refused as out of memory.
int spanOf(int lower, int upper)
{
    // Widened before subtracting, since the full int range spans 4294967296 elements. Bounds 1 to
    // 0 give 0.
    const long long c = (long long)upper - lower + 1;
    if (c > std::numeric_limits<int>::max())
        throw RuntimeError(err::OutOfMemory);
    return c > 0 ? int(c) : 0;
}
} // namespace

VariantArray::VariantArray(int lower, int upper) : m_dims(1)
{
    m_lb[0] = lower;
    m_ub[0] = upper;
    m_data.resize(std::size_t(spanOf(lower, upper)));
}

VariantArray::VariantArray(int lower1, int upper1, int lower2, int upper2) : m_dims(2)
{
    m_lb[0] = lower1;
    m_ub[0] = upper1;
    m_lb[1] = lower2;
    m_ub[1] = upper2;
    m_data.resize(std::size_t(spanOf(lower1, upper1)) * std::size_t(spanOf(lower2, upper2)));
}

int VariantArray::lbound(int dim) const
{
    if (dim < 1 || dim > m_dims)
        throw RuntimeError(err::SubscriptOutOfRange);
    return m_lb[dim - 1];
}

int VariantArray::ubound(int dim) const
{
    if (dim < 1 || dim > m_dims)
        throw RuntimeError(err::SubscriptOutOfRange);
    return m_ub[dim - 1];
}

int VariantArray::count(int dim) const
{
    // Unlike the bound queries, a missing dimension answers 0 instead of raising.
    if (dim < 1 || dim > m_dims)
        return 0;
    const long long c = (long long)m_ub[dim - 1] - m_lb[dim - 1] + 1;
    return c > 0 ? int(c) : 0;
}

std::size_t VariantArray::index1(int i) const
{
    // An empty dimension has its upper bound below its lower, so every index fails here. The
    // subtraction below cannot overflow, because the constructor refused spans beyond int.
    if (m_dims != 1 || i < m_lb[0] || i > m_ub[0])
        throw RuntimeError(err::SubscriptOutOfRange);
    return std::size_t(i - m_lb[0]);
}

std::size_t VariantArray::index2(int i, int j) const
{
    if (m_dims != 2 || i < m_lb[0] || i > m_ub[0] || j < m_lb[1] || j > m_ub[1])
        throw RuntimeError(err::SubscriptOutOfRange);
    // Row by row: with bounds 1 to 2 and 0 to 2, element (2, 1) is at 1 * 3 + 1 = 4.
    return std::size_t(i - m_lb[0]) * std::size_t(count(2)) + std::size_t(j - m_lb[1]);
}

const Variant& VariantArray::at(int i) const { return m_data[index1(i)]; }
Variant& VariantArray::at(int i) { return m_data[index1(i)]; }
const Variant& VariantArray::at(int i, int j) const { return m_data[index2(i, j)]; }
Variant& VariantArray::at(int i, int j) { return m_data[index2(i, j)]; }

void VariantArray::resize1(int lower, int upper)
{
    // Built aside first, so a refused size leaves this array as it was. The result has one
    // dimension whatever the array had before; only a one-dimensional one hands over its values.
    VariantArray fresh(lower, upper);
    if (m_dims == 1) {
        // Walks the overlap of old and new bounds: going from 0..4 to 2..6 keeps 2, 3 and 4, and
        // leaves 5 and 6 Empty.
        for (int i = std::max(lower, m_lb[0]); i <= std::min(upper, m_ub[0]); ++i)
            fresh.at(i) = at(i);
    }
    *this = std::move(fresh);
}

} // namespace platform
