/*
 * Replaces a file in one step: TAtomicFile creates an exclusively named temporary in the target's
 * own folder, Write fills it and Commit renames it over the target. A rename cannot cross file
 * systems, which is why the temporary sits beside the target. Until the rename the target is
 * untouched, and the destructor deletes a temporary that was not committed. A killed process
 * leaves its temporary behind; RemoveTemporaryFiles finds such leftovers by the name pattern that
 * IsTemporaryName checks.
 */
#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CreationMask.h"
#include "platform/DescriptorIo.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <random>
#include <system_error>

namespace quillory {

namespace {

constexpr std::string_view kTemporaryPrefix = ".quillory-";
constexpr std::size_t kUniqueLength = 6;
constexpr int kNameAttempts = 100;

std::system_error SystemError(const std::string& what)
{
    return std::system_error(errno, std::generic_category(), what);
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Each thread has its own generator, so no lock is needed. Uniqueness is not promised here: O_EXCL
// in CreateWithMode detects a clash and the loop there draws again.
std::string UniqueTail()
{
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string tail(kUniqueLength, ' ');
    for (auto& c : tail)
        c = letters[random() % letters.size()];
    return tail;
}

// Creates the file with its final bits at once: a chmod follows only when the
// umask takes some of them away.
int CreateWithMode(const std::string& folder, std::string& path, mode_t mode)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        path = folder + "/" + std::string(kTemporaryPrefix) + UniqueTail();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            if ((mode & CreationMask()) != 0 && ::fchmod(fd, mode) != 0) {
                // The error is captured first, because close and unlink may overwrite errno.
                const auto error = SystemError("chmod " + path);
                ::close(fd);
                ::unlink(path.c_str());
                throw error;
            }
            return fd;
        }
        // Only a taken name is worth another try; a missing folder or a lack of rights would fail
        // the same way each time.
        if (errno != EEXIST)
            break;
    }
    throw SystemError("create " + path);
}

} // namespace

bool IsTemporaryName(std::string_view name)
{
    // Prefix and tail lengths must match what CreateWithMode builds: 10 + 6 = 16 characters, as in
    // ".quillory-aB3xY9".
    if (name.size() != kTemporaryPrefix.size() + kUniqueLength || !name.starts_with(kTemporaryPrefix))
        return false;
    const auto tail = name.substr(kTemporaryPrefix.size());
    return std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// The name does not tell whether its writer still runs, so call this before creating temporaries
// in the folder, not while one is in use.
void RemoveTemporaryFiles(const std::string& folder)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        struct stat st {};
        // Only files: a folder or link of that name is somebody else's.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(dirFd, entry->d_name, 0);
    }
}

mode_t ReplacementMode(const std::string& target, mode_t fresh)
{
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0)
        return fresh;
    if (S_ISDIR(st.st_mode))
        throw std::system_error(std::make_error_code(std::errc::is_a_directory), target);
    // A link is replaced; the bits are those of what it points to.
    if (S_ISLNK(st.st_mode) && ::stat(target.c_str(), &st) != 0)
        return fresh;
    // A rename needs write permission on the folder only, so without this check a read-only target
    // would be replaced.
    if ((st.st_mode & S_IWUSR) == 0)
        throw std::system_error(std::make_error_code(std::errc::permission_denied), target);
    return st.st_mode & 07777;
}

TAtomicFile::TAtomicFile(const std::string& target, mode_t mode)
    : target_(target)
{
    fd_ = CreateWithMode(FolderOf(target), temporary_, mode);
}

TAtomicFile::~TAtomicFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void TAtomicFile::Write(std::string_view bytes)
{
    WriteAll(fd_, bytes);
}

void TAtomicFile::Commit(bool durable)
{
    if (durable && ::fsync(fd_) != 0)
        throw SystemError("sync " + temporary_);
    const int fd = fd_;
    // Cleared before close, so that the destructor does not close the same number again when close
    // fails.
    fd_ = -1;
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0)
        throw SystemError("close " + temporary_);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw SystemError("rename " + temporary_);
    // An empty name tells the destructor that there is nothing left to delete.
    temporary_.clear();
}

} // namespace quillory
