/*
 * Opens paths below a root descriptor while refusing links and any way out of the root.
 * OpenBeneath lets the kernel enforce this in one openat2 call and turns to OpenBeneathStepwise,
 * which walks name by name, once the kernel reports that it lacks the call. The helpers for
 * regular files and parent folders build on OpenBeneath, so they keep the same rules.
 */
#include "platform/OpenBeneath.h"

#include "platform/PathParts.h"
#include "platform/SystemError.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace quillory {

namespace {

// O_PATH needs no read permission on the folder, so a walk can pass through folders that may be
// searched but not listed.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
constexpr int kRaceAttempts = 100;

// Shared by all threads. Relaxed order is enough: a thread that misses the flag merely makes one
// more call that ends in ENOSYS.
std::atomic<bool> kernelLacksOpenat2{false};

[[noreturn]] void ThrowCode(int code, std::string_view relative)
{
    errno = code;
    ThrowSystemError("open " + std::string(relative));
}

bool IsEscape(std::string_view name)
{
    return name == "..";
}

// O_NOFOLLOW with O_DIRECTORY says ENOTDIR of a link; it is the link that
// stands in the way.
int LinkAwareError(int at, const std::string& name)
{
    // Saved first, since fstatat may overwrite errno.
    const int error = errno;
    struct stat st {};
    if (error == ENOTDIR && ::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        return ELOOP;
    return error;
}

} // namespace

TFileDescriptor OpenBeneathStepwise(int rootFd, std::string_view relative, int flags, mode_t mode)
{
    if (!relative.empty() && relative.front() == '/')
        ThrowCode(EXDEV, relative);
    TFileDescriptor folder;
    int at = rootFd;
    std::string_view rest = relative;
    // For "a/b/c.htm", "a" and "b" are opened as folders, each relative to the one before, and the
    // caller's flags apply to "c.htm" alone.
    for (;;) {
        const auto slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        if (IsEscape(name))
            ThrowCode(EXDEV, relative);
        const bool last = slash == std::string_view::npos;
        // An empty name comes from an empty path, a doubled slash or a trailing one; "." then
        // stays in the current folder.
        const std::string step = name.empty() ? "." : name;
        const int fd = ::openat(at, step.c_str(), (last ? flags : kFolderFlags) | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0)
            ThrowCode(LinkAwareError(at, step), relative);
        if (last)
            return TFileDescriptor(fd);
        folder = TFileDescriptor(fd);
        at = folder.get();
        rest = rest.substr(slash + 1);
    }
}

TFileDescriptor OpenBeneath(int rootFd, std::string_view relative, int flags, mode_t mode)
{
    if (!kernelLacksOpenat2.load(std::memory_order_relaxed)) {
        open_how how{};
        // RESOLVE_NO_SYMLINKS refuses a link at the end too, unless O_NOFOLLOW
        // asks for the link itself.
        how.flags = static_cast<__u64>((flags & ~O_NOFOLLOW) | O_CLOEXEC);
        // openat2 refuses a mode without O_CREAT or O_TMPFILE.
        how.mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode : 0;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const std::string path = relative.empty() ? "." : std::string(relative);
        for (int attempt = 0;; ++attempt) {
            const long fd = ::syscall(SYS_openat2, rootFd, path.c_str(), &how, sizeof how);
            if (fd >= 0)
                return TFileDescriptor(static_cast<int>(fd));
            // EAGAIN: a rename elsewhere raced the lookup.
            if ((errno == EAGAIN || errno == EINTR) && attempt < kRaceAttempts)
                continue;
            // Any other error is final, including EAGAIN once the 100 retries are used up. Only
            // ENOSYS leads to the stepwise walk.
            if (errno != ENOSYS)
                ThrowSystemError("open " + path);
            break;
        }
        kernelLacksOpenat2.store(true, std::memory_order_relaxed);
    }
    return OpenBeneathStepwise(rootFd, relative, flags, mode);
}

TFileDescriptor OpenRegularBeneath(int rootFd, std::string_view relative, struct stat& status)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO. The type check
    // follows on the open descriptor, so the status belongs to the very file that is returned.
    TFileDescriptor file = OpenBeneath(rootFd, relative, O_RDONLY | O_NONBLOCK);
    if (::fstat(file.get(), &status) != 0)
        ThrowSystemError(std::string(relative));
    if (!S_ISREG(status.st_mode))
        throw std::system_error(std::make_error_code(std::errc::not_supported), std::string(relative));
    return file;
}

TFileDescriptor OpenParentBeneath(int rootFd, std::string_view relative)
{
    return OpenBeneath(rootFd, ParentOf(relative), kFolderFlags);
}

} // namespace quillory
