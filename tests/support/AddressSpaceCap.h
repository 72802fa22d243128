#pragma once
// Caps the process's address space at what it maps now plus a headroom while alive,
// so that an allocation beyond the headroom fails at once, as it does on a system
// out of memory, instead of taking gigabytes.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace testsupport {

class AddressSpaceCap {
public:
    explicit AddressSpaceCap(rlim_t headroom)
    {
        getrlimit(RLIMIT_AS, &m_saved);
        long pages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(f);
        }
        rlimit cap = m_saved;
        cap.rlim_cur = std::min<rlim_t>(m_saved.rlim_max, rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + headroom);
        m_active = pages > 0 && setrlimit(RLIMIT_AS, &cap) == 0;
    }
    ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &m_saved); }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_saved{};
    bool m_active = false;
};

} // namespace testsupport
