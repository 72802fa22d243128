/*
 * Keeps typed values under text keys, in a list that holds their order and an index from key to
 * list position; the two must change together. WriteProperty stores a value only when it differs
 * from its default, and ReadProperty returns it converted to the type of the default given. toText
 * writes a header line and then one line per entry with key, type and value separated by tabs,
 * which fromText reads back. Loading does not throw for bad content: problems are gathered with
 * their line numbers and the readable lines are kept.
 */
#include "platform/PropertyBag.h"

#include "platform/files/WholeFile.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace platform {
namespace {

constexpr QByteArrayView kHeader = "OrvanePropertyBag\t1";

struct TypeName {
    VarType type;
    QByteArrayView name;
};
// isStorable and toText both go by this table, but parseValue spells the names out itself; a new
// type also needs a branch there, a look at toText's switch and, if numeric, a place in isNumber
// and convert.
constexpr TypeName kTypeNames[] = {
    {VarType::Integer, "I2"}, {VarType::Long, "I4"},    {VarType::Single, "R4"},
    {VarType::Double, "R8"},  {VarType::Boolean, "BOOL"}, {VarType::String, "BSTR"},
};

bool isStorable(VarType t)
{
    for (const TypeName& n : kTypeNames)
        if (n.type == t)
            return true;
    return false;
}

bool isNumber(VarType t)
{
    return t == VarType::Integer || t == VarType::Long || t == VarType::Single || t == VarType::Double || t == VarType::Boolean;
}

} // namespace

bool PropertyBag::sameValue(const Variant& a, const Variant& b)
{
    // Numbers compare by value across types, so Integer 5 equals Double 5.0. NaN equals nothing,
    // itself included, so it is stored even when the default is NaN too.
    if (isNumber(a.type()) && isNumber(b.type()))
        return a.toDouble() == b.toDouble();
    if (a.type() == VarType::String && b.type() == VarType::String)
        return a.toString() == b.toString();
    return false;
}

namespace {

RuntimeError lineError(const char* what)
{
    return RuntimeError(err::InvalidPropertyValue, QString::fromLatin1(what));
}

bool needsEscape(char16_t c)
{
    return c == u'\\' || c == u'\t' || c == u'\r' || c == u'\n';
}

void escapeInto(QByteArray& out, const QString& text)
{
    // Keys and most texts are plain ASCII: their characters are their bytes.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80 && !needsEscape(c.unicode()); });
    if (plain) {
        const qsizetype at = out.size();
        out.resize(at + text.size());
        std::transform(text.cbegin(), text.cend(), out.data() + at, [](QChar c) { return char(c.unicode()); });
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // Working on bytes is enough: in UTF-8 the bytes of a multi-byte character are 0x80 or above
    // and cannot match an ASCII case.
    for (const char c : utf8) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
}

// Undoes escapeInto; nothing on a backslash not followed by one of \\ t r n.
std::optional<QString> unescape(QByteArrayView in)
{
    if (!in.contains('\\'))
        return QString::fromUtf8(in);
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == in.size())
            return std::nullopt;
        switch (in[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        default: return std::nullopt;
        }
    }
    return QString::fromUtf8(out);
}

template <class T>
void appendNumber(QByteArray& out, T v)
{
    // Without a format, to_chars writes the shortest text that reads back to the same value,
    // whatever the locale; for these types that stays well under 64 characters.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr - buf);
}

// The whole text as one number of type T (integers in decimal, reals in the
// general form), nothing before or after it.
template <class T>
bool parseWhole(QByteArrayView text, T& v)
{
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    // Both tests are needed: 12x parses as 12 but stops before the end, while an empty or
    // out-of-range text sets ec.
    return res.ec == std::errc() && res.ptr == end;
}

// One value of the given type from its text; nothing when the text does not hold one.
std::optional<Variant> parseValue(QByteArrayView type, QByteArrayView text, const char*& why)
{
    why = "Invalid number";
    if (type == "I2") {
        std::int16_t v;
        if (parseWhole(text, v))
            return Variant(v);
    } else if (type == "I4") {
        std::int32_t v;
        if (parseWhole(text, v))
            return Variant(v);
    } else if (type == "R4") {
        float v;
        if (parseWhole(text, v))
            return Variant(v);
    } else if (type == "R8") {
        double v;
        if (parseWhole(text, v))
            return Variant(v);
    } else if (type == "BOOL") {
        std::int16_t v;
        if (parseWhole(text, v))
            return Variant::boolean16(v);
    } else if (type == "BSTR") {
        if (const std::optional<QString> t = unescape(text))
            return Variant(*t);
        why = "Invalid escape";
    } else {
        why = "Unknown type";
    }
    return std::nullopt;
}

} // namespace

