#pragma once

#include <cerrno>
#include <string>
#include <system_error>

namespace quillory {

/// The failure of the system call just made, with errno's reason.
inline std::system_error SystemError(const std::string& what)
{
    return std::system_error(errno, std::generic_category(), what);
}

/// Throws SystemError(@p what).
[[noreturn]] inline void ThrowSystemError(const std::string& what)
{
    throw SystemError(what);
}

} // namespace quillory
