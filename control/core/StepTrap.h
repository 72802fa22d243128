#pragma once
// The trap a procedure of the chart runs its steps in: a step's failure is reported
// under the procedure's name and the procedure goes on with its next step. The
// drawing passes, the trend appends, the mouse, pan, scroll-bar and mode procedures
// and the count setters make theirs here.

#include "core/ChartState.h"
#include "core/ErrorLog.h"
#include "platform/RuntimeError.h"

#include <QString>

#include <utility>

namespace Orvane4_4 {

// What a trapped step does with an overflow failure (error 6).
enum class Overflow {
    Reported, // reported like any other failure
    Ignored,  // passed over without a report: the step's work is left undone
};

// One procedure's trap, made once where its steps are written so that each step
// reads trap(s, step). A failing step is reported under the procedure's name with the
// current StepText, in one message box until ErrorMsgShown is cleared, unless it is
// an overflow the trap ignores. Returns whether the step finished.
class StepTrap {
public:
    StepTrap(QString procedure, Overflow overflow) : m_procedure(std::move(procedure)), m_overflow(overflow) {}

    template <class Step>
    bool operator()(ChartState& s, Step&& step) const
    {
        return run(s, std::forward<Step>(step), [] {});
    }

    // A step whose StepText is built (by text()) only when it fails: for steps run
    // too often to pay for a text each, whose texts are seen in error reports alone.
    template <class Text, class Step>
    bool withText(ChartState& s, Text&& text, Step&& step) const
    {
        return run(s, std::forward<Step>(step), [&] { s.log.StepText = text(); });
    }

private:
    template <class Step, class BeforeReport>
    bool run(ChartState& s, Step&& step, BeforeReport&& beforeReport) const
    {
        return platform::tryStep(std::forward<Step>(step), [&](const platform::RuntimeError& e) {
            if (m_overflow == Overflow::Ignored && e.number() == platform::err::Overflow)
                return;
            beforeReport();
            ReportStepFailure(s.log, m_procedure, s.log.ErrorMsgShown, e);
        });
    }

    QString m_procedure;
    Overflow m_overflow;
};

// A procedure's trap bound to its chart, for procedures that hand their steps to
// helpers: step(f) is trap(s, f).
class Steps {
public:
    Steps(ChartState& s, QString procedure, Overflow overflow = Overflow::Reported)
        : m_s(s), m_trap(std::move(procedure), overflow)
    {
    }

    template <class Step>
    bool operator()(Step&& step) const
    {
        return m_trap(m_s, std::forward<Step>(step));
    }

private:
    ChartState& m_s;
    StepTrap m_trap;
};

} // namespace Orvane4_4
