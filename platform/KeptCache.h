#pragma once
// The one way drawing keeps what it made between drawings (text stamps, ellipse
// stamps, face measures, text widths): values in a hash bounded in count and in
// bytes. A value is handed out as a copy, never as a reference into the hash, which
// moves its values as it grows.
//
// What is kept was made from the fonts installed, the application's palette and
// font, and the screens as they stood. One listener on the application counts the
// changes of those (kept::epoch); everything kept belongs to the count it was made
// at and is dropped at its next use after the count moved, whichever thread keeps it.
//
// A QFont held across a change of the font database is not such a value: Qt finds
// the face again only for the fonts its own cache holds at the change, so a font that
// found its face before an earlier change keeps a face removed since, and measures in
// it while a painter draws with the substitute. So what holds a font makes it again
// when the epoch moves (a surface's fonts, PictureBox::currentFont), and the caches
// keyed on a font are filled from such fonts. A face substitution
// (QFont::insertSubstitution) is announced to nobody and does not move the epoch:
// makeFont asks for the substitutes in force as further families
// (substitutedFamilies, platform/draw/Fonts.h), so a font made after a substitution
// is another key, for Qt's font cache and for every cache keyed on the font, and a
// surface makes its font again when they change.

#include <QHash>

class QObject;

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace kept {

// Rises whenever the font database, the application's palette or font, the screens
// or a screen's dots per inch change, and with forgetAll.
std::uint64_t epoch();
// Drops everything kept, in every thread, at its next use (the listener calls it; a
// test or a host that changes what drawing reads without Qt saying so may too).
void forgetAll();
// Starts the listener on the application object, once; does nothing before the
// application exists or outside its thread. Every keeper calls it when it keeps
// something new.
void listen();
// Calls `react` in the application's thread whenever the font database changes (an
// application font added or removed), after the epoch moved, while `context` lives:
// for what is measured once and kept outside the kept caches, such as a label's size
// fitted to its text. Does nothing before the application exists.
void onFontsChanged(QObject* context, std::function<void()> react);

// A span of drawing in which nothing drawing reads of the screens, of a surface's
// place among them and of the fonts' face substitutions changes: a span that makes no
// substitution and runs no event loop (a scale generation, which measures its labels
// hundreds of times). Within it what was read once of those is kept for the span:
// the substitutes of a font's name, a surface's device ratio, the primary screen's
// resolution. The outermost span's end, and a message box shown within one (it runs
// an event loop), end what was kept; anything read after them is read anew.
class Steady {
public:
    Steady();
    ~Steady();
    Steady(const Steady&) = delete;
    Steady& operator=(const Steady&) = delete;
};
// The steady span in force in this thread, a number no other span of the thread had;
// 0 outside any.
std::uint64_t steadySpan();
// Ends what the span in force kept (a message box calls it before it shows).
void interruptSteady();

// Values read once in the steady span in force, by key: a handful (a chart's fonts,
// its surfaces), dropped when another span asks. Outside a span every ask reads.
template <class Key, class Value>
class SteadyReads {
public:
    template <class Read>
    Value get(const Key& key, Read&& read)
    {
        const std::uint64_t span = steadySpan();
        if (span == 0)
            return read();
        if (span != m_span) {
            m_reads.clear();
            m_span = span;
        }
        for (const auto& [k, v] : m_reads)
            if (k == key)
                return v;
        m_reads.emplace_back(key, read());
        return m_reads.back().second;
    }

private:
    std::uint64_t m_span = 0;
    std::vector<std::pair<Key, Value>> m_reads;
};

} // namespace kept

template <class Key, class Value>
class KeptCache {
public:
    KeptCache(qsizetype maxCount, qsizetype maxBytes) : m_maxCount(maxCount), m_maxBytes(maxBytes) {}

    // The value kept for `key`, if any.
    std::optional<Value> find(const Key& key)
    {
        dropIfStale();
        const auto it = m_kept.constFind(key);
        if (it == m_kept.cend())
            return std::nullopt;
        return it->value;
    }

    // Keeps `value` for `key`; `bytes` is the memory keeping it holds. A value larger
    // than the whole bound is not kept. One that would pass a bound first drops all
    // that is kept: what comes back at every redraw is made again at once.
    void insert(Key key, Value value, qsizetype bytes)
    {
        kept::listen();
        dropIfStale();
        if (bytes > m_maxBytes)
            return;
        if (const auto it = m_kept.find(key); it != m_kept.end()) {
            m_bytes -= it->bytes;
            m_kept.erase(it);
        }
        if (m_kept.size() >= m_maxCount || m_bytes + bytes > m_maxBytes)
            clear();
        m_bytes += bytes;
        m_kept.insert(std::move(key), Entry{std::move(value), bytes});
    }

    void clear()
    {
        m_kept.clear();
        m_bytes = 0;
    }

    // What is kept now (nothing after the epoch moved).
    qsizetype size()
    {
        dropIfStale();
        return m_kept.size();
    }
    qsizetype bytes()
    {
        dropIfStale();
        return m_bytes;
    }

private:
    void dropIfStale()
    {
        if (const std::uint64_t now = kept::epoch(); now != m_epoch) {
            clear();
            m_epoch = now;
        }
    }

    struct Entry {
        Value value;
        qsizetype bytes = 0;
    };
    QHash<Key, Entry> m_kept;
    qsizetype m_bytes = 0;
    std::uint64_t m_epoch = kept::epoch();
    qsizetype m_maxCount;
    qsizetype m_maxBytes;
};

} // namespace platform
