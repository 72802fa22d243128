#pragma once
// A tagged value as hosts and late-bound callers exchange them with the control,
// and arrays of such values with arbitrary lower bounds.

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class VariantArray;

enum class VarType { Empty, Null, Boolean, Integer, Long, Single, Double, Date, String, Error, Object, Array };

class Variant {
public:
    Variant() = default;                 // Empty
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

    // The raw stored values, without conversion.
    double rawDouble() const { return m_num; }
    std::int32_t rawInt() const { return m_int; }

private:
    VarType m_type = VarType::Empty;
    double m_num = 0;
    std::int32_t m_int = 0;
    QString m_str;
    std::shared_ptr<QObject> m_obj;
    std::shared_ptr<VariantArray> m_arr;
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

    // Bulk read access to every element in order: a 2-D array row by row, each row
    // holding count(2) elements. Null when the array holds no element.
    const Variant* data() const { return m_data.empty() ? nullptr : m_data.data(); }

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
