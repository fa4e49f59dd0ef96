#include "platform/files/DirectorySearch.h"

#include "text/AsciiCase.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace quillory {

namespace {

int AttributesOf(const std::string& path, std::string_view name)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return 0;
    int attr = 0;
    if (S_ISLNK(st.st_mode)) {
        attr |= faReparsePoint;
        struct stat target {};
        if (::stat(path.c_str(), &target) == 0)
            st = target;
    }
    return attr | ModeAttributes(st.st_mode, name);
}

} // namespace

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

std::vector<TSearchRec> FindEntries(const std::string& pathPattern, int attrMask)
{
    const auto slash = pathPattern.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "./" : pathPattern.substr(0, slash + 1);
    const std::string pattern = slash == std::string::npos ? pathPattern : pathPattern.substr(slash + 1);
    std::vector<TSearchRec> found;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (!WildcardMatches(pattern, name))
            continue;
        const int attr = AttributesOf(folder + name, name);
        if (SearchFinds(pattern, attrMask, name, attr))
            found.push_back({name, attr});
    }
    std::sort(found.begin(), found.end(), [](const TSearchRec& a, const TSearchRec& b) { return a.Name < b.Name; });
    return found;
}

} // namespace quillory
