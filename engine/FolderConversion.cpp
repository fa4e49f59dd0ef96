/*
 * Copies a source folder to the destination and, as a separate step, converts the pages of a
 * folder tree in place. The walk handles a folder's own pages before it descends, and passes each
 * page on through DestDir and FileName of the shared settings, from which ConvertPage builds the
 * path to load. One settings record can therefore serve just one walk at a time. The observer can
 * filter pages or end the walk, and a false result then unwinds through all levels of the
 * recursion.
 */
#include "engine/FolderConversion.h"

#include "engine/PagePipeline.h"
#include "platform/DirectorySearch.h"
#include "platform/FileError.h"

#include <sys/stat.h>

#include <new>
#include <vector>

namespace quillory {

namespace {

bool IsDotEntry(const std::string& name)
{
    return name == "." || name == "..";
}

// stat follows the link, so a dangling link and a link to a folder both count; entries without the
// reparse attribute skip the call.
bool LeadsToNoFile(const TSearchRec& entry, const std::string& path)
{
    struct stat st {};
    return (entry.Attr & faReparsePoint) != 0 && (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode));
}

class FolderWalk {
public:
    FolderWalk(TEffectSettings& settings, const TScriptTexts& scripts, const TWalkObserver& observer)
        : settings_(settings), scripts_(scripts), observer_(observer)
    {
    }

    // Returns false when the observer stopped the walk.
    bool Walk(const std::string& folder)
    {
        // ConvertPage joins DestDir and FileName without a separator, so "out" has to become
        // "out/" here.
        const std::string dir = (!folder.empty() && folder.back() == '/') ? folder : folder + "/";

        for (const auto& entry : FindEntries(dir + "*.htm*", faAnyFile)) {
            // A folder named like a page is no page, whatever else it carries.
            if (IsDotEntry(entry.Name) || (entry.Attr & faDirectory) != 0)
                continue;
            const std::string path = dir + entry.Name;
            if ((observer_.Includes && !observer_.Includes(path)) || LeadsToNoFile(entry, path))
                continue;
            if (observer_.OnPage && !observer_.OnPage(path))
                return false;
            settings_.DestDir = dir;
            settings_.FileName = entry.Name;
            Convert(path);
        }

        std::vector<std::string> subfolders;
        for (const auto& entry : FindEntries(dir + "*.*", faDirectory)) {
            // The exact comparison shuts out folders with any further attribute bit, such as
            // faReparsePoint, so the walk does not follow those links out of the tree or round in
            // a circle.
            if (!IsDotEntry(entry.Name) && entry.Attr == faDirectory)
                subfolders.push_back(entry.Name);
        }
        for (const auto& name : subfolders) {
            if (!Walk(dir + name))
                return false;
        }
        return true;
    }

    std::size_t Written() const { return written_; }

private:
    void Convert(const std::string& path)
    {
        try {
            DocLines lines;
            // A file that is no web page stays byte for byte as it was copied.
            if (ConvertPage(settings_, lines, scripts_)) {
                SaveDocLines(lines, path);
                ++written_;
                if (observer_.OnWritten)
                    observer_.OnWritten(path);
            }
        } catch (const std::bad_alloc&) {
            // Rethrown as the error type that callers already expect; like any other EFileError,
            // it ends the whole walk.
            throw EFileError("Not enough memory to convert " + path);
        }
    }

    TEffectSettings& settings_;
    const TScriptTexts& scripts_;
    const TWalkObserver& observer_;
    std::size_t written_ = 0;
};

} // namespace

TCopyResult CopySourceFolder(const TEffectSettings& settings, const TCopyObserver& observer)
{
    return ShellCopy(settings.SourceDir + "/*.*", settings.DestDir, observer);
}

TWalkResult ConvertFolder(TEffectSettings& settings, const std::string& folder, const TScriptTexts& scripts,
    const TWalkObserver& observer)
{
    FolderWalk walk(settings, scripts, observer);
    const bool finished = walk.Walk(folder);
    return {walk.Written(), !finished};
}

} // namespace quillory
