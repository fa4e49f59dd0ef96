#include "engine/run/FolderConversion.h"

#include "engine/page/PagePipeline.h"
#include "platform/FileError.h"

#include <new>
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

    for (const auto& entry : search(dir + "*.htm*", faAnyFile)) {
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

TCopyResult CopySourceFolder(const TEffectSettings& settings, const TCopyObserver& observer)
{
    return ShellCopy(settings.SourceDir + "/*.*", settings.DestDir, observer);
}

TWalkResult ConvertFolder(TEffectSettings& settings, const std::string& folder, const TScriptTexts& scripts,
    const TWalkObserver& observer)
{
    TWalkResult result;
    result.Cancelled = !WalkPages(folder, FindEntries, [&](const std::string& dir, const std::string& name) {
        const std::string path = dir + name;
        if (observer.OnPage && !observer.OnPage(path))
            return false;
        settings.DestDir = dir;
        settings.FileName = name;
        try {
            DocLines lines;
            // A file that is no web page stays byte for byte as it was.
            if (ConvertPage(settings, lines, scripts)) {
                SaveDocLines(lines, path);
                ++result.PagesWritten;
            }
        } catch (const std::bad_alloc&) {
            throw EFileError("Not enough memory to convert " + path);
        }
        return true;
    });
    return result;
}

} // namespace quillory
