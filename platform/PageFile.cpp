#include "platform/PageFile.h"

#include "platform/FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace quillory {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }
    int get() const { return fd_; }
    bool close()
    {
        if (fd_ < 0)
            return true;
        const bool ok = ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::string ReadWholeFile(const std::string& path)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode))
        throw EFileError("Cannot open file " + path);

    std::string bytes;
    if (st.st_size > 0)
        bytes.reserve(static_cast<size_t>(st.st_size));
    std::vector<char> chunk(1 << 16);
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EFileError("Cannot open file " + path);
        }
        if (n == 0)
            break;
        bytes.append(chunk.data(), static_cast<size_t>(n));
    }
    return bytes;
}

namespace {

// Writes what @p write puts into a temporary file beside @p path and renames
// it over the page.
void ReplacePage(const std::string& path, const std::function<bool(int fd)>& write)
{
    const auto fail = [&path]() { return EFileError("Cannot create file " + path); };

    mode_t mode = 0644;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            throw fail();
        if (S_ISLNK(st.st_mode)) {
            // The link itself is replaced; take the bits of what it points to.
            struct stat target {};
            if (::stat(path.c_str(), &target) == 0)
                st = target;
        }
        if (!S_ISLNK(st.st_mode)) {
            if ((st.st_mode & S_IWUSR) == 0)
                throw fail();
            mode = st.st_mode & 07777;
        }
    }

    std::string temp = FolderOf(path) + "/.quillory-XXXXXX";
    FileDescriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0)
        throw fail();
    const bool written = ::fchmod(fd.get(), mode) == 0 && write(fd.get())
        && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw fail();
    }
}

// Gathers small pieces into writes of a useful size; large ones go out whole.
class PieceWriter {
public:
    explicit PieceWriter(int fd) : fd_(fd) { buffer_.reserve(kBufferSize); }

    bool Add(std::string_view piece)
    {
        if (buffer_.size() + piece.size() > kBufferSize && !Flush())
            return false;
        if (piece.size() >= kBufferSize)
            return WriteAll(fd_, piece);
        buffer_.append(piece);
        return true;
    }

    bool Flush()
    {
        const bool written = WriteAll(fd_, buffer_);
        buffer_.clear();
        return written;
    }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;
    int fd_;
    std::string buffer_;
};

} // namespace

void WritePageFile(const std::string& path, std::string_view bytes)
{
    ReplacePage(path, [bytes](int fd) { return WriteAll(fd, bytes); });
}

void WritePageLines(const std::string& path, const std::vector<std::string>& lines, std::string_view lineEnd)
{
    ReplacePage(path, [&lines, lineEnd](int fd) {
        PieceWriter writer(fd);
        for (const auto& line : lines) {
            if (!writer.Add(line) || !writer.Add(lineEnd))
                return false;
        }
        return writer.Flush();
    });
}

} // namespace quillory
