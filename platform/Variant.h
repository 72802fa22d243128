#pragma once
// A tagged value as hosts and late-bound callers exchange them with the control,
// and arrays of such values with arbitrary lower bounds.

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class VariantArray;

enum class VarType { Empty, Null, Boolean, Integer, Long, Single, Double, Date, String, Error, Object, Array };

class Variant {
public:
    Variant() noexcept : m_type(VarType::Empty), m_int(0), m_u{0.0} {} // Empty
    Variant(bool b);                     // Boolean, True stored as -1
    Variant(std::int16_t v);             // Integer
    Variant(std::int32_t v);             // Long
    Variant(float v);                    // Single
    Variant(double v);                   // Double
    Variant(const QString& s);           // String
    Variant(const char* s);              // String
    Variant(std::shared_ptr<QObject> o); // Object (may be Nothing)
    Variant(std::shared_ptr<VariantArray> a);
    Variant(const VariantArray& a);

    Variant(const Variant& o) noexcept : m_type(o.m_type), m_int(o.m_int), m_u(o.m_u)
    {
        if (hasPayload())
            retain(m_u.payload);
    }
    Variant(Variant&& o) noexcept : m_type(o.m_type), m_int(o.m_int), m_u(o.m_u)
    {
        if (hasPayload())
            o.m_type = VarType::Empty;
    }
    // Through a temporary, so the old value is let go only after the new one is
    // taken: the source may live inside the array this Variant holds.
    Variant& operator=(const Variant& o) noexcept
    {
        Variant t(o);
        swap(t);
        return *this;
    }
    Variant& operator=(Variant&& o) noexcept
    {
        Variant t(std::move(o));
        swap(t);
        return *this;
    }
    ~Variant()
    {
        if (hasPayload())
            release(m_u.payload);
    }

    static Variant null();
    static Variant date(double oleDate);
    static Variant error(std::int32_t code);
    static Variant boolean16(std::int16_t raw); // a Boolean with its 16-bit value as given

    VarType type() const { return m_type; }
    bool isEmpty() const { return m_type == VarType::Empty; }
    bool isNull() const { return m_type == VarType::Null; }
    bool isArray() const { return m_type == VarType::Array; }
    bool isObject() const { return m_type == VarType::Object; }

    // Numbers, Booleans, Empty and numeric text in the locale are numeric; a Date,
    // Null, an Error, an object or an array is not.
    bool isNumeric() const;

    // Conversions; each raises 13 (type mismatch) for a value it cannot take,
    // 94 for Null, and the whole-number ones 6 outside their range.
    double toDouble() const;
    std::int16_t toInt16() const;
    std::int32_t toInt32() const;
    bool toBool() const;
    std::int16_t toBool16() const; // the 16-bit Boolean: True is -1
    QString toString() const;
    std::shared_ptr<QObject> toObject() const;
    std::shared_ptr<VariantArray> toArray() const;

    // The raw stored values, without conversion: the floating-point value of a
    // Single, Double or Date and the whole number of a Boolean, Integer, Long or
    // Error; 0 for every other type.
    double rawDouble() const { return holdsNumber() ? m_u.num : 0.0; }
    std::int32_t rawInt() const { return m_int; }

    // Bulk reading of arrays of Doubles: copies the values of up to n cells, each
    // `stride` cells after the one before, into `out` while they hold Doubles, and
    // answers how many it copied (the index of the first other cell, or n).
    static std::size_t copyDoubles(const Variant* cells, std::size_t stride, std::size_t n, double* out) noexcept
    {
        for (std::size_t k = 0; k < n; ++k, cells += stride) {
            if (cells->m_type != VarType::Double)
                return k;
            out[k] = cells->m_u.num;
        }
        return n;
    }

private:
    void swap(Variant& o) noexcept
    {
        std::swap(m_type, o.m_type);
        std::swap(m_int, o.m_int);
        std::swap(m_u, o.m_u);
    }

    // A string, object or array lives in one shared, never-changed payload, so a
    // Variant stays two words wide and copying one costs a count increment.
    struct Payload;
    static void retain(Payload* p) noexcept;
    static void release(Payload* p) noexcept;
    static Payload* makePayload();

    bool hasPayload() const { return m_type == VarType::String || m_type == VarType::Object || m_type == VarType::Array; }
    bool holdsNumber() const { return m_type == VarType::Single || m_type == VarType::Double || m_type == VarType::Date; }
    const Payload& payload() const { return *m_u.payload; }

    VarType m_type;
    std::int32_t m_int; // Boolean, Integer, Long, Error; 0 otherwise
    union Slot {
        double num;       // Single, Double, Date
        Payload* payload; // String, Object, Array
    } m_u;
};

// A 1-D or 2-D array of Variants with its own lower and upper bound per dimension,
// read and written by absolute index. An index outside the bounds raises 9.
class VariantArray {
public:
    VariantArray() = default;
    VariantArray(int lower, int upper);                         // 1-D
    VariantArray(int lower1, int upper1, int lower2, int upper2); // 2-D

    int dims() const { return m_dims; }
    int lbound(int dim = 1) const;
    int ubound(int dim = 1) const;
    // Number of elements in a dimension (0 for an empty dimension).
    int count(int dim = 1) const;

    const Variant& at(int i) const;
    Variant& at(int i);
    const Variant& at(int i, int j) const;
    Variant& at(int i, int j);

    // Bulk access to every element in order: a 2-D array row by row, each row
    // holding count(2) elements. Null when the array holds no element.
    const Variant* data() const { return m_data.empty() ? nullptr : m_data.data(); }
    Variant* data() { return m_data.empty() ? nullptr : m_data.data(); }

    // Resizes keeping values whose indexes still exist (like ReDim Preserve on both bounds).
    void resize1(int lower, int upper);

private:
    std::size_t index1(int i) const;
    std::size_t index2(int i, int j) const;

    int m_dims = 0;
    int m_lb[2] = {0, 0};
    int m_ub[2] = {-1, -1};
    std::vector<Variant> m_data;
};

} // namespace platform
