#pragma once
// Whether this program runs with the address sanitizer's run time. The sanitizer
// build links the test programs' objects of the plain build, compiled without the
// checks, against the library built with them (tests/CMakeLists.txt), so a test asks
// the running program rather than its compiler. The run time defines __asan_init; the
// weak reference is null where it is not loaded.

extern "C" void __asan_init() __attribute__((weak));

namespace testsupport {

inline bool underAddressSanitizer()
{
    return &__asan_init != nullptr;
}

} // namespace testsupport
