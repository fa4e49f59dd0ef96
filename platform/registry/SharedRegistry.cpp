/*
 * Builds the registry accessor on the first call and returns that same object afterwards.
 */
#include "platform/registry/SharedRegistry.h"

namespace quillory {

TRegistry& SharedRegistry()
{
    static TRegistry registry;
    return registry;
}

} // namespace quillory
