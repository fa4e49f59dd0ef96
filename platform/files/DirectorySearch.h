#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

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

/// One entry found by FindEntries.
struct TSearchRec {
    std::string Name; ///< name without folder
    int Attr = 0;     ///< sum of TFileAttr bits
};

/// Lists the entries of a folder whose names match a wildcard pattern, as the
/// Windows directory search does. @p pathPattern is a folder followed by "/"
/// and a pattern of "*" and "?" matched case-insensitively against the whole
/// name; "*.*" matches every name. Entries with the hidden, system or folder
/// attribute are returned only when @p attrMask holds that attribute; other
/// entries are always returned. "." and ".." are listed when the pattern
/// matches them. Entries come sorted by name; a folder that cannot be read
/// yields nothing.
std::vector<TSearchRec> FindEntries(const std::string& pathPattern, int attrMask);

/// Matches @p name against a wildcard @p pattern the way FindEntries does.
bool WildcardMatches(std::string_view pattern, std::string_view name);

/// The attribute bits of an entry named @p name that is no link, from its
/// mode.
int ModeAttributes(mode_t mode, std::string_view name);

/// Whether FindEntries with @p pattern and @p attrMask returns an entry of
/// @p name with the attribute bits @p attr.
bool SearchFinds(std::string_view pattern, int attrMask, std::string_view name, int attr);

} // namespace quillory
