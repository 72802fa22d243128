#pragma once
// The trap a procedure of the chart runs its steps in: a step's failure is reported
// under the procedure's name and the procedure goes on with its next step. A
// procedure makes one StepTrap, or one Steps bound to its chart, where its steps are
// written; the users are found by those names, not listed here.

#include "state/ChartState.h"
#include "state/ErrorLog.h"
#include "platform/RuntimeError.h"

#include <QString>

#include <utility>

namespace Orvane4_4 {

// What a trapped step does with an overflow failure (error 6).
enum class Overflow {
    Reported, // reported like any other failure
    Ignored,  // passed over without a report: the step's work is left undone
};

// Which flag keeps a procedure's failures to one message box.
enum class OneBox {
    UntilCleared, // ErrorMsgShown: one box for all such procedures until it is cleared
    PerRun,       // a flag of the run's own that starts clear: one box per run of the
                  // procedure, whatever ErrorMsgShown holds (creation, the property bag)
};

// One procedure's trap, made once where its steps are written so that each step
// reads trap(s, step). A failing step is reported under the procedure's name with the
// current StepText, in one message box until the shown flag (ErrorMsgShown, or the
// caller's own) is cleared, unless it is an overflow the trap ignores. Returns whether
// the step finished.
class StepTrap {
public:
    StepTrap(QString procedure, Overflow overflow) : m_procedure(std::move(procedure)), m_overflow(overflow) {}

    template <class Step>
    bool operator()(ChartState& s, Step&& step) const
    {
        return (*this)(s, s.log.ErrorMsgShown, std::forward<Step>(step));
    }

    // The same with a shown flag of the caller's own in place of ErrorMsgShown.
    template <class Step>
    bool operator()(ChartState& s, bool& shown, Step&& step) const
    {
        return run(s, shown, std::forward<Step>(step), [] {});
    }

    // Reports a failure found without a throw as a failing step is reported.
    void report(ChartState& s, bool& shown, const platform::RuntimeError& e) const
    {
        if (m_overflow == Overflow::Ignored && e.number() == platform::err::Overflow)
            return;
        ReportStepFailure(s.log, m_procedure, shown, e);
    }

    // A step whose StepText is built (by text()) only when it fails: for steps run
    // too often to pay for a text each, whose texts are seen in error reports alone.
    template <class Text, class Step>
    bool withText(ChartState& s, Text&& text, Step&& step) const
    {
        return run(s, s.log.ErrorMsgShown, std::forward<Step>(step), [&] { s.log.StepText = text(); });
    }

private:
    template <class Step, class BeforeReport>
    bool run(ChartState& s, bool& shown, Step&& step, BeforeReport&& beforeReport) const
    {
        return platform::tryStep(std::forward<Step>(step), [&](const platform::RuntimeError& e) {
            if (m_overflow == Overflow::Ignored && e.number() == platform::err::Overflow)
                return;
            beforeReport();
            ReportStepFailure(s.log, m_procedure, shown, e);
        });
    }

    QString m_procedure;
    Overflow m_overflow;
};

// A procedure's trap bound to one run of it on its chart, for procedures that hand
// their steps to helpers: step(f) is trap(s, f). With OneBox::PerRun the run keeps
// its own shown flag.
class Steps {
public:
    Steps(ChartState& s, QString procedure, Overflow overflow = Overflow::Reported, OneBox box = OneBox::UntilCleared)
        : m_s(s), m_trap(std::move(procedure), overflow), m_box(box)
    {
    }
    Steps(ChartState& s, QString procedure, OneBox box) : Steps(s, std::move(procedure), Overflow::Reported, box) {}

    template <class Step>
    bool operator()(Step&& step) const
    {
        return m_trap(m_s, shown(), std::forward<Step>(step));
    }

    // Reports a failure found without a throw as a failing step is reported.
    void report(const platform::RuntimeError& e) const { m_trap.report(m_s, shown(), e); }

private:
    bool& shown() const { return m_box == OneBox::PerRun ? m_ownShown : m_s.log.ErrorMsgShown; }

    ChartState& m_s;
    StepTrap m_trap;
    OneBox m_box;
    mutable bool m_ownShown = false;
};

} // namespace Orvane4_4
