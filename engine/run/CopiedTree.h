#pragma once

#include "platform/files/DirectorySearch.h"
#include "platform/files/ShellCopy.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace quillory {

/// The destination as one copy left it, for the walk to search without
/// asking the disk: it holds what the copy made and the files it held back,
/// and nothing else that stands in the destination.
class TCopiedTree {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit TCopiedTree(const std::vector<TCopiedEntry>& entries);

    /// Searches a folder of the tree as the Windows directory search searches
    /// a folder on the disk: the entries whose names match the pattern of
    /// @p pathPattern (a folder, "/" and a wildcard), kept as SearchFinds
    /// keeps them, sorted by name.
    std::vector<TSearchRec> Search(const std::string& pathPattern, int attrMask) const;

    /// The index in the copy's entries of what stands at @p path, or npos.
    std::size_t Find(const std::string& path) const;

    /// The files named like pages; links are none.
    std::size_t PageCount() const { return pages_; }

private:
    struct Item {
        std::string Name;
        std::size_t Entry;
    };

    const std::vector<TCopiedEntry>& entries_;
    std::unordered_map<std::string, std::vector<Item>> folders_;
    std::size_t pages_ = 0;
};

} // namespace quillory
