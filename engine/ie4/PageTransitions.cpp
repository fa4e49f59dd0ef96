/*
 * Builds up to two META tags in one string and inserts them with a single call. Separate
 * insertions after the same "<head>" would put the later tag first.
 */
#include "engine/ie4/PageTransitions.h"

#include "engine/ie4/LineEdits.h"

#include <string>
#include <string_view>

namespace quillory {

namespace {

std::string TransitionTag(std::string_view event, const std::string& duration, const std::string& transition)
{
    std::string tag = R"( <META http-equiv="Page-)";
    tag += event;
    tag += R"(" content="RevealTrans (Duration=)";
    tag += duration;
    tag += ", Transition=";
    tag += transition;
    tag += ")\">";
    return tag;
}

} // namespace

void AddPageTransitions(const TEffectSettings& settings, DocLines& lines)
{
    std::string tags;
    if (settings.EnterTransOn)
        tags += TransitionTag("Enter", settings.EnterDur, settings.EnterTrans);
    if (settings.ExitTransOn)
        tags += TransitionTag("Exit", settings.ExitDur, settings.ExitTrans);
    // With both settings off, tags is empty and the insertion changes no text.
    InsertAfterFirstTag(lines, "<head>", tags);
}

} // namespace quillory
