#pragma once

#include <cstdint>
#include <string>

namespace quillory {

/// The page being converted and what the passes tell each other of it. Each
/// conversion of a page owns one, so that pages converted at the same time
/// share nothing writable.
struct TPageInHand {
    std::int32_t BodyLine = 0; ///< index of the last line holding "<body"
    bool AnimInserted = false; ///< the animation pass marked something on this page
    std::string ToRoot; ///< from the page up to the destination's root: "../" a folder level
};

} // namespace quillory
