#include "platform/files/FileContents.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace quillory {

namespace {

constexpr std::size_t kChunk = 1 << 17;

[[noreturn]] void Throw(bool writing)
{
    throw ECopySide(errno, writing);
}

// Copies @p length bytes at @p offset of both files by hand.
void CopyRangeByHand(int from, int to, off_t offset, off_t length)
{
    std::vector<char> chunk(kChunk);
    while (length > 0) {
        const ssize_t n = ::pread(from, chunk.data(), std::min<std::size_t>(chunk.size(), length), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Throw(false);
        }
        if (n == 0)
            return; // the file shrank meanwhile
        for (ssize_t written = 0; written < n;) {
            const ssize_t w =
                ::pwrite(to, chunk.data() + written, static_cast<std::size_t>(n - written), offset + written);
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                Throw(true);
            }
            written += w;
        }
        offset += n;
        length -= n;
    }
}

// Copies @p length bytes at @p offset of both files; where the file system
// does not copy between the two, by hand.
void CopyRange(int from, int to, off_t offset, off_t length)
{
    off_t in = offset;
    off_t out = offset;
    while (length > 0) {
        const ssize_t n = ::copy_file_range(from, &in, to, &out, static_cast<std::size_t>(length), 0);
        if (n == 0)
            return;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
                return CopyRangeByHand(from, to, in, length);
            // The source opened and stood still: what fails here is the writing.
            Throw(true);
        }
        length -= n;
    }
}

// Whether the file holds fewer blocks than its size needs: a hole somewhere.
bool HasHoles(const struct stat& status)
{
    return static_cast<off_t>(status.st_blocks) * 512 < status.st_size;
}

} // namespace

ECopySide::ECopySide(int error, bool writing)
    : std::system_error(error, std::generic_category())
    , writing_(writing)
{
}

void CopyContents(int from, int to, const struct stat& status)
{
    if (!HasHoles(status))
        return CopyRange(from, to, 0, status.st_size);
    for (off_t at = 0; at < status.st_size;) {
        const off_t data = ::lseek(from, at, SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO)
                break; // nothing but a hole to the end
            // A file system that cannot tell holes: copied whole.
            if (errno == EINVAL || errno == EOPNOTSUPP)
                return CopyRange(from, to, at, status.st_size - at);
            Throw(false);
        }
        const off_t hole = ::lseek(from, data, SEEK_HOLE);
        if (hole < 0)
            Throw(false);
        CopyRange(from, to, data, hole - data);
        at = hole;
    }
    // A hole at the end takes no writing, only the size.
    if (::ftruncate(to, status.st_size) != 0)
        Throw(true);
}

} // namespace quillory
