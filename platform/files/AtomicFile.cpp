#include "platform/files/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/DescriptorIo.h"
#include "platform/files/FolderPlace.h"
#include "platform/files/PathParts.h"
#include "platform/files/SystemError.h"
#include "platform/process/CreationMask.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>

namespace quillory {

namespace {

// Long and odd enough that no user names a file so by chance.
constexpr std::string_view kTemporaryPrefix = ".quillory-partial-";
constexpr std::string_view kUniqueDigits = "0123456789abcdef";
constexpr std::size_t kUniqueLength = 16;
constexpr int kNameAttempts = 100;

std::string UniqueName()
{
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string name(kTemporaryPrefix);
    for (std::size_t i = 0; i < kUniqueLength; ++i)
        name += kUniqueDigits[random() % kUniqueDigits.size()];
    return name;
}

// Gives a file just created its final bits: a chmod is needed only when the
// umask took some of them away.
void SetMode(int fd, mode_t mode, const std::string& name)
{
    if ((mode & CreationMask()) != 0 && ::fchmod(fd, mode) != 0)
        ThrowSystemError("chmod " + name);
}

int CreateNamed(int folderFd, std::string& name, mode_t mode)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = UniqueName();
        const int fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            try {
                SetMode(fd, mode, name);
            } catch (const std::system_error&) {
                ::close(fd);
                ::unlinkat(folderFd, name.c_str(), 0);
                throw;
            }
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    throw SystemError("create " + name);
}

// A file without a name in the folder, which nobody sees and which goes when
// it is closed, also when the process is killed; -1 where the file system
// has no such files.
int CreateUnnamed(int folderFd, mode_t mode)
{
    const int fd = ::openat(folderFd, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOENT)
            return -1;
        ThrowSystemError("create");
    }
    try {
        SetMode(fd, mode, "");
    } catch (const std::system_error&) {
        ::close(fd);
        throw;
    }
    return fd;
}

// Gives the unnamed file @p fd the name @p name the way @p naming says;
// false with errno EEXIST when a file of that name stands there, false with
// another errno when it cannot.
bool TryLinkUnnamed(int fd, int folderFd, const std::string& name, TFileNaming naming)
{
    if (naming == TFileNaming::LinkDescriptor)
        return ::linkat(fd, "", folderFd, name.c_str(), AT_EMPTY_PATH) == 0;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool LinkUnnamed(int fd, int folderFd, const std::string& name, TFileNaming naming)
{
    if (TryLinkUnnamed(fd, folderFd, name, naming))
        return true;
    if (errno == EEXIST)
        return false;
    ThrowSystemError("link " + name);
}

// Renames @p from to @p to in @p folder, replacing what stands there only
// when @p replace; false when something stands there and may not be.
bool RenameInto(int folder, const std::string& from, const std::string& to, bool replace)
{
    if (replace) {
        if (::renameat(folder, from.c_str(), folder, to.c_str()) != 0)
            ThrowSystemError("rename " + from);
        return true;
    }
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno != EINVAL && errno != ENOSYS)
        ThrowSystemError("rename " + from);
    // A file system that cannot rename without replacing can still link so.
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) {
        if (errno == EEXIST)
            return false;
        ThrowSystemError("link " + from);
    }
    ::unlinkat(folder, from.c_str(), 0);
    return true;
}

TFileDescriptor OpenFolder(const std::string& path)
{
    TFileDescriptor folder(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen())
        ThrowSystemError("open " + path);
    return folder;
}

TFileDescriptor OpenFolderOf(const std::string& path)
{
    const std::string_view folder = ParentOf(path);
    return OpenFolder(folder.empty() ? "." : std::string(folder));
}

} // namespace

TFileNaming ProbeFileNaming(int folderFd)
{
    // A folder that takes no file at all fails each one on its own later.
    const int fd = ::openat(folderFd, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd < 0)
        return TFileNaming::Rename;
    TFileNaming found = TFileNaming::Rename;
    const std::string name = UniqueName();
    for (const TFileNaming naming : {TFileNaming::LinkDescriptor, TFileNaming::LinkThroughProc}) {
        if (TryLinkUnnamed(fd, folderFd, name, naming)) {
            ::unlinkat(folderFd, name.c_str(), 0);
            found = naming;
            break;
        }
    }
    ::close(fd);
    return found;
}

bool IsTemporaryName(std::string_view name)
{
    if (name.size() != kTemporaryPrefix.size() + kUniqueLength || !name.starts_with(kTemporaryPrefix))
        return false;
    const auto tail = name.substr(kTemporaryPrefix.size());
    return tail.find_first_not_of(kUniqueDigits) == std::string_view::npos;
}

