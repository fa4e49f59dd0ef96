/*
 * Reads a file into a string and reports a failure to open, stat or read it as the same
 * EFileError, without the system's reason.
 */
#include "platform/files/PageFile.h"

#include "platform/files/DescriptorIo.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/FileError.h"
#include "platform/files/FileMessages.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <system_error>

namespace quillory {

std::string ReadWholeFile(const std::string& path)
{
    TFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    // Opening a folder for reading succeeds, so folders are turned away by their mode.
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode))
        throw EFileError(OpenFileMessage(path));
    try {
        return ReadToEnd(fd.get(), static_cast<std::size_t>(st.st_size));
    } catch (const std::system_error&) {
        throw EFileError(OpenFileMessage(path));
    }
}

} // namespace quillory
