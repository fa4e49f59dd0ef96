#include "platform/registry/HiveFile.h"

#include "platform/AtomicFile.h"
#include "platform/DescriptorIo.h"
#include "platform/FileDescriptor.h"
#include "platform/FileError.h"
#include "platform/FolderIdentity.h"
#include "platform/PageFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <utility>

namespace quillory {

namespace {

// Holds an exclusive flock on the lock file for as long as it lives.
class HiveLock {
public:
    explicit HiveLock(const std::string& lockPath)
        : fd_(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
            }
        }
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    ~HiveLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Held() const { return fd_ >= 0; }

private:
    int fd_;
};

bool IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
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
        std::FILE* file = std::fopen(name.c_str(), "wbx");
        if (file == nullptr) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        return std::fclose(file) == 0 && written;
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
    if (path_.empty() || !Exists(path_))
        return {};
    try {
        return THive::Parse(ReadWholeFile(path_));
    } catch (const EFileError&) {
        return {};
    }
}

std::string THiveFile::Trouble() const
{
    if (path_.empty() || !Exists(path_))
        return {};
    const auto cannotRead = [this](int error) {
        return "Cannot read settings file " + path_ + ": " + std::generic_category().message(error);
    };
    const TFileDescriptor fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!fd.IsOpen() || ::fstat(fd.get(), &st) != 0)
        return cannotRead(errno);
    if (S_ISDIR(st.st_mode))
        return cannotRead(EISDIR);
    std::string text;
    try {
        text = ReadToEnd(fd.get(), static_cast<std::size_t>(st.st_size));
    } catch (const std::system_error& error) {
        return cannotRead(error.code().value());
    }
    return THive::Parse(text).Damaged() ? "Settings file " + path_ + " is damaged" : std::string();
}

bool THiveFile::Update(const std::function<bool(THive&)>& change) const
{
    const auto slash = path_.rfind('/');
    if (slash == std::string::npos || slash == 0 || !MakeFolders(path_.substr(0, slash)))
        return false;
    const HiveLock lock(path_ + ".lock");
    if (!lock.Held())
        return false;
    try {
        const std::string stored = Exists(path_) ? ReadWholeFile(path_) : std::string();
        THive hive = THive::Parse(stored);
        const bool damaged = hive.Damaged();
        if (!change(hive))
            return true;
        if (damaged && !KeepDamagedCopy(path_, stored))
            return false;
        // A new hive is the user's alone, as its folder is.
        TAtomicFile file(path_, ReplacementMode(path_, 0600));
        file.Write(hive.Format());
        file.Commit(true);
        return true;
    } catch (const EFileError&) {
        return false;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace quillory
