#pragma once

#include <cstddef>
#include <string>

namespace quillory::bench {

/// What a generated site holds.
struct TSiteMix {
    std::size_t Pages = 1000;       ///< pages, from 4 KB to 128 KB each
    std::size_t PagesPerFolder = 12; ///< before a new subfolder is started
    std::size_t PagesPerPicture = 4; ///< a picture of some 8 to 64 KB for every so many pages
};

/// Writes a site of ordinary pages, pictures and a style sheet into
/// @p folder (created when missing), nested a few folders deep as real sites
/// are. The same mix always gives the same site. Returns the bytes written.
std::size_t GenerateSite(const std::string& folder, const TSiteMix& mix);

} // namespace quillory::bench
