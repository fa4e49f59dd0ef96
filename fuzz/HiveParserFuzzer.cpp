// Whatever bytes a hive file holds, reading them must not crash, and the text
// the hive then writes must read back undamaged as the same keys and values
// and write the same text again.

#include "platform/registry/RegistryHive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using quillory::THive;
    const THive hive = THive::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string text = hive.Format();
    const THive again = THive::Parse(text);
    if (again.Damaged() || again.Keys() != hive.Keys() || again.Format() != text)
        std::abort();
    return 0;
}
