/*
 * Holds three process-wide tables: set-ups by number, form hooks in registration order, and
 * temporary replacements. Registration fills the first two during static initialisation.
 * ExampleFor looks in the replacements before the set-ups, so a ScopedExample hides a registered
 * example without altering it, and erasing the replacement brings that example back.
 */
#include "shell/ExampleRegistry.h"

#include <map>

namespace tallowby {
namespace {
// Function-local statics: example files register during static initialisation,
// in any order relative to this file.
std::map<int, ExampleSetup>& registry()
{
    static std::map<int, ExampleSetup> table;
    return table;
}

std::vector<FormHook>& hooks()
{
    static std::vector<FormHook> list;
    return list;
}

std::map<int, std::function<void(frmMain&)>>& replacements()
{
    static std::map<int, std::function<void(frmMain&)>> table;
    return table;
}
} // namespace

bool RegisterExample(int number, ExampleSetup setup)
{
    return setup && registry().emplace(number, setup).second;
}

ExampleSetup FindExample(int number)
{
    const auto it = registry().find(number);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<int> RegisteredExamples()
{
    std::vector<int> numbers;
    for (const auto& [number, setup] : registry())
        numbers.push_back(number);
    return numbers;
}

bool RegisterFormHook(FormHook hook)
{
    if (!hook)
        return false;
    hooks().push_back(hook);
    return true;
}

void RunFormHooks(frmMain& form)
{
    for (FormHook hook : hooks())
        hook(form);
}

ScopedExample::ScopedExample(int number, std::function<void(frmMain&)> setup) : m_number(number)
{
    // An empty function is stored as one that does nothing, because a missing entry would make
    // ExampleFor fall through to the registered set-up.
    replacements()[number] = setup ? std::move(setup) : [](frmMain&) {};
}

ScopedExample::~ScopedExample()
{
    replacements().erase(m_number);
}

std::function<void(frmMain&)> ExampleFor(int number)
{
    if (const auto it = replacements().find(number); it != replacements().end())
        return it->second;
    if (ExampleSetup setup = FindExample(number))
        return setup;
    return {};
}

} // namespace tallowby