Variant PropertyBag::ReadProperty(const QString& key, const Variant& defaultValue) const
{
    const auto it = m_index.constFind(key);
    if (it == m_index.constEnd())
        return defaultValue;
    return convert(m_entries[std::size_t(*it)].value, defaultValue);
}

Variant PropertyBag::convert(const Variant& v, const Variant& defaultValue)
{
    // Only the default's type matters from here on, not its value: a text default accepts a stored
    // number, while a numeric one refuses stored text even if it consists of digits.
    const VarType want = defaultValue.type();
    if (want == VarType::String)
        return Variant(v.toString());
    // A default that is neither text nor number sets no target type, so the stored value goes back
    // as it is.
    if (!isNumber(want))
        return v;
    if (v.type() == VarType::String)
        throw RuntimeError(err::TypeMismatch);
    // from_chars accepts inf and nan, so a file can bring them in; they are refused for Double as
    // well.
    if (!std::isfinite(v.toDouble()))
        throw RuntimeError(err::InvalidPropertyValue);
    switch (want) {
    case VarType::Integer: return Variant(v.toInt16());
    case VarType::Long: return Variant(v.toInt32());
    case VarType::Boolean: return Variant::boolean16(v.toBool16() ? std::int16_t(-1) : std::int16_t(0));
    case VarType::Single: {
        const double d = v.toDouble();
        // Tested before the narrowing: 1e39, for example, does not fit a float, whose limit is
        // about 3.4e38.
        if (std::abs(d) > double(std::numeric_limits<float>::max()))
            throw RuntimeError(err::Overflow);
        return Variant(float(d));
    }
    default: return Variant(v.toDouble());
    }
}

void PropertyBag::WriteProperty(const QString& key, const Variant& value, const Variant& defaultValue)
{
    // Must come before put: toText has no name for other types and would write an empty type
    // field.
    if (!isStorable(value.type()))
        throw RuntimeError(err::TypeMismatch);
    if (!sameValue(value, defaultValue)) {
        put(key, value);
        return;
    }
    // A default leaves no key: one stored before is taken out.
    const auto it = m_index.constFind(key);
    if (it == m_index.constEnd())
        return;
    // Removal shifts the later entries down by one: with keys a, b, c, taking out a leaves b at 0
    // and c at 1, so the index is rebuilt to match.
    m_entries.erase(m_entries.begin() + *it);
    m_index.clear();
    for (int i = 0; i < int(m_entries.size()); ++i)
        m_index.insert(m_entries[std::size_t(i)].key, i);
}

void PropertyBag::put(const QString& key, const Variant& value)
{
    // A key already present keeps its place and its line number; only the value changes.
    const auto it = m_index.constFind(key);
    if (it != m_index.constEnd()) {
        m_entries[std::size_t(*it)].value = value;
        return;
    }
    m_index.insert(key, int(m_entries.size()));
    m_entries.push_back({key, value});
}

Variant PropertyBag::value(const QString& key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.constEnd() ? Variant() : m_entries[std::size_t(*it)].value;
}

int PropertyBag::line(const QString& key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.constEnd() ? 0 : m_entries[std::size_t(*it)].line;
}

QStringList PropertyBag::keys() const
{
    QStringList out;
    out.reserve(int(m_entries.size()));
    for (const Entry& e : m_entries)
        out += e.key;
    return out;
}

void PropertyBag::clear()
{
    m_entries.clear();
    m_index.clear();
    m_problems.clear();
}

