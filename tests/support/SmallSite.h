#pragma once

#include "tests/support/SmallDisk.h"
#include "tests/support/TempFolder.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quillory::testing {

/// A site of small pages, each with a small picture beside it, 50 pages to a
/// folder: big enough that a run takes a while, quick to write. It lies in
/// "src" of a memory disk when the tests may mount one, so that writing and
/// removing many files stays quick on a busy disk, else of a temporary
/// folder; runs write beside it.
class TSmallSite {
public:
    explicit TSmallSite(std::size_t pages);
    TSmallSite(const TSmallSite&) = delete;
    TSmallSite& operator=(const TSmallSite&) = delete;

    /// The path of @p relative beside the site ("src" is the site).
    std::string operator/(std::string_view relative) const;

private:
    TempFolder folder_;
    SmallDisk disk_;
};

} // namespace quillory::testing
