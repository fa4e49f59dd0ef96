#include "platform/process/CreationMask.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace quillory {

namespace {

mode_t ReadCreationMask()
{
    // The kernel shows it; asking umask() means setting it, which would race
    // with other threads that create files meanwhile.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

mode_t CreationMask()
{
    static const mode_t mask = ReadCreationMask();
    return mask;
}

} // namespace quillory
