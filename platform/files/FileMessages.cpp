#include "platform/files/FileMessages.h"

namespace quillory {

std::string OpenFileMessage(const std::string& path)
{
    return "Cannot open file " + path;
}

std::string CreateFileMessage(const std::string& path)
{
    return "Cannot create file " + path;
}

std::string ReadWriteMessage(const std::string& path, bool writing, const std::error_code& reason)
{
    return (writing ? "Cannot write " : "Cannot read ") + path + ": " + ReasonText(reason);
}

std::string ReasonText(const std::error_code& code)
{
    // What openat2 and O_NOFOLLOW say when a link was put where a folder or
    // file stood.
    if (code == std::errc::too_many_symbolic_link_levels || code == std::errc::cross_device_link)
        return "a symbolic link stands in its way";
    return code.message();
}

} // namespace quillory
