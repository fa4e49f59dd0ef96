#include "engine/run/SharedAssetFiles.h"

#include "platform/AtomicFile.h"
#include "platform/DescriptorIo.h"
#include "platform/OpenBeneath.h"
#include "platform/PathParts.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <system_error>

namespace quillory {

namespace {

constexpr mode_t kAssetMode = 0644;

// Whether the file @p name in @p folderFd holds @p text, byte for byte;
// false when there is nothing or no plain file of that name.
bool Holds(int folderFd, const std::string& name, const std::string& text)
{
    const auto taken = [] { return std::system_error(std::make_error_code(std::errc::file_exists)); };
    struct stat st {};
    TFileDescriptor file;
    try {
        file = OpenRegularBeneath(folderFd, name, st);
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::no_such_file_or_directory)
            return false;
        // A link or anything but a plain file stands in the name.
        if (error.code() == std::errc::too_many_symbolic_link_levels || error.code() == std::errc::not_supported)
            throw taken();
        throw;
    }
    if (static_cast<std::size_t>(st.st_size) != text.size() || ReadToEnd(file.get(), text.size()) != text)
        throw taken();
    return true;
}

} // namespace

std::vector<TCopyFailure> WriteSharedAssets(const TCopyFolders& folders, const std::vector<TSharedAsset>& assets)
{
    std::vector<TCopyFailure> failures;
    for (const TSharedAsset& asset : assets) {
        try {
            if (Holds(folders.ToFd, asset.Name, asset.Text))
                continue;
            TAtomicFile file(OpenBeneath(folders.ToFd, "", O_RDONLY | O_DIRECTORY), asset.Name, kAssetMode);
            file.Write(asset.Text);
            file.Commit(false);
        } catch (const std::system_error& error) {
            failures.push_back({JoinPath(folders.To, asset.Name), true, error.code()});
        }
    }
    return failures;
}

} // namespace quillory
