#include "platform/files/PageFile.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/DescriptorIo.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/FileError.h"
#include "platform/files/FileMessages.h"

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
        throw EFileError(OpenFileMessage(path));
    try {
        return ReadToEnd(fd.get(), static_cast<std::size_t>(st.st_size));
    } catch (const std::system_error&) {
        throw EFileError(OpenFileMessage(path));
    }
}

namespace {

// Writes what @p write puts into a temporary file beside @p path and renames
// it over the page.
void ReplacePage(const std::string& path, const std::function<void(TAtomicFile& file)>& write)
{
    try {
        TAtomicFile file(path, ReplacementMode(path, 0644));
        write(file);
        file.Commit(true);
    } catch (const std::system_error&) {
        throw EFileError(CreateFileMessage(path));
    }
}

} // namespace

void WritePageFile(const std::string& path, std::string_view bytes)
{
    ReplacePage(path, [bytes](TAtomicFile& file) { file.Write(bytes); });
}

void WritePageLines(const std::string& path, const std::vector<std::string>& lines, std::string_view lineEnd)
{
    ReplacePage(path, [&lines, lineEnd](TAtomicFile& file) { WriteLines(file.Descriptor(), lines, lineEnd); });
}

} // namespace quillory
