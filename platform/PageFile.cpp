/*
 * Reads whole files into memory and replaces pages through a temporary file. Both writers hand
 * ReplacePage a callback that fills the temporary; ReplacePage picks the permission bits and
 * commits after the callback returns. If it throws, the old page stays in place. System errors
 * reach the caller as EFileError with the path.
 */
#include "platform/PageFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileDescriptor.h"
#include "platform/FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace quillory {

std::string ReadWholeFile(const std::string& path)
{
    TFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode))
        throw EFileError("Cannot open file " + path);

    std::string bytes;
    // The size is only a hint for the allocation. The loop reads until end of file, so a file that
    // grows or reports size 0 is still read whole.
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
void ReplacePage(const std::string& path, const std::function<void(TAtomicFile& file)>& write)
{
    try {
        TAtomicFile file(path, ReplacementMode(path, 0644));
        write(file);
        // Synced to disk before the rename, so the page's name does not come to stand for data
        // that was never written.
        file.Commit(true);
    } catch (const std::system_error&) {
        throw EFileError("Cannot create file " + path);
    }
}

// Gathers small pieces into writes of a useful size; large ones go out whole.
class PieceWriter {
public:
    explicit PieceWriter(TAtomicFile& file) : file_(file) { buffer_.reserve(kBufferSize); }

    void Add(std::string_view piece)
    {
        // Flushing before a large piece goes out directly keeps the bytes in order. With 65,530
        // bytes buffered, a piece of 10 would pass 65,536, so the buffer is written first and then
        // holds just those 10.
        if (buffer_.size() + piece.size() > kBufferSize)
            Flush();
        if (piece.size() >= kBufferSize)
            file_.Write(piece);
        else
            buffer_.append(piece);
    }

    void Flush()
    {
        file_.Write(buffer_);
        buffer_.clear();
    }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;
    TAtomicFile& file_;
    std::string buffer_;
};

} // namespace

void WritePageFile(const std::string& path, std::string_view bytes)
{
    ReplacePage(path, [bytes](TAtomicFile& file) { file.Write(bytes); });
}

void WritePageLines(const std::string& path, const std::vector<std::string>& lines, std::string_view lineEnd)
{
    ReplacePage(path, [&lines, lineEnd](TAtomicFile& file) {
        PieceWriter writer(file);
        for (const auto& line : lines) {
            writer.Add(line);
            writer.Add(lineEnd);
        }
        // Writes the rest of the buffer; PieceWriter has no destructor that would do it before the
        // commit.
        writer.Flush();
    });
}

} // namespace quillory
