#pragma once

#include <string>
#include <string_view>

namespace quillory {

/// Whether @p text is a decimal number without sign: "12", "10.5".
bool IsDecimalNumber(std::string_view text);

/// Whether @p text is a hover font size that a style sheet can hold:
/// "normal", a number of points ("12"), a number with a unit of length or
/// "%" ("14px", "1.2em") or a size keyword ("large"), letters in any case.
/// Anything else would reach every page as it was typed.
bool IsLinkSize(std::string_view text);

/// Whether @p text can still grow into a link size as it is typed.
bool BeginsLinkSize(std::string_view text);

/// Whether the link size @p text names its own unit or is a size keyword:
/// a bare number is points, and "normal" is the link's own size.
bool NamesItsUnit(std::string_view text);

/// The font size that a link size asks of today's browsers: a bare number
/// is points; "normal", or a text that is no link size, leaves the link's
/// own size (empty).
std::string LinkFontSize(std::string_view linkSize);

} // namespace quillory
