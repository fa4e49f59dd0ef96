#pragma once

#include <unistd.h>

#include <utility>

namespace quillory {

/// Owns an open file descriptor and closes it when it goes.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd = -1) : fd_(fd) {}
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    TFileDescriptor(TFileDescriptor&& other) noexcept
        : fd_(std::exchange(other.fd_, -1))
    {
    }
    TFileDescriptor& operator=(TFileDescriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~TFileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    /// Gives the descriptor up without closing it, for a new owner.
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace quillory
