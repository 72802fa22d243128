#pragma once
// The examples the tree can show, by number, filled by the example files themselves.
//
// For example authors: each example file registers its set-ups at start-up, without
// editing any shared file, in a namespace named after the file (several files compile
// as one translation unit, where each file's `registered` must be a name of its own):
//
//     namespace tallowby::lines_markers {
//     void SetupLines(tallowby::frmMain& form) { ... }
//     const bool registered = tallowby::RegisterExample(21, SetupLines);
//     }
//
// The number is the one the tree key gives ("C021" is 21); the aliases 4, 5 and 6
// are mapped to 126, 66 and 87 by the dispatcher, so register the target numbers.
// `ShowExample(n)` resets the chart and the host, stores n in `CurrentExample` and
// runs the set-up registered for n; a number without one leaves the reset state.
//
// Handlers of the form's controls that an example brings (a button's Click, a
// timer's Tick) are connected by a form hook, also registered from the example's
// file; it runs once for every frmMain after its controls exist and before Load:
//
//     const bool hooked = tallowby::RegisterFormHook([](tallowby::frmMain& form) {
//         QObject::connect(form.cmdSwapScales, &tallowby::CommandButton::Click, &form,
//                          [&form] { cmdSwapScales_Click(form); });
//     });
//
// Registration runs during static initialisation, so it uses no Qt object.

#include <functional>
#include <vector>

namespace tallowby {

class frmMain;

using ExampleSetup = void (*)(frmMain&);
using FormHook = void (*)(frmMain&);

// Registers `setup` under `number`. Returns false (and keeps the first) when the
// number already has a set-up.
bool RegisterExample(int number, ExampleSetup setup);
// The set-up registered under `number`, or nullptr.
ExampleSetup FindExample(int number);
// Every registered number, ascending.
std::vector<int> RegisteredExamples();

// Registers a hook run for every new frmMain after its controls are made.
bool RegisterFormHook(FormHook hook);
void RunFormHooks(frmMain& form);

// Replaces the set-up of `number` while alive (tests); nullptr removes it.
class ScopedExample {
public:
    ScopedExample(int number, std::function<void(frmMain&)> setup);
    ~ScopedExample();
    ScopedExample(const ScopedExample&) = delete;
    ScopedExample& operator=(const ScopedExample&) = delete;

private:
    int m_number;
};

// The set-up ShowExample runs for `number`: a test's replacement first, then the
// registered one. Empty when there is none.
std::function<void(frmMain&)> ExampleFor(int number);

} // namespace tallowby
