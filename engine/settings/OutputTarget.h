#pragma once

#include <optional>
#include <string_view>

namespace quillory {

/// The browsers that converted pages are made for.
enum class TOutputTarget {
    otIe4,     ///< Internet Explorer 4 generation: the original markup and scripts
    otCurrent, ///< today's browsers: insertions only, standard CSS and script
};

/// The name of @p target as options and the registry spell it: "ie4" or
/// "current".
constexpr std::string_view TargetName(TOutputTarget target)
{
    return target == TOutputTarget::otCurrent ? "current" : "ie4";
}

/// The target that @p name spells, or nothing for any other text.
constexpr std::optional<TOutputTarget> TargetNamed(std::string_view name)
{
    if (name == TargetName(TOutputTarget::otIe4))
        return TOutputTarget::otIe4;
    if (name == TargetName(TOutputTarget::otCurrent))
        return TOutputTarget::otCurrent;
    return std::nullopt;
}

} // namespace quillory
