#include "engine/ie4/ImageTransitions.h"

#include "engine/ie4/ImageTags.h"
#include "engine/ie4/LineEdits.h"
#include "engine/page/SearchRule.h"

#include <string_view>

namespace quillory {

namespace {

constexpr std::string_view kScriptOpening = R"(<SCRIPT LANGUAGE="JavaScript"> )";
constexpr std::string_view kFunctionHead = " function Announce(){";
constexpr std::string_view kScriptClosing = "} Announce();</SCRIPT>";

// The statements that apply, show and play the filter of images 1 to
// @p count, in order, with room for @p more bytes after them.
std::string StartStatements(std::size_t count, std::size_t more)
{
    constexpr std::string_view kName = "picstrans";
    constexpr std::string_view kApply = ".filters[0].apply();";
    constexpr std::string_view kShow = R"(.style.visibility="visible";)";
    constexpr std::string_view kPlay = ".filters[0].play();";
    std::size_t size = more;
    for (std::size_t n = 1; n <= count; ++n)
        size += 3 * (kName.size() + std::to_string(n).size()) + kApply.size() + kShow.size() + kPlay.size();
    std::string starts;
    starts.reserve(size);
    for (std::size_t n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n);
        starts.append(kName).append(number).append(kApply);
        starts.append(kName).append(number).append(kShow);
        starts.append(kName).append(number).append(kPlay);
    }
    return starts;
}

} // namespace

void AddImageTransitions(
    const TEffectSettings& settings, TPageInHand& page, DocLines& lines, const std::vector<std::string>& browserCheck)
{
    if (page.BodyLine < 0 || static_cast<std::size_t>(page.BodyLine) >= lines.size())
        return;
    const auto body = static_cast<std::size_t>(page.BodyLine);
    const auto textAt = lines.begin() + static_cast<std::ptrdiff_t>(body) + 1;

    std::string text;
    if (textAt != lines.end()) {
        text = std::move(*textAt);
        lines.erase(textAt);
    }

    // Each image's attributes go after its "<img" and the blank that follows.
    // The search for the next image goes on in the page itself, not in the
    // attribute text put in front of the rest: made of numbers, that text
    // holds no "<img", so the same images are found.
    const std::vector<std::size_t> images = ImageSourceTags(text, std::string_view("<img ").size());
    std::string attribute;
    InsertAtPositions(text, images, [&](std::size_t k) -> std::string_view {
        attribute = " id=picstrans";
        attribute += std::to_string(k + 1);
        attribute += R"( STYLE="FILTER:revealTrans(duration=)";
        attribute += settings.OtherDur;
        attribute += ", transition=";
        attribute += settings.OtherTrans;
        attribute += R"(); visibility:hidden" )";
        return attribute;
    }, kScriptOpening.size());

    std::string tail;
    if (const std::size_t q = FindText(text, "</html>"))
        tail = CutLine(text, q - 1);
    text += kScriptOpening;

    std::string last = StartStatements(images.size(), kScriptClosing.size() + tail.size());
    last.append(kScriptClosing).append(tail);

    DocLines script;
    script.reserve(browserCheck.size() + 3);
    script.push_back(std::move(text));
    script.emplace_back(kFunctionHead);
    script.insert(script.end(), browserCheck.begin(), browserCheck.end());
    script.push_back(std::move(last));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(body) + 1, std::make_move_iterator(script.begin()),
        std::make_move_iterator(script.end()));
    page.BodyLine = static_cast<std::int32_t>(body + script.size());
}

} // namespace quillory
