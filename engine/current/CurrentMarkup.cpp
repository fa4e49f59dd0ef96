#include "engine/current/CurrentMarkup.h"

#include "engine/settings/EffectRules.h"
#include "engine/settings/LinkSize.h"
#include "engine/settings/SelectorList.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

namespace quillory {

namespace {

constexpr std::string_view kBlockAttribute = " data-quillory";
constexpr std::string_view kBlockValue = "=\"2\"";
// Marks that earlier versions put right after the names of chosen tags.
constexpr std::string_view kHoverMark = " data-quillory-hover";
constexpr std::string_view kRevealName = " data-quillory-reveal=\"";
constexpr std::string_view kAnimateName = " data-quillory-animate=\"";
constexpr std::string_view kHeadings = "h1,h2,h3,h4,h5,h6";
constexpr std::string_view kPictures = "img";

// A setting as a single CSS or attribute token: settings are texts that
// reach the page unchecked, so only letters, digits, "#", "." and "-" pass.
std::string Token(std::string_view text)
{
    std::string token;
    std::copy_if(text.begin(), text.end(), std::back_inserter(token), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#' || c == '.'
            || c == '-';
    });
    return token;
}

std::string Declaration(std::string_view property, const std::string& value)
{
    return value.empty() ? std::string() : std::string(property) + ":" + value + " !important;";
}

bool IsBold(std::string_view weight)
{
    return weight == "bold" || weight == "bolder" || (IsDecimalNumber(weight) && std::stod(std::string(weight)) >= 600);
}

// Wins over the page's own link rules while hovered or focused from the
// keyboard; a bolder weight is drawn by a shadow on either side, so the link
// keeps its width, and a normal style leaves the link's own as it is.
std::string HoverRule(const TEffectSettings& settings)
{
    const std::string size = LinkFontSize(settings.LinkSize);
    const std::string style = Token(settings.FontStyle) == "normal" ? std::string() : Token(settings.FontStyle);
    const std::string bold = IsBold(Token(settings.FontWeight)) ? "-0.02em 0 currentColor,0.02em 0 currentColor" : "";
    const std::string link = "a[href]" + ScopeSelector(settings.OnlyInside, settings.SkipInside);
    return link + ":focus-visible," + link + ":hover{" + Declaration("color", Token(settings.LinkColor))
        + Declaration("text-shadow", bold) + Declaration("font-style", style) + Declaration("font-size", size) + "}\n";
}

// The elements that fly, drop or spiral in, as a selector list.
std::string MovingElements(const TEffectSettings& settings)
{
    std::string list;
    if (settings.AnimationOn && settings.AniHeadings)
        list = kHeadings;
    if (settings.AnimationOn && settings.AniImages && ImagesCanBeAnimated(settings.OtherTransOn, settings.Animation))
        list += (list.empty() ? "" : ",") + std::string(kPictures);
    return list;
}

// Held hidden while the page is parsed, by an animation that ends by itself
// as long after the element is first drawn as the script's bound, so that a
// parser that stalls never keeps them hidden; then hidden while they wait
// for their turn, and whole when printed.
std::string WaitingRules(std::string chosen, const std::string& scope)
{
    if (!scope.empty())
        chosen = ":is(" + chosen + ")" + scope;
    return "html[data-quillory-state=parsing] :is(" + chosen + "){animation:quillory-hold 1.7s}\n"
        + "[data-quillory-wait]{opacity:0}\n@keyframes quillory-hold{from,to{opacity:0}}\n"
        + "@media print{html:not([data-quillory-state=done]) :is(" + chosen
        + ",[data-quillory-word],[data-quillory-wait]){opacity:1 !important;translate:none !important;"
          "clip-path:none !important;mask-image:none !important}}\n";
}

std::string PageTransitionRules()
{
    return "@media (prefers-reduced-motion:no-preference){@view-transition{navigation:auto}}\n"
           "html[data-quillory-page]::view-transition-old(root){animation:none}\n"
           "html[data-quillory-page]::view-transition-new(root){animation-name:quillory-reveal;"
           "animation-timing-function:linear;animation-fill-mode:both}\n";
}

std::string Attribute(std::string_view name, const std::string& value)
{
    return " data-quillory-" + std::string(name) + "=\"" + value + "\"";
}

// An attribute's value between double quotes.
std::string AttributeText(std::string_view text)
{
    std::string value;
    for (const char c : text)
        value += c == '"' ? std::string("&quot;") : std::string(1, c);
    return value;
}

std::string Seconds(const std::string& duration)
{
    return IsDecimalNumber(duration) ? duration : "0";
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

// What the chosen effects need: the style sheet's rules, and whether a
// script plays them, with the settings it reads from its own attributes.
struct BlockParts {
    std::string Style;
    bool Script = false;
    std::string ScriptAttributes;
};

BlockParts PartsFor(const TEffectSettings& settings, const TScriptTexts& scripts)
{
    const bool pageTransitions = settings.EnterTransOn || settings.ExitTransOn;
    const std::string moving = MovingElements(settings);
    std::string chosen = moving;
    if (settings.OtherTransOn)
        chosen += (chosen.empty() ? "" : ",") + std::string(kPictures);
    BlockParts parts;
    if (!settings.LinksOn && !pageTransitions && chosen.empty())
        return parts;
    const std::string scope = ScopeSelector(settings.OnlyInside, settings.SkipInside);

    if (settings.LinksOn)
        parts.Style += HoverRule(settings);
    if (!chosen.empty())
        parts.Style += WaitingRules(chosen, scope);
    if (pageTransitions)
        parts.Style += PageTransitionRules();
    if (pageTransitions || settings.OtherTransOn)
        AppendLines(parts.Style, scripts.CurrentShapes);
    parts.Script = pageTransitions || !chosen.empty();
    if (settings.EnterTransOn)
        parts.ScriptAttributes += Attribute("enter", TransitionValue(settings.EnterTrans, settings.EnterDur));
    if (settings.ExitTransOn)
        parts.ScriptAttributes += Attribute("exit", TransitionValue(settings.ExitTrans, settings.ExitDur));
    if (settings.OtherTransOn)
        parts.ScriptAttributes += Attribute("reveal", TransitionValue(settings.OtherTrans, settings.OtherDur));
    if (!moving.empty())
        parts.ScriptAttributes += Attribute("animate", Token(settings.Animation)) + Attribute("select", moving);
    if (parts.Script && !scope.empty())
        parts.ScriptAttributes += Attribute("scope", AttributeText(scope));
    return parts;
}

// Our markup's version and a hash of the text (FNV-1a): a browser never
// keeps an old file under a name that a new one takes.
std::string AssetName(std::string_view text, std::string_view extension)
{
    std::uint32_t hash = 2166136261U;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619U;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = "quillory-effects-2-";
    for (int shift = 28; shift >= 0; shift -= 4)
        name += kHex[(hash >> shift) & 0xFU];
    return name + std::string(extension);
}

bool IsMarkedTag(const TPageTag& tag)
{
    if (tag.Closing)
        return false;
    if (tag.Is("a") || tag.Is("font") || tag.Is("img"))
        return true;
    return tag.Name.size() == 2 && (tag.Name[0] == 'h' || tag.Name[0] == 'H') && tag.Name[1] >= '1'
        && tag.Name[1] <= '9';
}

// The length of our element mark at @p at, or 0 when none starts there. A
// mark is a whole attribute of the tag, as a browser reads it: ours always
// end before a space, "/" or ">", and the hover mark has no value. Cutting
// anything else would join text to the tag's name, or give its value to
// another attribute, and the tag would read differently.
std::size_t MarkLength(std::string_view page, std::size_t at)
{
    const std::string_view rest = page.substr(at);
    std::size_t length = 0;
    if (rest.starts_with(kHoverMark)) {
        length = kHoverMark.size();
        const std::size_t next = page.find_first_not_of(" \t\n\r\f", at + length);
        if (next != std::string_view::npos && page[next] == '=')
            return 0;
    } else {
        for (const std::string_view name : {kRevealName, kAnimateName}) {
            if (rest.starts_with(name)) {
                const std::size_t quote = page.find('"', at + name.size());
                length = quote == std::string_view::npos ? 0 : quote + 1 - at;
            }
        }
    }
    const std::size_t after = at + length;
    return length > 0 && (after >= page.size() || EndsName(page[after])) ? length : 0;
}

// Whether the tag opens one of our head block's elements.
bool IsOurs(std::string_view page, const TPageTag& tag, std::string_view name)
{
    if (tag.Closing || !tag.Is(name) || !page.substr(tag.NameEnd).starts_with(kBlockAttribute))
        return false;
    const std::size_t after = tag.NameEnd + kBlockAttribute.size();
    return after < page.size() && (page[after] == '>' || page[after] == '=' || page[after] == ' ');
}

// The next block like ours among @p tags from index @p from on: its first
// tag and the tag past its last, or two equal indexes when there is none.
std::pair<std::size_t, std::size_t> HeadBlockTags(
    std::string_view page, const std::vector<TPageTag>& tags, std::size_t from)
{
    for (std::size_t i = from; i < tags.size(); ++i) {
        std::size_t past = i + 1;
        if (IsOurs(page, tags[i], "style") && past < tags.size() && tags[past].Closing && tags[past].Is("style"))
            ++past;
        else if (!IsOurs(page, tags[i], "link"))
            continue;
        if (past + 1 < tags.size() && tags[past].Start == tags[past - 1].End && IsOurs(page, tags[past], "script")
            && tags[past + 1].Closing && tags[past + 1].Is("script"))
            past += 2;
        return {i, past};
    }
    return {tags.size(), tags.size()};
}

// Where the block goes when the tags from @p skipFrom to @p skipTo are not
// there.
std::size_t PlaceAmong(const TPageTags& pageTags, std::size_t skipFrom, std::size_t skipTo)
{
    const std::vector<TPageTag>& tags = pageTags.Tags;
    const auto find = [&](const auto& matches) {
        for (std::size_t i = 0; i < tags.size(); ++i) {
            if ((i < skipFrom || i >= skipTo) && matches(tags[i]))
                return i;
        }
        return tags.size();
    };
    if (const std::size_t head = find([](const TPageTag& t) { return t.Closing && t.Is("head"); }); head < tags.size())
        return tags[head].Start;
    for (const std::string_view name : {"body", "html"}) {
        const std::size_t open = find([name](const TPageTag& t) { return !t.Closing && t.Is(name); });
        if (open < tags.size() && tags[open].Whole)
            return tags[open].End;
    }
    // Never into a tag, comment or script that the page leaves unclosed.
    return pageTags.OpenTail;
}

} // namespace

std::vector<TSharedAsset> SharedAssets(const TEffectSettings& settings, const TScriptTexts& scripts)
{
    const BlockParts parts = PartsFor(settings, scripts);
    if (parts.Style.empty())
        return {};
    std::vector<TSharedAsset> assets{{AssetName(parts.Style, ".css"), parts.Style}};
    if (parts.Script) {
        std::string script;
        AppendLines(script, scripts.CurrentScript);
        assets.push_back({AssetName(script, ".js"), std::move(script)});
    }
    return assets;
}

std::string HeadBlock(const TEffectSettings& settings, const TScriptTexts& scripts, std::string_view toRoot)
{
    const BlockParts parts = PartsFor(settings, scripts);
    if (parts.Style.empty())
        return {};
    const std::string ours = std::string(kBlockAttribute) + std::string(kBlockValue);
    if (settings.SharedAssets) {
        const std::vector<TSharedAsset> assets = SharedAssets(settings, scripts);
        const std::string root(toRoot);
        std::string block = "<link" + ours + " rel=\"stylesheet\" href=\"" + root + assets[0].Name + "\"/>";
        if (parts.Script)
            block += "<script" + ours + parts.ScriptAttributes + " src=\"" + root + assets[1].Name + "\"></script>";
        return block;
    }
    std::string block = "<style" + ours + ">\n" + parts.Style + "</style>";
    if (parts.Script) {
        block += "<script" + ours + parts.ScriptAttributes + ">\n";
        AppendLines(block, scripts.CurrentScript);
        block += "</script>";
    }
    return block;
}

std::string PathToRoot(std::string_view relative)
{
    std::string path;
    for (std::size_t slash = relative.find('/'); slash != std::string_view::npos; slash = relative.find('/', slash + 1))
        path += "../";
    return path;
}

std::size_t HeadBlockPlace(const TPageTags& tags)
{
    return PlaceAmong(tags, 0, 0);
}

std::string WithoutCurrentMarkup(std::string_view page)
{
    const TPageTags pageTags = PageTags(page);
    const std::vector<TPageTag>& tags = pageTags.Tags;
    std::vector<std::pair<std::size_t, std::size_t>> cuts;
    for (auto [first, past] = HeadBlockTags(page, tags, 0); first < past;
         std::tie(first, past) = HeadBlockTags(page, tags, past)) {
        const std::size_t from = tags[first].Start;
        const std::size_t to = tags[past - 1].End;
        // The place is found in the page as it would be without the block.
        std::size_t place = PlaceAmong(pageTags, first, past);
        if (place >= to)
            place -= to - from;
        if (place == from) {
            cuts.emplace_back(from, to);
            break;
        }
    }
    for (const TPageTag& tag : tags) {
        if (!IsMarkedTag(tag))
            continue;
        std::size_t at = tag.NameEnd;
        for (std::size_t length = MarkLength(page, at); length > 0 && at + length <= tag.End;
             length = MarkLength(page, at))
            at += length;
        if (at > tag.NameEnd)
            cuts.emplace_back(tag.NameEnd, at);
    }
    std::sort(cuts.begin(), cuts.end());
    std::string out;
    out.reserve(page.size());
    std::size_t from = 0;
    for (const auto& [cutFrom, cutTo] : cuts) {
        out.append(page.substr(from, cutFrom - from));
        from = cutTo;
    }
    out.append(page.substr(from));
    return out;
}

} // namespace quillory
