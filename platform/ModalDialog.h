#pragma once
// Every modal dialog of the control and its hosts runs through one service, so
// tests can answer a dialog instead of a user: the hook gets the dialog, ready to
// show (set up, not yet shown), may read or change it, and returns the result
// that exec() would have returned (QDialog::Accepted or Rejected).

#include <functional>

class QDialog;

namespace platform {

class ModalDialog {
public:
    using Hook = std::function<int(QDialog&)>;

    // Runs the dialog modally (or through the hook when one is installed) and
    // returns its result.
    static int exec(QDialog& dialog);

    // Installs a hook answering every modal dialog of the process; returns the
    // previous one. An empty function returns to real dialogs.
    static Hook setTestHook(Hook hook);
};

// Installs a hook while alive and puts the previous one back when destroyed.
class ScopedModalDialogHook {
public:
    explicit ScopedModalDialogHook(ModalDialog::Hook hook) : m_previous(ModalDialog::setTestHook(std::move(hook))) {}
    ~ScopedModalDialogHook() { ModalDialog::setTestHook(std::move(m_previous)); }
    ScopedModalDialogHook(const ScopedModalDialogHook&) = delete;
    ScopedModalDialogHook& operator=(const ScopedModalDialogHook&) = delete;

private:
    ModalDialog::Hook m_previous;
};

} // namespace platform
