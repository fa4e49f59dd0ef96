#pragma once

#include <sys/stat.h>

#include <system_error>

namespace quillory {

/// What CopyContents throws: the system's reason, and the side that failed.
class ECopySide : public std::system_error {
public:
    ECopySide(int error, bool writing);
    /// Whether it was the writing that failed, not the reading.
    bool Writing() const { return writing_; }

private:
    bool writing_;
};

/// Copies the regular file @p from, whose fstat is @p status, into the empty
/// file @p to. A file with holes keeps them, as "cp --sparse=auto" does, so
/// that a file that costs no disk costs none in the copy either; the kernel
/// copies without a trip through this process where it can.
/// Throws ECopySide.
void CopyContents(int from, int to, const struct stat& status);

} // namespace quillory
