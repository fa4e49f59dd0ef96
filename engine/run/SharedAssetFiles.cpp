#include "engine/run/SharedAssetFiles.h"

#include "platform/AtomicFile.h"
#include "platform/DescriptorIo.h"
#include "platform/OpenBeneath.h"
#include "platform/PathParts.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace quillory {

namespace {

constexpr mode_t kAssetMode = 0644;

// Whether the file @p name in @p folderFd holds @p text, byte for byte;
// false when there is nothing or no plain file of that name.
bool Holds(int folderFd, const std::string& name, const std::string& text)
{
    struct stat st {};
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return false;
        throw std::system_error(errno, std::generic_category());
    }
    if (!S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != text.size())
        throw std::system_error(std::make_error_code(std::errc::file_exists));
    const TFileDescriptor file = OpenBeneath(folderFd, name, O_RDONLY | O_NONBLOCK);
    if (ReadToEnd(file.get(), text.size()) != text)
        throw std::system_error(std::make_error_code(std::errc::file_exists));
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
