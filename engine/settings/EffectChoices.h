#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace quillory {

/// The hover colour names offered to the user, in list order; "None" switches
/// the hover effect off.
inline constexpr std::array<std::string_view, 17> kColorNames{"None", "Black", "Maroon", "Green", "Olive", "Navy",
    "Purple", "Teal", "Gray", "Silver", "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"};

/// The hover font weights, in list order.
inline constexpr std::array<std::string_view, 13> kFontWeights{
    "normal", "bold", "bolder", "lighter", "100", "200", "300", "400", "500", "600", "700", "800", "900"};

/// The hover font styles, in list order.
inline constexpr std::array<std::string_view, 3> kFontStyles{"normal", "italic", "oblique"};

/// The animation names that the animation script understands, in list order
/// (the list's "Off" item comes before them).
inline constexpr std::array<std::string_view, 12> kAnimationNames{"flyBottom", "flyLeft", "flyRight", "flyTop",
    "flyBottomLeft", "flyBottomRight", "flyTopLeft", "flyTopRight", "flyTopRightWord", "flyBottomRightWord",
    "dropWord", "spiral"};

/// Reveal transitions are numbered 0 to this value; the last is random.
inline constexpr int kLastTransition = 23;

/// Effect durations run from 0 to this many seconds.
inline constexpr int kLongestDuration = 60;

/// The animations that move words rather than whole elements; they never
/// move images.
inline constexpr std::array<std::string_view, 3> kWordAnimationNames{"flyTopRightWord", "flyBottomRightWord", "dropWord"};

/// Whether @p animation is one of kWordAnimationNames.
inline constexpr bool IsWordAnimation(std::string_view animation)
{
    return std::find(kWordAnimationNames.begin(), kWordAnimationNames.end(), animation) != kWordAnimationNames.end();
}

} // namespace quillory
