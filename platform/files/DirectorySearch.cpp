/*
 * Decides which folder entries a wildcard search lists: the name must match the pattern, and the
 * entry's attribute bits must then pass the caller's mask. Those bits are worked out from a mode
 * and a name alone, so nothing here touches the disk.
 */
#include "platform/files/DirectorySearch.h"

#include "text/AsciiCase.h"

#include <sys/stat.h>

namespace quillory {

int ModeAttributes(mode_t mode, std::string_view name)
{
    int attr = S_ISDIR(mode) ? faDirectory : faArchive;
    if ((mode & S_IWUSR) == 0)
        attr |= faReadOnly;
    if (!name.empty() && name.front() == '.' && name != "." && name != "..")
        attr |= faHidden;
    return attr;
}

bool SearchFinds(std::string_view pattern, int attrMask, std::string_view name, int attr)
{
    const int special = faHidden | faSysFile | faDirectory;
    // Read-only and archive bits exclude nothing. With mask 0, a hidden file (2 | 32) leaves 2 and
    // is dropped, while a plain one leaves 0.
    return WildcardMatches(pattern, name) && (attr & special & ~attrMask) == 0;
}

bool WildcardMatches(std::string_view pattern, std::string_view name)
{
    if (pattern == "*.*" || pattern == "*")
        return true;
    // Iterative glob with one backtrack point: linear in practice.
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || UpperAscii(pattern[p]) == UpperAscii(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // The last star takes in one more character: "*ab" on "aab" fails at the second "a",
            // then resumes with n = 1.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace quillory
