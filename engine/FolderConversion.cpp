#include "engine/FolderConversion.h"

#include "engine/PagePipeline.h"
#include "platform/DirectorySearch.h"

#include <vector>

namespace quillory {

namespace {

bool IsDotEntry(const std::string& name)
{
    return name == "." || name == "..";
}

} // namespace

TCopyResult CopySourceFolder(const TEffectSettings& settings, const TCopyObserver& observer)
{
    return ShellCopy(settings.SourceDir + "/*.*", settings.DestDir, observer);
}

std::size_t ConvertFolder(TEffectSettings& settings, const std::string& folder, const TScriptTexts& scripts,
    const TPageObserver& observer)
{
    const std::string dir = (!folder.empty() && folder.back() == '/') ? folder : folder + "/";
    std::size_t written = 0;

    for (const auto& entry : FindEntries(dir + "*.htm*", faAnyFile)) {
        // A folder named like a page is no page, whatever else it carries.
        if (IsDotEntry(entry.Name) || (entry.Attr & faDirectory) != 0)
            continue;
        settings.DestDir = dir;
        settings.FileName = entry.Name;
        const std::string path = dir + entry.Name;
        if (observer)
            observer(path);
        DocLines lines;
        // A file that is no web page stays byte for byte as it was copied.
        if (ConvertPage(settings, lines, scripts)) {
            SaveDocLines(lines, path);
            ++written;
        }
    }

    std::vector<std::string> subfolders;
    for (const auto& entry : FindEntries(dir + "*.*", faDirectory)) {
        if (!IsDotEntry(entry.Name) && entry.Attr == faDirectory)
            subfolders.push_back(entry.Name);
    }
    for (const auto& name : subfolders)
        written += ConvertFolder(settings, dir + name, scripts, observer);
    return written;
}

} // namespace quillory
