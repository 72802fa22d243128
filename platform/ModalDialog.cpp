#include "platform/ModalDialog.h"

#include <QDialog>

namespace platform {

namespace {
ModalDialog::Hook& currentHook()
{
    static ModalDialog::Hook hook;
    return hook;
}
} // namespace

int ModalDialog::exec(QDialog& dialog)
{
    // Copy first: the hook may install another hook while it runs.
    if (const Hook hook = currentHook())
        return hook(dialog);
    return dialog.exec();
}

ModalDialog::Hook ModalDialog::setTestHook(Hook hook)
{
    Hook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

} // namespace platform
