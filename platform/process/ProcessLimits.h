#pragma once

#include <cstddef>

namespace quillory {

/// The processors this process may run on: those of its affinity mask (a
/// container's or taskset's share of the machine), or every online one when
/// the mask cannot be read. At least 1.
std::size_t UsableCores();

/// How many descriptors this process may hold open at once: its soft limit,
/// or 1024, the usual one, when there is none it can read.
std::size_t OpenFileLimit();

} // namespace quillory
