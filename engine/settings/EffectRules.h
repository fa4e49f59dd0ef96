#pragma once

#include "engine/settings/EffectSettings.h"

#include <string_view>

namespace quillory {

/// Whether images may be animated beside the other choices: not while they
/// reveal themselves by an image transition, and not by an animation that
/// moves words.
bool ImagesCanBeAnimated(bool imageTransitionOn, std::string_view animation);

/// The rules between the effects, for choices made all at once: images that
/// may not be animated are not, and an animation of nothing is off.
void ApplyEffectRules(TEffectSettings& settings);

} // namespace quillory
