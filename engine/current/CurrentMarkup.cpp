#include "engine/current/CurrentMarkup.h"

#include "engine/current/PageTags.h"
#include "engine/page/SearchRule.h"
#include "engine/settings/EffectRules.h"
#include "engine/settings/LinkSize.h"
#include "engine/settings/SelectorList.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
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
// keyboard, for the links that @p scope lets through; a bolder weight is
// drawn by a shadow on either side, so the link keeps its width, and a
// normal style leaves the link's own as it is.
std::string HoverRule(const TEffectSettings& settings, const std::string& scope)
{
    const std::string size = LinkFontSize(settings.LinkSize);
    const std::string style = Token(settings.FontStyle) == "normal" ? std::string() : Token(settings.FontStyle);
    const std::string bold = IsBold(Token(settings.FontWeight)) ? "-0.02em 0 currentColor,0.02em 0 currentColor" : "";
    const std::string link = "a[href]" + scope;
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
        parts.Style += HoverRule(settings, scope);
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
std::string HashedName(std::string_view text)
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
    return name;
}

// Every page of a run links the same style sheet and script, whose texts
// take longer to hash byte by byte than a page takes to convert: the names
// of the last two texts are kept, for each thread.
std::string AssetName(std::string_view text, std::string_view extension)
{
    struct Named {
        std::string Text;
        std::string Name;
    };
    thread_local std::array<Named, 2> named;
    thread_local std::size_t oldest = 0;
    auto known = std::find_if(named.begin(), named.end(), [text](const Named& n) { return n.Text == text; });
    if (known == named.end() || known->Name.empty()) {
        known = named.begin() + static_cast<std::ptrdiff_t>(oldest);
        oldest = (oldest + 1) % named.size();
        *known = {std::string(text), HashedName(text)};
    }
    return known->Name + std::string(extension);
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

// The tags of a page read one at a time, with the few after the current one
// at hand, as a block like ours is recognised by.
class TagWindow {
public:
    // The most tags at hand: a block like ours has four.
    static constexpr std::size_t kSize = 4;

    explicit TagWindow(std::string_view page)
        : reader_(page)
    {
    }

    // The tag @p k < kSize after the current one (0: the current one), or
    // nullptr past the page's last tag. Stays valid until it is dropped.
    const TPageTag* At(std::size_t k)
    {
        for (; held_ <= k; ++held_) {
            if (!reader_.Next(tags_[(first_ + held_) % kSize]))
                return nullptr;
        }
        return &tags_[(first_ + k) % kSize];
    }

    // Moves on to the next tag.
    void Drop()
    {
        first_ = (first_ + 1) % kSize;
        --held_;
    }

    std::size_t OpenTail() const { return reader_.OpenTail(); }

private:
    TPageTagReader reader_;
    std::array<TPageTag, kSize> tags_;
    std::size_t first_ = 0;
    std::size_t held_ = 0;
};

// How many tags, from the current one on, make a block like ours; 0 when
// none starts there.
std::size_t HeadBlockLength(std::string_view page, TagWindow& tags)
{
    const TPageTag& first = *tags.At(0);
    std::size_t past = 1;
    const TPageTag* second = tags.At(1);
    if (IsOurs(page, first, "style") && second != nullptr && second->Closing && second->Is("style"))
        ++past;
    else if (!IsOurs(page, first, "link"))
        return 0;
    const TPageTag* script = tags.At(past);
    const TPageTag* scriptEnd = tags.At(past + 1);
    if (scriptEnd != nullptr && script->Start == tags.At(past - 1)->End && IsOurs(page, *script, "script")
        && scriptEnd->Closing && scriptEnd->Is("script"))
        past += 2;
    return past;
}

// Finds where the head block goes among a page's tags, shown one by one:
// before the first "</head>"; without one, after the first body tag, or the
// first html tag, when that tag is whole.
class PlaceFinder {
public:
    void See(const TPageTag& tag)
    {
        if (tag.Closing) {
            if (!headEnd_ && tag.Is("head"))
                headEnd_ = tag.Start;
        } else if (!body_ && tag.Is("body")) {
            body_ = tag;
        } else if (!html_ && tag.Is("html")) {
            html_ = tag;
        }
    }

    // Whether later tags can no longer change the place.
    bool Settled() const { return headEnd_.has_value(); }

    // Never into a tag, comment or script that the page leaves unclosed
    // at @p openTail.
    std::size_t Place(std::size_t openTail) const
    {
        if (headEnd_)
            return *headEnd_;
        for (const std::optional<TPageTag>& open : {body_, html_}) {
            if (open && open->Whole)
                return open->End;
        }
        return openTail;
    }

private:
    std::optional<std::size_t> headEnd_;
    std::optional<TPageTag> body_;
    std::optional<TPageTag> html_;
};

// Where our element marks run from right after the name of @p tag, as a
// cut that takes them out; an empty one when there are none.
std::pair<std::size_t, std::size_t> MarksOf(std::string_view page, const TPageTag& tag)
{
    std::size_t at = tag.NameEnd;
    if (IsMarkedTag(tag)) {
        for (std::size_t length = MarkLength(page, at); length > 0 && at + length <= tag.End;
             length = MarkLength(page, at))
            at += length;
    }
    return {tag.NameEnd, at};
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

std::size_t HeadBlockPlace(std::string_view page)
{
    TPageTagReader reader(page);
    PlaceFinder place;
    for (TPageTag tag; !place.Settled() && reader.Next(tag);)
        place.See(tag);
    return place.Place(reader.OpenTail());
}

TCurrentMarkup FindCurrentMarkup(std::string_view page)
{
    TCurrentMarkup found;
    // Every block and mark of ours holds the attribute's name: a page
    // without it anywhere has none, and a long page is then read tag by
    // tag only up to its head's end.
    if (!ContainsText(page, kBlockAttribute)) {
        found.Place = HeadBlockPlace(page);
        return found;
    }
    PlaceFinder place;
    // Blocks like ours, of which only one at the head block's place is ours.
    std::vector<std::pair<std::size_t, std::size_t>> blocks;
    std::size_t blockTagsLeft = 0;
    TagWindow tags(page);
    for (const TPageTag* tag = tags.At(0); tag != nullptr; tags.Drop(), tag = tags.At(0)) {
        if (blockTagsLeft == 0 && (blockTagsLeft = HeadBlockLength(page, tags)) > 0)
            blocks.emplace_back(tag->Start, tags.At(blockTagsLeft - 1)->End);
        if (blockTagsLeft > 0)
            --blockTagsLeft;
        place.See(*tag);
        if (const auto marks = MarksOf(page, *tag); marks.second > marks.first)
            found.Cuts.push_back(marks);
    }
    found.Place = place.Place(tags.OpenTail());
    // The place is the same without the block, whose tags are none that
    // decide it: a block right before or right after it is ours.
    const auto ours = std::find_if(blocks.begin(), blocks.end(),
        [&](const auto& block) { return block.first == found.Place || block.second == found.Place; });
    if (ours != blocks.end())
        found.Cuts.push_back(*ours);
    std::sort(found.Cuts.begin(), found.Cuts.end());
    return found;
}

void CutOut(std::string& page, const std::vector<std::pair<std::size_t, std::size_t>>& cuts)
{
    std::size_t write = cuts.empty() ? page.size() : cuts.front().first;
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        const std::size_t from = cuts[k].second;
        const std::size_t to = k + 1 < cuts.size() ? cuts[k + 1].first : page.size();
        std::memmove(page.data() + write, page.data() + from, to - from);
        write += to - from;
    }
    page.resize(write);
}

std::string WithoutCurrentMarkup(std::string_view page)
{
    std::string out(page);
    CutOut(out, FindCurrentMarkup(page).Cuts);
    return out;
}

} // namespace quillory
