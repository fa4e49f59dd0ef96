#include "platform/files/RunClaim.h"

#include "platform/files/DescriptorIo.h"
#include "platform/files/SystemError.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace quillory {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNotePrefix = "run-";
constexpr const char* kClaimsLock = "claims.lock";
// Claims are looked at and noted in a moment; a holder stopped for longer
// than this is not waited for.
constexpr auto kLockPatience = std::chrono::seconds(10);

struct FolderId {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool operator==(const FolderId&) const = default;
};

// What a claim notes: the claimed folder and every folder above it, the
// claimed one first, and the folder as its run named it.
struct Note {
    std::vector<FolderId> Chain;
    std::string Folder;
};

// The claims cannot be kept: what and why.
class EClaimsUnavailable : public std::system_error {
public:
    using std::system_error::system_error;
};

[[noreturn]] void Unavailable(int error, const std::string& what)
{
    throw EClaimsUnavailable(error, std::generic_category(), what);
}

FolderId IdOf(const struct stat& st)
{
    return {st.st_dev, st.st_ino};
}

// The open folder @p fd and every folder above it, climbing by "..", which
// the kernel resolves, not by a path that could lead elsewhere.
std::vector<FolderId> Chain(int fd)
{
    std::vector<FolderId> chain;
    struct stat st {};
    TFileDescriptor here(::openat(fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    while (here.IsOpen() && ::fstat(here.get(), &st) == 0) {
        if (!chain.empty() && chain.back() == IdOf(st))
            break; // the root is its own parent
        chain.push_back(IdOf(st));
        here = TFileDescriptor(::openat(here.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return chain;
}

bool Holds(const std::vector<FolderId>& chain, const FolderId& id)
{
    return std::find(chain.begin(), chain.end(), id) != chain.end();
}

std::string NoteText(const Note& note)
{
    std::ostringstream text;
    for (const FolderId& id : note.Chain)
        text << id.Device << ':' << id.Inode << ' ';
    text << '\n' << note.Folder;
    return text.str();
}

std::optional<Note> ParseNote(const std::string& text)
{
    const std::size_t end = text.find('\n');
    if (end == std::string::npos)
        return std::nullopt;
    Note note;
    std::istringstream ids(text.substr(0, end));
    FolderId id;
    char colon = 0;
    while (ids >> id.Device >> colon >> id.Inode && colon == ':')
        note.Chain.push_back(id);
    if (note.Chain.empty())
        return std::nullopt;
    note.Folder = text.substr(end + 1);
    return note;
}

// A folder that nobody but this process's user may look into or change.
bool IsPrivateFolder(const struct stat& st)
{
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// Opens the claims folder, making it and the missing folders on its way,
// private to the user.
TFileDescriptor OpenClaimsFolder()
{
    const std::string path = RunClaimsFolder();
    if (path.empty())
        Unavailable(ENOENT, "no home folder to keep claims in");
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string partial = path.substr(0, slash);
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            Unavailable(errno, "cannot make " + partial);
        if (slash == std::string::npos)
            break;
    }
    TFileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!folder.IsOpen() || ::fstat(folder.get(), &st) != 0)
        Unavailable(errno, "cannot open " + path);
    if (!IsPrivateFolder(st))
        Unavailable(EPERM, path + " is not the user's own");
    return folder;
}

// Holds the lock under which claims are looked at and noted.
class ClaimsLock {
public:
    explicit ClaimsLock(int claimsFd)
        : fd_(::openat(claimsFd, kClaimsLock, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600))
    {
        if (!fd_.IsOpen())
            Unavailable(errno, std::string("cannot open ") + kClaimsLock);
        const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
        auto pause = std::chrono::milliseconds(1);
        while (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                Unavailable(errno, std::string("cannot lock ") + kClaimsLock);
            if (std::chrono::steady_clock::now() >= giveUp)
                Unavailable(ETIMEDOUT, std::string("cannot lock ") + kClaimsLock);
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(100));
        }
    }

private:
    TFileDescriptor fd_;
};

// The notes of the claims that are held; those whose holder is gone are
// removed.
std::vector<Note> HeldNotes(int claimsFd)
{
    std::vector<Note> notes;
    const int listing = ::openat(claimsFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        Unavailable(errno, "cannot list claims");
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listing), ::closedir);
    if (!dir) {
        ::close(listing);
        Unavailable(errno, "cannot list claims");
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!std::string_view(entry->d_name).starts_with(kNotePrefix))
            continue;
        const TFileDescriptor note(::openat(claimsFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!note.IsOpen())
            continue;
        if (::flock(note.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(claimsFd, entry->d_name, 0);
            continue;
        }
        try {
            if (auto parsed = ParseNote(ReadToEnd(note.get())))
                notes.push_back(std::move(*parsed));
        } catch (const std::system_error&) {
            // A note that cannot be read stands against nothing.
        }
    }
    return notes;
}

// The folders from @p path up to the root, for a path that may not exist
// yet: those of the deepest folder that does. Tells whether that is @p path.
std::vector<FolderId> ChainTowards(const std::string& path, bool& exists)
{
    fs::path at = fs::absolute(path);
    exists = true;
    for (;;) {
        const TFileDescriptor folder(::open(at.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (folder.IsOpen())
            return Chain(folder.get());
        exists = false;
        if (!at.has_relative_path())
            return {};
        at = at.has_filename() ? at.parent_path() : at.parent_path().parent_path();
    }
}

std::string NoteName()
{
    static std::atomic<unsigned> made{0};
    return std::string(kNotePrefix) + std::to_string(::getpid()) + "-" + std::to_string(made++);
}

} // namespace

EFolderClaimed::EFolderClaimed(std::string holder)
    : std::runtime_error("claimed by the conversion into " + holder)
    , holder_(std::move(holder))
{
}

std::string RunClaimsFolder()
{
    struct stat st {};
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        IsAbsolute(runtime) && ::stat(runtime, &st) == 0 && IsPrivateFolder(st))
        return std::string(runtime) + "/quillory";
    if (::geteuid() == 0)
        return "/run/quillory";
    if (const passwd* user = ::getpwuid(::geteuid()); user != nullptr && IsAbsolute(user->pw_dir))
        return std::string(user->pw_dir) + "/.cache/quillory/runs";
    return {};
}

TRunClaim::TRunClaim(const std::string& folder)
{
    try {
        Claim(folder);
    } catch (const EClaimsUnavailable& failure) {
        claims_ = TFileDescriptor();
        note_ = TFileDescriptor();
        unclaimed_ = failure.what();
        if (!folder_.IsOpen())
            Open(folder);
    }
}

void TRunClaim::Claim(const std::string& folder)
{
    claims_ = OpenClaimsFolder();
    const ClaimsLock lock(claims_.get());
    bool exists = false;
    const std::vector<FolderId> towards = ChainTowards(folder, exists);
    for (const Note& note : HeldNotes(claims_.get())) {
        // Another run at or above the folder, or, when it is there already,
        // one below it.
        if (Holds(towards, note.Chain.front()) || (exists && !towards.empty() && Holds(note.Chain, towards.front())))
            throw EFolderClaimed(note.Folder);
    }
    Open(folder);

    const std::string name = NoteName();
    note_ = TFileDescriptor(
        ::openat(claims_.get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!note_.IsOpen())
        Unavailable(errno, "cannot note claim " + name);
    noteName_ = name;
    try {
        if (::flock(note_.get(), LOCK_EX | LOCK_NB) != 0)
            Unavailable(errno, "cannot lock claim " + name);
        WriteAll(note_.get(), NoteText({Chain(folder_.get()), folder}));
    } catch (const std::system_error& failure) {
        ::unlinkat(claims_.get(), noteName_.c_str(), 0);
        noteName_.clear();
        Unavailable(failure.code().value(), failure.what());
    }
}

void TRunClaim::Open(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::system_error(error, "create " + folder);
    folder_ = TFileDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder_.IsOpen())
        ThrowSystemError("open " + folder);
}

TRunClaim::~TRunClaim()
{
    // Taken away while still locked, so that nobody takes it for a lapsed one.
    if (!noteName_.empty())
        ::unlinkat(claims_.get(), noteName_.c_str(), 0);
}

} // namespace quillory
