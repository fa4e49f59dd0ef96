#include "platform/files/DescriptorIo.h"

#include "platform/files/SystemError.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quillory {

namespace {

// Gathers small pieces into writes of a useful size; large ones go out whole.
class PieceWriter {
public:
    explicit PieceWriter(int fd) : fd_(fd) { buffer_.reserve(kBufferSize); }

    void Add(std::string_view piece)
    {
        if (buffer_.size() + piece.size() > kBufferSize)
            Flush();
        if (piece.size() >= kBufferSize)
            WriteAll(fd_, piece);
        else
            buffer_.append(piece);
    }

    void Flush()
    {
        WriteAll(fd_, buffer_);
        buffer_.clear();
    }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;
    int fd_;
    std::string buffer_;
};

} // namespace

std::string ReadToEnd(int fd, std::size_t sizeHint)
{
    constexpr std::size_t kReadAtOnce = 1 << 16;
    // Read straight into the string, a whole page in one call: one more byte
    // than the hint lets the read that finds the end go without a regrowth.
    std::string bytes(sizeHint + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        // The string's room still doubles as it grows; only the part a
        // read may fill is written first, so memory not yet read into is
        // not taken.
        if (filled == bytes.size())
            bytes.resize(filled + kReadAtOnce);
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowSystemError("read");
        }
        if (n == 0) {
            bytes.resize(filled);
            return bytes;
        }
        filled += static_cast<std::size_t>(n);
    }
}

void WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowSystemError("write");
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void WriteAll(int fd, std::span<const std::string_view> pieces)
{
    // Callers hand over a few pieces, far fewer than IOV_MAX.
    std::vector<iovec> left;
    for (const std::string_view piece : pieces) {
        if (!piece.empty())
            left.push_back({const_cast<char*>(piece.data()), piece.size()});
    }
    for (std::size_t first = 0; first < left.size();) {
        const ssize_t n = ::writev(fd, left.data() + first, static_cast<int>(left.size() - first));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowSystemError("write");
        }
        // What went out: whole pieces, then the front of the next one.
        auto written = static_cast<std::size_t>(n);
        for (; first < left.size() && written >= left[first].iov_len; ++first)
            written -= left[first].iov_len;
        if (first < left.size()) {
            left[first].iov_base = static_cast<char*>(left[first].iov_base) + written;
            left[first].iov_len -= written;
        }
    }
}

void WriteLines(int fd, const std::vector<std::string>& lines, std::string_view lineEnd)
{
    PieceWriter writer(fd);
    for (const auto& line : lines) {
        writer.Add(line);
        writer.Add(lineEnd);
    }
    writer.Flush();
}

} // namespace quillory
