#include "engine/run/PageWalk.h"

#include "engine/page/WebPage.h"

#include <vector>

namespace quillory {

namespace {

bool IsDotEntry(const std::string& name)
{
    return name == "." || name == "..";
}

// A link is copied as a link and never read through: what it leads to may
// lie outside the tree, or be a page converted in its own place.
bool IsLink(const TSearchRec& entry)
{
    return (entry.Attr & faReparsePoint) != 0;
}

} // namespace

bool WalkPages(const std::string& folder, const TFolderSearch& search,
    const std::function<bool(const std::string& dir, const std::string& name)>& visit)
{
    const std::string dir = (!folder.empty() && folder.back() == '/') ? folder : folder + "/";

    for (const auto& entry : search(dir + std::string(kPagePattern), faAnyFile)) {
        // A folder named like a page is no page, whatever else it carries.
        if (IsDotEntry(entry.Name) || (entry.Attr & faDirectory) != 0 || IsLink(entry))
            continue;
        if (!visit(dir, entry.Name))
            return false;
    }

    // All names first: walking a subfolder must not disturb this search.
    std::vector<std::string> subfolders;
    for (const auto& entry : search(dir + "*.*", faDirectory)) {
        if (!IsDotEntry(entry.Name) && entry.Attr == faDirectory)
            subfolders.push_back(entry.Name);
    }
    for (const auto& name : subfolders) {
        if (!WalkPages(dir + name, search, visit))
            return false;
    }
    return true;
}

} // namespace quillory
