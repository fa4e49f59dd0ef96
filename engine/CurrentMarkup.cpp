/*
 * Writes the marks and the head block that carry the effects of a page, and takes them out again
 * so that a page can be converted anew. Both directions share the constants below, so a change to
 * an opening or a name also changes what WithoutCurrentMarkup recognises in pages already written.
 * Settings reach the markup only through Token or IsNumber, which drop what does not fit.
 */
#include "engine/CurrentMarkup.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quillory {

namespace {

constexpr std::string_view kStyleOpening = "<style data-quillory>";
// Left open, because HeadBlock may add attributes before the closing bracket.
constexpr std::string_view kScriptOpening = "<script data-quillory";
constexpr std::string_view kScriptClosing = "</script>";
constexpr std::string_view kRevealName = " data-quillory-reveal=\"";
constexpr std::string_view kAnimateName = " data-quillory-animate=\"";

// A setting as a single CSS or attribute token: settings are texts that
// reach the page unchecked, so only letters, digits, "#", "." and "-" pass.
std::string Token(std::string_view text)
{
    // Other characters are dropped, not replaced: "#f00; }" gives "#f00". As no quote survives,
    // the first quote after a mark's opening one is its end, which PastValue relies on.
    std::string token;
    std::copy_if(text.begin(), text.end(), std::back_inserter(token), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#' || c == '.'
            || c == '-';
    });
    return token;
}

// "12" and "0.5" pass; "", ".5", "5.", "-1" and "1.2.3" do not.
bool IsNumber(std::string_view text)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    return !whole.empty() && std::all_of(whole.begin(), whole.end(), digit)
        && (point == std::string_view::npos || (!fraction.empty() && std::all_of(fraction.begin(), fraction.end(), digit)));
}

std::string Declaration(std::string_view property, const std::string& value)
{
    // An empty value gives no declaration at all, so the rule leaves that property alone.
    return value.empty() ? std::string() : " " + std::string(property) + ": " + value + ";";
}

std::string HoverRule(const TEffectSettings& settings)
{
    // "12" becomes "12pt", while "12px" is not a number and leaves the size out.
    const std::string size = IsNumber(settings.LinkSize) ? settings.LinkSize + "pt" : std::string();
    return "[data-quillory-hover].quillory-hover {" + Declaration("font-size", size)
        + Declaration("color", Token(settings.LinkColor)) + Declaration("font-weight", Token(settings.FontWeight))
        + Declaration("font-style", Token(settings.FontStyle)) + " }";
}

std::string Seconds(const std::string& duration)
{
    return IsNumber(duration) ? duration : "0";
}

// "N S": the transition number and its seconds, as the script reads them.
std::string TransitionValue(const std::string& transition, const std::string& duration)
{
    return Token(transition) + " " + Seconds(duration);
}

void AppendLines(std::string& text, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
}

// The end of the value that starts at @p from (just past its opening quote):
// just past its closing quote, or npos when there is none.
std::size_t PastValue(std::string_view page, std::size_t from)
{
    const std::size_t quote = page.find('"', from);
    return quote == std::string_view::npos ? quote : quote + 1;
}

// The length of our element mark at @p at, or 0 when none starts there.
std::size_t MarkLength(std::string_view page, std::size_t at)
{
    const std::string_view rest = page.substr(at);
    if (rest.starts_with(kHoverMark))
        return kHoverMark.size();
    for (const std::string_view name : {kRevealName, kAnimateName}) {
        if (rest.starts_with(name)) {
            const std::size_t past = PastValue(page, at + name.size());
            // A value without a closing quote counts as no mark, so its text stays in the page.
            return past == std::string_view::npos ? 0 : past - at;
        }
    }
    return 0;
}

// The end of our head block opened at @p at, or npos when the block is not whole.
std::size_t HeadBlockEnd(std::string_view page, std::size_t at)
{
    // The block ends at the first closing script tag after the script's opening, so the embedded
    // script must not hold that text itself.
    const std::size_t script = page.find(kScriptOpening, at);
    const std::size_t closing = script == std::string_view::npos ? script : page.find(kScriptClosing, script);
    return closing == std::string_view::npos ? closing : closing + kScriptClosing.size();
}

} // namespace

std::string RevealMark(const TEffectSettings& settings)
{
    return std::string(kRevealName) + Token(settings.OtherTrans) + "\"";
}

std::string AnimateMark(const TEffectSettings& settings)
{
    return std::string(kAnimateName) + Token(settings.Animation) + "\"";
}

std::string HeadBlock(const TEffectSettings& settings, const TScriptTexts& scripts)
{
    std::string block(kStyleOpening);
    block += '\n';
    if (settings.LinksOn)
        block += HoverRule(settings) + "\n";
    if (settings.OtherTransOn)
        block += "[data-quillory-reveal] { animation-duration: " + Seconds(settings.OtherDur) + "s; }\n";
    // One rule serves both page transitions; the media query leaves them out for users who ask for
    // reduced motion.
    if (settings.EnterTransOn || settings.ExitTransOn)
        block += "@media (prefers-reduced-motion: no-preference) { @view-transition { navigation: auto; } }\n";
    AppendLines(block, scripts.CurrentStyle);
    block += "</style>";
    block += kScriptOpening;
    if (settings.EnterTransOn)
        block += " data-quillory-enter=\"" + TransitionValue(settings.EnterTrans, settings.EnterDur) + "\"";
    if (settings.ExitTransOn)
        block += " data-quillory-exit=\"" + TransitionValue(settings.ExitTrans, settings.ExitDur) + "\"";
    block += ">\n";
    AppendLines(block, scripts.CurrentScript);
    block += kScriptClosing;
    return block;
}

std::string WithoutCurrentMarkup(std::string_view page)
{
    std::string out;
    out.reserve(page.size());
    std::size_t from = 0;
    // Two cursors, the next possible mark and the next possible head block; each round handles the
    // nearer one. In "<a data-quillory-hover href>" the mark starts at 2 and is 20 long, so "<a"
    // is copied and copying goes on at 22.
    for (std::size_t at = page.find(" data-quillory-"), block = page.find(kStyleOpening);;) {
        const std::size_t next = std::min(at, block);
        if (next == std::string_view::npos)
            break;
        std::size_t skip = 0;
        if (next == block) {
            const std::size_t end = HeadBlockEnd(page, block);
            skip = end == std::string_view::npos ? 0 : end - block;
        } else {
            skip = MarkLength(page, at);
        }
        out.append(page.substr(from, next - from));
        from = next + skip;
        // With nothing to skip, the text found stays in the page and the search moves on by one,
        // or it would be found for ever.
        const std::size_t searchFrom = skip == 0 ? next + 1 : from;
        // Only a cursor left behind is searched again. One that found nothing is npos, which is
        // never below searchFrom, so it stays at the end.
        if (at < searchFrom)
            at = page.find(" data-quillory-", searchFrom);
        if (block < searchFrom)
            block = page.find(kStyleOpening, searchFrom);
    }
    out.append(page.substr(from));
    return out;
}

} // namespace quillory
