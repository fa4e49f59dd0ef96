/*
 * Reads a folder in one pass, pairs each matching name with attributes from lstat and stat, and
 * returns the kept entries in name order. The wildcard test runs first, so only matching names
 * cost a look at the disk.
 */
#include "tests/support/DiskSearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace quillory::testing {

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
        // A dangling link fails here and keeps the mode of the link itself.
        if (::stat(path.c_str(), &target) == 0)
            st = target;
    }
    return attr | ModeAttributes(st.st_mode, name);
}

} // namespace

std::vector<TSearchRec> SearchDisk(const std::string& pathPattern, int attrMask)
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
    // readdir promises no order, so without the sort results could differ between disks.
    std::sort(found.begin(), found.end(), [](const TSearchRec& a, const TSearchRec& b) { return a.Name < b.Name; });
    return found;
}

} // namespace quillory::testing
