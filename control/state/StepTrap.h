#pragma once
// The one way a procedure of the chart runs its steps: a Steps made for one run of
// the procedure traps each step, reports a failure under the procedure's name with
// the current StepText, and lets the procedure go on with its next step. Its policy
// says which message boxes the failures show and which failure is passed over;
// Steps::quietly passes every failure over without a report. The users are found by
// those names, not listed here.

#include "state/ChartState.h"
#include "state/ErrorLog.h"
#include "platform/RuntimeError.h"

#include <QString>

#include <utility>

namespace Orvane4_4 {

// Which message boxes a run's failures show (every failure is logged alike).
enum class Boxes {
    OneUntilCleared, // one box for all such procedures until ErrorMsgShown is cleared
                     // (Refresh and the toolbar and mode procedures clear it)
    OnePerRun,       // one box per run, whatever ErrorMsgShown holds: a flag of the
                     // run's own that starts clear (creation, the property bag)
    EachWhileClear,  // a box for every failure while ErrorMsgShown is clear, which is
                     // left clear: a method that sets no trap of its own, whose
                     // failures reach the host as failures of its call
};

// One run of a procedure on a chart's log: step(f) runs f and returns whether it
// finished. Made where the procedure starts and handed by reference to the helpers
// that run its steps, so that a run's own box flag lasts the run.
class Steps {
public:
    Steps(ErrorLogState& log, QString procedure, Boxes boxes = Boxes::OneUntilCleared)
        : m_log(&log), m_procedure(std::move(procedure)), m_boxes(boxes)
    {
    }
    Steps(ChartState& s, QString procedure, Boxes boxes = Boxes::OneUntilCleared)
        : Steps(s.log, std::move(procedure), boxes)
    {
    }

    // Failures numbered `number` are passed over without a report: the step's work is
    // left undone (the profile pass passes over overflows).
    Steps& passingOver(int number)
    {
        m_passedOver = number;
        return *this;
    }

    template <class Step>
    bool operator()(Step&& step)
    {
        return platform::tryStep(std::forward<Step>(step), [&](const platform::RuntimeError& e) { report(e); });
    }

    // A step whose StepText is built (by text()) only when it fails: for steps run
    // too often to pay for a text each, whose texts are seen in error reports alone.
    template <class Text, class Step>
    bool withText(Text&& text, Step&& step)
    {
        return platform::tryStep(std::forward<Step>(step), [&](const platform::RuntimeError& e) {
            if (passedOver(e))
                return;
            m_log->StepText = text();
            report(e);
        });
    }

    // Reports a failure found without a throw as a failing step is reported.
    void report(const platform::RuntimeError& e)
    {
        if (passedOver(e))
            return;
        bool& shown = m_boxes == Boxes::OnePerRun ? m_ownShown : m_log->ErrorMsgShown;
        LogRuntimeError(*m_log, m_procedure, shown, e);
        if (m_boxes != Boxes::EachWhileClear)
            shown = true;
    }

    // Runs a step whose failure is passed over without a report, in a procedure that
    // reports nothing (the scale renderers, event raisers, what a getter computes);
    // returns whether it finished.
    template <class Step>
    static bool quietly(Step&& step)
    {
        return platform::tryStep(std::forward<Step>(step), [](const platform::RuntimeError&) {});
    }

private:
    bool passedOver(const platform::RuntimeError& e) const { return m_passedOver != 0 && e.number() == m_passedOver; }

    ErrorLogState* m_log;
    QString m_procedure;
    Boxes m_boxes;
    int m_passedOver = 0;
    bool m_ownShown = false;
};

} // namespace Orvane4_4
