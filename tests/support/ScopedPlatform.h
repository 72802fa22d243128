#pragma once
// Helpers for tests of the platform layer: scoped replacements of process-wide
// settings (each restores what it replaced when it goes out of scope, so a failing
// test leaves nothing behind for the next one) and the number of a raised failure.

#include "support/PrintQString.h"
#include "platform/Clock.h"
#include "platform/RuntimeError.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <ostream>


namespace testsupport {

// Makes `locale` the default locale (number and date texts) while alive.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) : m_saved(QLocale()) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_saved); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale m_saved;
};

// Stops the clock at `at` while alive; set() moves it.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& at) : m_at(at)
    {
        platform::setClock([this] { return m_at; });
    }
    ~FixedClock() { platform::setClock({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void set(const QDateTime& at) { m_at = at; }

private:
    QDateTime m_at;
};

// The number of the RuntimeError that f raises, 0 when it raises none.
template <class F>
int errorNumber(F&& f)
{
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace testsupport
