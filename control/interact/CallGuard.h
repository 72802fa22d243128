#pragma once
// Refuses a nested call of a procedure that raises events while it works: a host
// handler of one of those events that calls the same procedure again is reported
// under the procedure's name and ignored, so no state is changed under the outer
// call's feet and the stack cannot grow without bound.

#include "state/ChartState.h"

namespace Orvane4_4 {

class CallGuard {
public:
    CallGuard(ChartState& s, bool& running, const QString& procedure) : m_running(running)
    {
        if (m_running) {
            LogErrorMessage(s.log, procedure, QStringLiteral("Nested call ignored: ") + procedure + QStringLiteral(" is already running."));
            m_refused = true;
            return;
        }
        m_running = true;
    }
    ~CallGuard()
    {
        if (!m_refused)
            m_running = false;
    }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

    bool refused() const { return m_refused; }

private:
    bool& m_running;
    bool m_refused = false;
};

} // namespace Orvane4_4
