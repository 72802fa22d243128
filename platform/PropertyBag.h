#pragma once
// A container's property bag: typed values by key, kept in the order they were
// first written, and a plain-text form in which a host saves and loads a form's
// bag (the design host reuses the same form).
//
// Text form (UTF-8, lines ended by LF; a CR before the LF is ignored):
//   OrvanePropertyBag<TAB>1
//   Key<TAB>Type<TAB>Value        one line per key, Type one of I2 I4 R4 R8 BOOL BSTR
// Numbers are written in the C locale as the shortest text that reads back to the
// same value; Booleans as -1 and 0; keys and texts with "\\", "\t", "\r" and "\n"
// escaped.

#include "platform/RuntimeError.h"
#include "platform/Variant.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// A problem met while reading the text form: the 1-based line (0 for the file or
// the text as a whole) and the failure, with its number and description.
struct BagProblem {
    int line = 0;
    RuntimeError error;
};

class PropertyBag {
public:
    // Largest text form that is read.
    static constexpr qsizetype kMaxTextBytes = qsizetype(64) * 1024 * 1024;

    // The stored value converted to the type of the default, or the default when the
    // key is absent. A text where a number belongs fails with 13, a number outside
    // the asked width with 6, a non-finite number with 380; a non-zero number read
    // as a Boolean is True.
    Variant ReadProperty(const QString& key, const Variant& defaultValue) const;
    // The conversion ReadProperty applies to a stored value.
    static Variant convert(const Variant& stored, const Variant& defaultValue);
    // Whether two values are the same as WriteProperty compares them with a default:
    // numbers by value whatever their width, texts exactly.
    static bool sameValue(const Variant& a, const Variant& b);
    // Stores the value unless it equals the default (numbers compare by value
    // across widths, Booleans as -1 and 0); a value equal to its default removes a
    // value stored before. Only 16- and 32-bit integers, singles, doubles, Booleans
    // and texts are stored; any other type fails with 13.
    void WriteProperty(const QString& key, const Variant& value, const Variant& defaultValue);

    bool contains(const QString& key) const { return m_index.contains(key); }
    // The stored value as it is, Empty when absent.
    Variant value(const QString& key) const;
    // Keys in the order they were first written.
    QStringList keys() const;
    // The 1-based line of the text form a key was read from; 0 for a key written
    // by WriteProperty or absent.
    int line(const QString& key) const;
    int count() const { return int(m_entries.size()); }
    void clear();

    // The text form.
    QByteArray toText() const;
    // Reads a text form. Unknown keys are kept (a reader ignores what it does not
    // ask for); bad lines (short, unknown type, bad escape, bad number, not UTF-8,
    // a duplicate key) are recorded as problems with their line and skipped; the
    // rest is read. A text over kMaxTextBytes is a problem and is not read.
    static PropertyBag fromText(const QByteArray& text);

    // Writes the text form to a file, replacing it only when the whole text is
    // written. Fails with the platform's error number.
    void saveFile(const QString& path) const;
    // Reads a file's text form; a file that cannot be read (missing, too large,
    // no access) gives an empty bag with one problem.
    static PropertyBag loadFile(const QString& path);

    // Problems met by fromText or loadFile, in line order.
    const std::vector<BagProblem>& problems() const { return m_problems; }

private:
    struct Entry {
        QString key;
        Variant value;
        int line = 0;
    };
    std::vector<Entry> m_entries;
    QHash<QString, int> m_index;
    std::vector<BagProblem> m_problems;

    void put(const QString& key, const Variant& value);
};

} // namespace platform
