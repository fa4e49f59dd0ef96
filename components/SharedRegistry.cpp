/*
 * Hands all callers one registry object, built on the first call.
 */
#include "components/SharedRegistry.h"

namespace quillory {

TRegistry& SharedRegistry()
{
    static TRegistry registry;
    return registry;
}

} // namespace quillory