void RemoveTemporaryFiles(int folderFd)
{
    const int listing = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listing), ::closedir);
    if (!dir) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        struct stat st {};
        // Only files: a folder or link of that name is somebody else's.
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
}

mode_t ReplacementMode(const std::string& target, mode_t fresh)
{
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0)
        return fresh;
    if (S_ISDIR(st.st_mode))
        throw std::system_error(std::make_error_code(std::errc::is_a_directory), target);
    // A link is replaced; the bits are those of what it points to, when that
    // is a file: a device's or a FIFO's are no file's.
    if (S_ISLNK(st.st_mode) && ::stat(target.c_str(), &st) != 0)
        return fresh;
    if (!S_ISREG(st.st_mode))
        return fresh;
    if ((st.st_mode & S_IWUSR) == 0)
        throw std::system_error(std::make_error_code(std::errc::permission_denied), target);
    return st.st_mode & 07777;
}

TAtomicFile::TAtomicFile(const std::string& target, mode_t mode)
    : TAtomicFile(OpenFolderOf(target), std::string(LastNameOf(target)), mode)
{
}

TAtomicFile::TAtomicFile(TFileDescriptor folder, std::string name, mode_t mode, TFileNaming naming, TFolderPlace place)
    : TAtomicFile(std::make_shared<const TFileDescriptor>(std::move(folder)), std::move(name), mode, naming,
        std::move(place))
{
}

TAtomicFile::TAtomicFile(std::shared_ptr<const TFileDescriptor> folder, std::string name, mode_t mode,
    TFileNaming naming, TFolderPlace place)
    : folder_(std::move(folder))
    , name_(std::move(name))
    , naming_(naming)
    , place_(std::move(place))
{
    fd_ = naming_ == TFileNaming::Rename ? -1 : CreateUnnamed(folder_->get(), mode);
    // A folder of another file system below the one probed may have no
    // unnamed files.
    if (fd_ < 0) {
        naming_ = TFileNaming::Rename;
        fd_ = CreateNamed(folder_->get(), temporary_, mode);
    }
    // Only a file whose folder may move is looked for again in its place.
    if (place_.Movable && ::fstat(fd_, &created_) != 0) {
        const std::system_error error = SystemError("stat " + name_);
        ::close(std::exchange(fd_, -1));
        if (!temporary_.empty())
            ::unlinkat(folder_->get(), temporary_.c_str(), 0);
        throw error;
    }
}

TAtomicFile::~TAtomicFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.empty())
        ::unlinkat(folder_->get(), temporary_.c_str(), 0);
}

void TAtomicFile::Write(std::string_view bytes)
{
    WriteAll(fd_, bytes);
}

void TAtomicFile::Commit(bool durable)
{
    Place(durable, true);
}

bool TAtomicFile::CommitIfFree(bool durable)
{
    return Place(durable, false);
}

bool TAtomicFile::Place(bool durable, bool replace)
{
    // A named file that an earlier call closed is on its way already.
    if (durable && fd_ >= 0 && ::fsync(fd_) != 0)
        throw SystemError("sync " + (temporary_.empty() ? name_ : temporary_));
    const int folder = folder_->get();
    if (naming_ != TFileNaming::Rename && temporary_.empty()) {
        if (LinkUnnamed(fd_, folder, name_, naming_)) {
            ConfirmPlaced(place_, folder, name_, created_);
            // The file systems that have unnamed files report a failed write
            // before the close; should one not, the failure is still told.
            if (::close(std::exchange(fd_, -1)) != 0)
                throw SystemError("close " + name_);
            return true;
        }
        if (!replace)
            return false;
        // A file stands in its place: it is replaced at once, by a rename.
        for (int attempt = 0; attempt < kNameAttempts && temporary_.empty(); ++attempt) {
            std::string name = UniqueName();
            if (LinkUnnamed(fd_, folder, name, naming_))
                temporary_ = std::move(name);
        }
        if (temporary_.empty()) {
            errno = EEXIST;
            ThrowSystemError("link " + name_);
        }
    }
    if (fd_ >= 0) {
        // Some file systems report a failed write only when the file is closed.
        if (::close(std::exchange(fd_, -1)) != 0)
            throw SystemError("close " + temporary_);
    }
    if (!RenameInto(folder, temporary_, name_, replace))
        return false;
    temporary_.clear();
    ConfirmPlaced(place_, folder, name_, created_);
    return true;
}

} // namespace quillory
