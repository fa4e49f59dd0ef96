/*
 * Counts the cores the calling thread may run on, by its affinity mask.
 */
#include "platform/UsableCores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace quillory {

std::size_t UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&set));
    // hardware_concurrency may report 0; the result never does.
    return std::max(std::thread::hardware_concurrency(), 1U);
}

} // namespace quillory
