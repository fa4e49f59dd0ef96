/*
 * Splits and joins paths as plain text at "/", without resolving ".." or links. The views returned
 * point into the caller's string and must not outlive it.
 */
#include "platform/files/PathParts.h"

namespace quillory {

std::string_view ParentOf(std::string_view path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    // "/a" keeps its slash and gives "/"; "a/b" gives "a".
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string_view LastNameOf(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (path.empty() || path.back() != '/')
        path += '/';
    return path.append(name);
}

} // namespace quillory
