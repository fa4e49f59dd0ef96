#pragma once

#include <cstddef>

namespace quillory {

/// Lets the process keep the memory it frees, up to about @p bytes held
/// spare, and take blocks of up to that size from it again instead of from
/// fresh pages: each fresh page costs a fault when it is first written.
/// Blocks larger than 4 * @p bytes still go back to the system when freed.
/// Affects the whole process.
void KeepFreedMemory(std::size_t bytes);

} // namespace quillory
