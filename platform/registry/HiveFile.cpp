#include "platform/registry/HiveFile.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/DescriptorIo.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/FileError.h"
#include "platform/files/FolderIdentity.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace quillory {

namespace {

// The largest settings file that is read: a hive of folders and a few
// choices takes a few hundred bytes, and anything far larger is no hive.
constexpr std::size_t kLargestHive = std::size_t{1} << 20;

// Another program holding the lock longer than this is not waited for.
constexpr auto kLockPatience = std::chrono::seconds(2);

std::mutex troubleGuard;
std::string lastStoreTrouble;

void SetStoreTrouble(std::string trouble)
{
    const std::lock_guard guard(troubleGuard);
    lastStoreTrouble = std::move(trouble);
}

// A wait for the lock in a thread of its own, which the caller may give up:
// the kernel hands a lock to those waiting for it in turn, which no polling
// matches, and a lock that comes after the caller gave up is let go at once.
struct LockWait {
    std::mutex Guard;
    std::condition_variable Done;
    int Fd = -1;
    bool Taken = false;
    bool GivenUp = false;
};

// Holds an exclusive flock on the lock file for as long as it lives; waits
// for it a little at most.
class HiveLock {
public:
    explicit HiveLock(const std::string& lockPath)
        : fd_(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600))
    {
        if (!fd_.IsOpen() || ::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK) {
            fd_ = TFileDescriptor();
            return;
        }
        auto wait = std::make_shared<LockWait>();
        wait->Fd = fd_.get();
        std::thread([wait] {
            while (::flock(wait->Fd, LOCK_EX) != 0 && errno == EINTR) {
            }
            const std::lock_guard guard(wait->Guard);
            if (wait->GivenUp)
                ::close(wait->Fd);
            wait->Taken = true;
            wait->Done.notify_one();
        }).detach();
        std::unique_lock guard(wait->Guard);
        if (!wait->Done.wait_for(guard, kLockPatience, [&] { return wait->Taken; })) {
            // The waiting thread closes the file once it gets the lock.
            wait->GivenUp = true;
            (void)fd_.Release();
        }
    }
    bool Held() const { return fd_.IsOpen(); }

private:
    TFileDescriptor fd_;
};

// What a settings file holds, read without waiting on a FIFO or a device and
// only from a plain file of a sane size.
struct HiveBytes {
    bool Missing = false;
    std::string Bytes;
    /// Why the file could not be read; empty when it was.
    std::string Reason;
};

HiveBytes ReadHiveBytes(const std::string& path)
{
    HiveBytes read;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        read.Missing = errno == ENOENT;
        read.Reason = read.Missing ? std::string() : std::generic_category().message(errno);
        return read;
    }
    if (S_ISDIR(st.st_mode)) {
        read.Reason = std::generic_category().message(EISDIR);
        return read;
    }
    if (!S_ISREG(st.st_mode)) {
        read.Reason = "not a plain file";
        return read;
    }
    const TFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.IsOpen() || ::fstat(fd.get(), &st) != 0) {
        read.Reason = std::generic_category().message(errno);
        return read;
    }
    if (!S_ISREG(st.st_mode)) {
        read.Reason = "not a plain file";
        return read;
    }
    if (static_cast<std::size_t>(st.st_size) > kLargestHive) {
        read.Reason = "larger than 1 MB";
        return read;
    }
    try {
        read.Bytes = ReadToEnd(fd.get(), static_cast<std::size_t>(st.st_size));
    } catch (const std::system_error& error) {
        read.Reason = error.code().message();
    }
    if (read.Bytes.size() > kLargestHive) {
        read.Bytes.clear();
        read.Reason = "larger than 1 MB";
    }
    return read;
}

std::string CannotRead(const std::string& path, const std::string& reason)
{
    return "Cannot read settings file " + path + ": " + reason;
}

std::string CannotStore(const std::string& path, const std::string& reason)
{
    return "Cannot store settings in " + path + ": " + reason;
}

bool IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// Creates the folder and the missing folders above it, private to the user.
bool MakeFolders(const std::string& folder)
{
    for (auto slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const auto partial = folder.substr(0, slash);
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    return IsFolder(folder);
}

std::string Timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc {};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Keeps the bytes of a damaged hive under a name of their own, never
// overwriting an earlier copy.
bool KeepDamagedCopy(const std::string& path, const std::string& bytes)
{
    const std::string stem = path + ".damaged-" + Timestamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string name = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        // The user's settings, as private as the file they come from.
        const int file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        bool written = true;
        try {
            WriteAll(file, bytes);
        } catch (const std::system_error&) {
            written = false;
        }
        return ::close(file) == 0 && written;
    }
    return false;
}

} // namespace

std::string CurrentUserHivePath()
{
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); IsAbsolute(xdg)) {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); IsAbsolute(home)) {
        config = std::string(home) + "/.config";
    } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && IsAbsolute(user->pw_dir)) {
        config = std::string(user->pw_dir) + "/.config";
    } else {
        return {};
    }
    return config + "/quillory/user.reg";
}

THiveFile::THiveFile(std::string path) : path_(std::move(path)) {}

THive THiveFile::Load() const
{
    if (path_.empty())
        return {};
    const HiveBytes read = ReadHiveBytes(path_);
    return read.Missing || !read.Reason.empty() ? THive() : THive::Parse(read.Bytes);
}

THiveTrouble THiveFile::Trouble() const
{
    if (path_.empty())
        return {};
    const HiveBytes read = ReadHiveBytes(path_);
    if (read.Missing)
        return {};
    if (!read.Reason.empty())
        return {CannotRead(path_, read.Reason), false};
    if (THive::Parse(read.Bytes).Damaged())
        return {"Settings file " + path_ + " is damaged", true};
    return {};
}

bool THiveFile::Update(const std::function<bool(THive&)>& change) const
{
    const auto fail = [this](const std::string& trouble) {
        SetStoreTrouble(trouble);
        return false;
    };
    const auto slash = path_.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return fail(CannotStore(path_, "no place for settings"));
    if (!MakeFolders(path_.substr(0, slash)))
        return fail(CannotStore(path_, "cannot make its folder"));
    const HiveLock lock(path_ + ".lock");
    if (!lock.Held())
        return fail(CannotStore(path_, "another program holds its lock"));
    const HiveBytes read = ReadHiveBytes(path_);
    // What cannot be read is never replaced: it may be the user's.
    if (!read.Reason.empty())
        return fail(CannotRead(path_, read.Reason));
    THive hive = THive::Parse(read.Bytes);
    const bool damaged = hive.Damaged();
    if (!change(hive))
        return true;
    if (damaged && !KeepDamagedCopy(path_, read.Bytes))
        return fail(CannotStore(path_, "cannot keep a copy of the damaged file"));
    try {
        // A new hive is the user's alone, as its folder is.
        TAtomicFile file(path_, ReplacementMode(path_, 0600));
        file.Write(hive.Format());
        file.Commit(true);
    } catch (const std::system_error& error) {
        return fail(CannotStore(path_, error.code().message()));
    }
    SetStoreTrouble({});
    return true;
}

std::string LastHiveStoreTrouble()
{
    const std::lock_guard guard(troubleGuard);
    return lastStoreTrouble;
}

} // namespace quillory
