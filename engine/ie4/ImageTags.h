#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillory {

/// The 0-based positions @p into bytes into each image tag of @p line that
/// begins with "<img src" (any letter case), in line order, as the image
/// passes find them: each is searched after the "<img" of the one before, with
/// the first "<img " still ahead followed by one space only, so that several
/// blanks before "src" count when that "<img " is the image itself.
std::vector<std::size_t> ImageSourceTags(std::string_view line, std::size_t into);

} // namespace quillory
