/*
 * Asks the system how many processors and open descriptors this process may use, and falls back to
 * a usable number when the answer is missing.
 */
#include "platform/process/ProcessLimits.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <thread>

namespace quillory {

std::size_t UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&set));
    // hardware_concurrency() may return 0 when it cannot tell.
    return std::max(std::thread::hardware_concurrency(), 1U);
}

std::size_t OpenFileLimit()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1024;
    return static_cast<std::size_t>(limit.rlim_cur);
}

} // namespace quillory
