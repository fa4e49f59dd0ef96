#pragma once

#include <cstddef>
#include <string>

namespace quillory::bench {

/// What a generated site's pages are like.
enum class TSiteKind {
    /// Pages of 4 KB to 128 KB, dense with links and pictures.
    Ordinary,
    /// Many small pages of a few KB, as a generated API reference has, with a
    /// long tail of very large pages whose body is one line full of links.
    Reference,
};

/// What a generated site holds.
struct TSiteMix {
    TSiteKind Kind = TSiteKind::Ordinary;
    std::size_t Pages = 1000;       ///< pages
    std::size_t PagesPerFolder = 12; ///< before a new subfolder is started
    std::size_t PagesPerPicture = 4; ///< a picture of some 8 to 64 KB for every so many pages
};

/// Writes a site of ordinary pages, pictures and a style sheet into
/// @p folder (created when missing), nested a few folders deep as real sites
/// are. The same mix always gives the same site. Returns the bytes written.
std::size_t GenerateSite(const std::string& folder, const TSiteMix& mix);

} // namespace quillory::bench
