#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace quillory {

/// File attribute bits, as the directory search reports them.
enum TFileAttr : int {
    faReadOnly = 1,     ///< owner write bit clear
    faHidden = 2,       ///< name begins with "."
    faSysFile = 4,      ///< never set on Linux
    faVolumeID = 8,     ///< never set on Linux
    faDirectory = 16,
    faArchive = 32,     ///< every regular file
    faReparsePoint = 1024, ///< a symbolic link
    faAnyFile = 63,
};

/// One entry of a folder search.
struct TSearchRec {
    std::string Name; ///< name without folder
    int Attr = 0;     ///< sum of TFileAttr bits
};

/// Matches @p name against a wildcard @p pattern as the Windows directory
/// search does: "*" and "?" matched case-insensitively against the whole
/// name; "*.*" matches every name.
bool WildcardMatches(std::string_view pattern, std::string_view name);

/// The attribute bits of an entry named @p name that is no link, from its
/// mode.
int ModeAttributes(mode_t mode, std::string_view name);

/// Whether a folder search with @p pattern and @p attrMask lists an entry of
/// @p name with the attribute bits @p attr: entries with the hidden, system
/// or folder attribute only when @p attrMask holds that attribute, others
/// always.
bool SearchFinds(std::string_view pattern, int attrMask, std::string_view name, int attr);

} // namespace quillory
