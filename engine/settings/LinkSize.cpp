/*
 * Checks a link size as finished text and as text still being typed, and turns a finished one into
 * a CSS font size. Both checks split the text after its leading digits and points: the front must
 * be a number, the rest a unit. Text without such a front is looked up among the keywords.
 */
#include "engine/settings/LinkSize.h"

#include "text/AsciiCase.h"

#include <algorithm>
#include <array>

namespace quillory {

namespace {

constexpr std::array<std::string_view, 17> kUnits{
    "px", "pt", "pc", "in", "cm", "mm", "q", "em", "rem", "ex", "ch", "vw", "vh", "vmin", "vmax", "%", "lh"};

constexpr std::string_view kNormal = "normal";

// The count must match the words: a surplus entry would be empty, and an empty text would then
// pass as a keyword.
constexpr std::array<std::string_view, 11> kKeywords{kNormal, "xx-small", "x-small", "small", "medium", "large",
    "x-large", "xx-large", "xxx-large", "smaller", "larger"};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the number that @p text begins with, point and all.
std::size_t NumberLength(std::string_view text)
{
    // Counts points without judging them: "1.2.3em" gives 5, and IsDecimalNumber then refuses
    // "1.2.3".
    const auto end = std::find_if_not(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == '.'; });
    return static_cast<std::size_t>(end - text.begin());
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

template <typename List> bool AnyIs(const List& words, std::string_view text)
{
    // Only the text is lowered, so the lists must be in lower case.
    return std::find(words.begin(), words.end(), Lower(text)) != words.end();
}

template <typename List> bool AnyBeginsWith(const List& words, std::string_view text)
{
    const std::string lower = Lower(text);
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return word.starts_with(lower); });
}

} // namespace

bool IsDecimalNumber(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Digits are needed on both sides of a point, so ".5" and "12." are refused.
    return !whole.empty() && std::all_of(whole.begin(), whole.end(), IsDigit)
        && (point == std::string_view::npos
            || (!fraction.empty() && std::all_of(fraction.begin(), fraction.end(), IsDigit)));
}

bool IsLinkSize(std::string_view text)
{
    const std::size_t number = NumberLength(text);
    if (number == 0)
        return AnyIs(kKeywords, text);
    // The unit must follow at once: "12px" splits into "12" and "px", while "12 px" leaves " px",
    // which is no unit.
    return IsDecimalNumber(text.substr(0, number)) && (number == text.size() || AnyIs(kUnits, text.substr(number)));
}

bool BeginsLinkSize(std::string_view text)
{
    const std::size_t number = NumberLength(text);
    // An empty text passes, since every keyword begins with it. This return also ensures that
    // digits.back() below has a character to read.
    if (number == 0)
        return AnyBeginsWith(kKeywords, text);
    const std::string_view digits = text.substr(0, number);
    // "12." is on its way to "12.5".
    const bool numberSoFar =
        IsDecimalNumber(digits) || (digits.back() == '.' && IsDecimalNumber(digits.substr(0, number - 1)));
    // A unit may only begin after a finished number: "1.5e" can become "1.5em", but "12.p" is
    // refused.
    return numberSoFar
        && (number == text.size() || (IsDecimalNumber(digits) && AnyBeginsWith(kUnits, text.substr(number))));
}

bool NamesItsUnit(std::string_view text)
{
    return IsLinkSize(text) && !IsDecimalNumber(text) && Lower(text) != kNormal;
}

std::string LinkFontSize(std::string_view linkSize)
{
    if (IsDecimalNumber(linkSize))
        return std::string(linkSize) + "pt";
    // The text keeps its case: "14PX" comes back as typed.
    return NamesItsUnit(linkSize) ? std::string(linkSize) : std::string();
}

} // namespace quillory