QByteArray PropertyBag::toText() const
{
    QByteArray out;
    out.reserve(qsizetype(m_entries.size()) * 32 + 32);
    out += kHeader;
    out += '\n';
    for (const Entry& e : m_entries) {
        escapeInto(out, e.key);
        out += '\t';
        const Variant& v = e.value;
        for (const TypeName& n : kTypeNames)
            if (n.type == v.type())
                out += n.name;
        out += '\t';
        switch (v.type()) {
        case VarType::Integer:
        case VarType::Long: appendNumber(out, v.rawInt()); break;
        case VarType::Boolean: out += v.rawInt() ? "-1" : "0"; break;
        // Narrowed first so that the shortest float text is written: 0.1, not the
        // 0.10000000149011612 of the same value as a double.
        case VarType::Single: appendNumber(out, float(v.rawDouble())); break;
        case VarType::Double: appendNumber(out, v.rawDouble()); break;
        default: escapeInto(out, v.toString()); break;
        }
        out += '\n';
    }
    return out;
}

PropertyBag PropertyBag::fromText(const QByteArray& text)
{
    PropertyBag bag;
    if (text.size() > kMaxTextBytes) {
        bag.m_problems.push_back({0, lineError("Property bag text larger than 64 MiB")});
        return bag;
    }
    auto problem = [&](int line, const char* what) { bag.m_problems.push_back({line, lineError(what)}); };

    const qsizetype lines = text.count('\n') + 1;
    bag.m_entries.reserve(std::size_t(lines));
    bag.m_index.reserve(lines);
    qsizetype pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf('\n', pos);
        if (end < 0)
            end = text.size();
        QByteArrayView line(text.constData() + pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Text with CR LF line ends reads the same; a CR within a value is written escaped and so
        // survives.
        if (line.endsWith('\r'))
            line.chop(1);
        if (lineNo == 1) {
            if (line != kHeader)
                problem(1, "Not a property bag header");
            continue;
        }
        if (line.isEmpty())
            continue;
        // Without this test the conversion would silently put replacement characters in place of
        // bad bytes.
        if (!line.isValidUtf8()) {
            problem(lineNo, "Line is not UTF-8 text");
            continue;
        }
        // Fields are split before escapes are undone, so an escaped tab in a key does not end it.
        // The value is everything after the second tab, further tabs included.
        const qsizetype t1 = line.indexOf('\t');
        const qsizetype t2 = t1 < 0 ? -1 : line.indexOf('\t', t1 + 1);
        if (t2 < 0) {
            problem(lineNo, "Line has fewer than three fields");
            continue;
        }
        const std::optional<QString> k = unescape(line.first(t1));
        if (!k) {
            problem(lineNo, "Invalid escape");
            continue;
        }
        const char* why = nullptr;
        const std::optional<Variant> v = parseValue(line.sliced(t1 + 1, t2 - t1 - 1), line.sliced(t2 + 1), why);
        if (!v) {
            problem(lineNo, why);
            continue;
        }
        // One look-up: a new key takes the next entry, a key seen before is a duplicate.
        const qsizetype known = bag.m_index.size();
        int& slot = bag.m_index[*k];
        // The look-up inserts a missing key, so an unchanged size means the key was known; the
        // first value stays and slot must not be written.
        if (bag.m_index.size() == known) {
            problem(lineNo, "Duplicate key");
            continue;
        }
        slot = int(bag.m_entries.size());
        bag.m_entries.push_back({*k, *v, lineNo});
    }
    // Empty text has no lines, so the loop never reached the header check.
    if (lineNo == 0)
        problem(1, "Not a property bag header");
    return bag;
}

void PropertyBag::saveFile(const QString& path) const
{
    const QByteArray text = toText();
    writeWholeFile(
        path, [&](QIODevice& f) { return f.write(text) == text.size(); }, Durability::Synced);
}

PropertyBag PropertyBag::loadFile(const QString& path)
{
    QFile f(path);
    const QFileInfo fi(path);
    int failure = 0;
    if (!fi.exists())
        failure = err::FileNotFound;
    else if (fi.isDir())
        failure = err::PathFileAccessError;
    else if (fi.size() > kMaxTextBytes)
        failure = err::InvalidPropertyValue;
    else if (!f.open(QIODevice::ReadOnly))
        failure = err::PermissionDenied;
    if (failure) {
        PropertyBag bag;
        bag.m_problems.push_back({0, failure == err::InvalidPropertyValue ? lineError("Property bag text larger than 64 MiB")
                                                                          : RuntimeError(failure)});
        return bag;
    }
    // One byte beyond the limit is asked for, so that a file that grew after the size check is
    // still refused by fromText.
    return fromText(f.read(kMaxTextBytes + 1));
}

} // namespace platform
