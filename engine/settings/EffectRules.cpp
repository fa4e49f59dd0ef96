/*
 * Settles conflicts between effects by switching choices off, never on.
 */
#include "engine/settings/EffectRules.h"

#include "engine/settings/EffectChoices.h"

namespace quillory {

bool ImagesCanBeAnimated(bool imageTransitionOn, std::string_view animation)
{
    return !imageTransitionOn && !IsWordAnimation(animation);
}

void ApplyEffectRules(TEffectSettings& settings)
{
    if (!ImagesCanBeAnimated(settings.OtherTransOn, settings.Animation))
        settings.AniImages = false;
    // Must follow the image rule: with "dropWord" and only AniImages ticked, that rule clears the
    // images, which leaves nothing to animate.
    if (!settings.AniHeadings && !settings.AniImages)
        settings.AnimationOn = false;
}

} // namespace quillory
