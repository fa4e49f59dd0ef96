/*
 * Lists an open folder through raw getdents64 calls, takes each entry's kind from the listing
 * where it is given there, and sorts the result by name. Reading by path merely opens the folder
 * and hands it to the descriptor version. That version reads from the descriptor's current
 * position and leaves it at the end, so a second listing needs a rewind or a fresh descriptor.
 */
#include "platform/files/FolderReader.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/SystemError.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <system_error>

namespace quillory {

namespace {

TEntryKind KindOfMode(mode_t mode)
{
    if (S_ISDIR(mode))
        return TEntryKind::Folder;
    if (S_ISREG(mode))
        return TEntryKind::File;
    if (S_ISLNK(mode))
        return TEntryKind::Link;
    return TEntryKind::Other;
}

TEntryKind KindOf(int folderFd, const dirent64& entry)
{
    switch (entry.d_type) {
    case DT_DIR:
        return TEntryKind::Folder;
    case DT_REG:
        return TEntryKind::File;
    case DT_LNK:
        return TEntryKind::Link;
    case DT_UNKNOWN: {
        // Some file systems leave the kind out of the listing.
        struct stat st {};
        // Asks about a link itself, not its target, to agree with DT_LNK. An entry that cannot be
        // asked, perhaps because it has just gone, is still listed, as Other.
        if (::fstatat(folderFd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return TEntryKind::Other;
        return KindOfMode(st.st_mode);
    }
    default:
        return TEntryKind::Other;
    }
}

} // namespace

TFolderContents ReadFolder(int folderFd)
{
    struct stat st {};
    if (::fstat(folderFd, &st) != 0)
        ThrowSystemError("stat");

    TFolderContents contents;
    contents.Device = st.st_dev;
    contents.Inode = st.st_ino;
    // Read straight from the kernel: opendir would stat the folder once more.
    alignas(dirent64) char buffer[1 << 15];
    for (;;) {
        const ssize_t n = ::getdents64(folderFd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowSystemError("read");
        }
        if (n == 0)
            break;
        for (ssize_t offset = 0; offset < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            // Records differ in length and n counts bytes, so d_reclen, not the size of the
            // struct, leads to the next one.
            offset += entry->d_reclen;
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            contents.Entries.push_back({entry->d_name, KindOf(folderFd, *entry)});
        }
    }
    // The kernel promises no order; comparing bytes gives a repeatable one, with "B" before "a".
    std::sort(contents.Entries.begin(), contents.Entries.end(),
        [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; });
    return contents;
}

TFolderContents ReadFolder(const std::string& path, bool followLink)
{
    // O_NOFOLLOW concerns the last name of the path; links further up are followed either way.
    const TFileDescriptor folder(
        ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW)));
    if (!folder.IsOpen())
        ThrowSystemError("open " + path);
    return ReadFolder(folder.get());
}

} // namespace quillory
