#include "platform/files/OpenBeneath.h"

#include "platform/files/PathParts.h"
#include "platform/files/SystemError.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace quillory {

namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
constexpr int kRaceAttempts = 100;

long Openat2(int rootFd, const std::string& path, const open_how& how)
{
    for (int attempt = 0;; ++attempt) {
        const long fd = ::syscall(SYS_openat2, rootFd, path.c_str(), &how, sizeof how);
        // EAGAIN: a rename elsewhere raced the lookup.
        if (fd >= 0 || (errno != EAGAIN && errno != EINTR) || attempt >= kRaceAttempts)
            return fd;
    }
}

// Whether openat2 answers here at all: kernels before 5.6 lack it, and
// sandboxes (seccomp profiles of containers, systemd's SystemCallFilter=)
// refuse calls they do not know with EPERM, EACCES or ENOSYS. Asked once, of
// a folder, so that no error on a user's file decides it.
bool CanOpenBeneath(int rootFd)
{
    static const bool can = [rootFd] {
        open_how how{};
        how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const long fd = Openat2(rootFd, ".", how);
        if (fd < 0)
            return false;
        ::close(static_cast<int>(fd));
        return true;
    }();
    return can;
}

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
    for (;;) {
        const auto slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        if (IsEscape(name))
            ThrowCode(EXDEV, relative);
        const bool last = slash == std::string_view::npos;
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
    if (!CanOpenBeneath(rootFd))
        return OpenBeneathStepwise(rootFd, relative, flags, mode);
    open_how how{};
    // RESOLVE_NO_SYMLINKS refuses a link at the end too, unless O_NOFOLLOW
    // asks for the link itself.
    how.flags = static_cast<__u64>((flags & ~O_NOFOLLOW) | O_CLOEXEC);
    // openat2 refuses a mode without O_CREAT or O_TMPFILE.
    how.mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const std::string path = relative.empty() ? "." : std::string(relative);
    const long fd = Openat2(rootFd, path, how);
    if (fd < 0)
        ThrowSystemError("open " + path);
    return TFileDescriptor(static_cast<int>(fd));
}

TFileDescriptor OpenRegularBeneath(int rootFd, std::string_view relative, struct stat& status)
{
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
