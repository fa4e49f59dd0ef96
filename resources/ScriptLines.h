#pragma once

#include <span>
#include <string_view>

// Defined by sources that the build generates from resources/scripts/.

namespace quillory {

/// The stored animation script, one entry a page line, in order.
std::span<const std::string_view> AnimationScriptLines();

/// The stored browser check, one entry a page line, in order.
std::span<const std::string_view> BrowserCheckLines();

/// The reveal shapes of pages for today's browsers, one entry a page line.
std::span<const std::string_view> CurrentShapeLines();

/// The effects script of pages for today's browsers, one entry a page line.
std::span<const std::string_view> CurrentScriptLines();

} // namespace quillory
