#include "platform/process/FreedMemory.h"

#include <malloc.h>

#include <algorithm>
#include <climits>

namespace quillory {

namespace {

// The largest block the allocator will serve from its pools on a 64-bit
// system; a larger setting is refused.
constexpr std::size_t kLargestPooledBlock = 32 << 20;

int AsSetting(std::size_t bytes)
{
    return static_cast<int>(std::min<std::size_t>(bytes, INT_MAX));
}

} // namespace

void KeepFreedMemory(std::size_t bytes)
{
    // Both are set: setting either one alone also stops the allocator from
    // raising the other as large blocks are freed, which costs more faults.
    ::mallopt(M_MMAP_THRESHOLD, AsSetting(std::min(4 * bytes, kLargestPooledBlock)));
    ::mallopt(M_TRIM_THRESHOLD, AsSetting(bytes));
}

} // namespace quillory
