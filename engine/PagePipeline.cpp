/*
 * Recognises a web page in loaded lines and runs the effect passes that are switched on. The body
 * lines are joined first, because the link pass works on the single line after BodyLine. Lines
 * that are no web page are returned as loaded, and BodyLine then still holds its earlier value.
 */
#include "engine/PagePipeline.h"

#include "engine/AnimationMarkup.h"
#include "engine/ImageTransitions.h"
#include "engine/LinkHover.h"
#include "engine/PageTransitions.h"
#include "engine/SearchRule.h"

#include <algorithm>

namespace quillory {

bool IsWebPage(const DocLines& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return ContainsText(line, "<html"); });
}

void JoinBodyLines(TEffectSettings& settings, DocLines& lines)
{
    settings.BodyLine = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The last match wins. For "<html>", "<body>", "a", "b" BodyLine becomes 1 and the lines
        // end as "<html>", "<body>", "a b".
        if (ContainsText(lines[i], "<body"))
            settings.BodyLine = static_cast<std::int32_t>(i);
    }
    const auto first = static_cast<std::size_t>(settings.BodyLine) + 1;
    if (first >= lines.size())
        return;

    // Counts one separator a line, one more than needed, so the appends below do not reallocate.
    std::size_t size = 0;
    for (std::size_t i = first; i < lines.size(); ++i)
        size += lines[i].size() + 1;
    std::string joined = std::move(lines[first]);
    joined.reserve(size);
    for (std::size_t i = first + 1; i < lines.size(); ++i) {
        joined += ' ';
        joined += lines[i];
    }
    // Drops the moved-from line as well, so the joined text takes its index.
    lines.resize(first);
    lines.push_back(std::move(joined));
}

bool ConvertPage(TEffectSettings& settings, DocLines& lines, const TScriptTexts& scripts)
{
    LoadDocLines(lines, settings.DestDir + settings.FileName);
    return ConvertPageLines(settings, lines, scripts);
}

bool ConvertPageLines(TEffectSettings& settings, DocLines& lines, const TScriptTexts& scripts)
{
    if (!IsWebPage(lines))
        return false;
    JoinBodyLines(settings, lines);
    // Each pass searches the lines as the passes before it left them.
    if (settings.LinksOn) {
        AddLinkHover(settings, lines);
        AddHoverStyle(settings, lines);
    }
    if (settings.EnterTransOn || settings.ExitTransOn)
        AddPageTransitions(settings, lines);
    if (settings.OtherTransOn)
        AddImageTransitions(settings, lines, scripts.BrowserCheck);
    if (settings.AnimationOn) {
        MarkAnimatedElements(settings, lines);
        // Read after the marking pass, so the script is added only when that pass reports a mark.
        if (settings.AnimInserted)
            InsertAnimationScript(settings, lines, scripts.AnimationScript);
    }
    return true;
}

} // namespace quillory
