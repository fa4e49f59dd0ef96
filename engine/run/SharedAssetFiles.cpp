#include "engine/run/SharedAssetFiles.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/DescriptorIo.h"
#include "platform/files/OpenBeneath.h"
#include "platform/files/PathParts.h"
#include "platform/files/SystemError.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace quillory {

namespace {

constexpr mode_t kAssetMode = 0644;

// Whether a plain file of @p name in @p folderFd holds @p text, byte for byte.
bool HoldsCopy(int folderFd, const std::string& name, const std::string& text)
{
    struct stat st {};
    try {
        const TFileDescriptor file = OpenRegularBeneath(folderFd, name, st);
        return static_cast<std::size_t>(st.st_size) == text.size() && ReadToEnd(file.get(), text.size()) == text;
    } catch (const std::system_error&) {
        return false;
    }
}

[[noreturn]] void ThrowTaken()
{
    throw std::system_error(std::make_error_code(std::errc::file_exists));
}

// A copy of the asset that stands there already, whoever wrote it, could be
// changed later by its owner: it makes way for the run's own. Anything else
// is the user's and stays.
void Place(int rootFd, TFileNaming naming, const TSharedAsset& asset)
{
    TAtomicFile file(OpenBeneath(rootFd, "", O_RDONLY | O_DIRECTORY), asset.Name, kAssetMode, naming);
    file.Write(asset.Text);
    if (file.CommitIfFree(false))
        return;
    if (!HoldsCopy(rootFd, asset.Name, asset.Text))
        ThrowTaken();
    if (::unlinkat(rootFd, asset.Name.c_str(), 0) != 0 && errno != ENOENT)
        ThrowSystemError("unlink " + asset.Name);
    // Whatever took the name meanwhile stays, and the asset goes unplaced.
    if (!file.CommitIfFree(false))
        ThrowTaken();
}

} // namespace

std::vector<TCopyFailure> WriteSharedAssets(const TCopyFolders& folders, const std::vector<TSharedAsset>& assets)
{
    std::vector<TCopyFailure> failures;
    for (const TSharedAsset& asset : assets) {
        try {
            Place(folders.ToFd, folders.Naming, asset);
        } catch (const std::system_error& error) {
            failures.push_back({JoinPath(folders.To, asset.Name), true, error.code()});
        }
    }
    return failures;
}

} // namespace quillory
