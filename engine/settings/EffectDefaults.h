#pragma once

#include "engine/settings/EffectChoices.h"
#include "engine/settings/EffectSettings.h"

#include <string_view>

namespace quillory {

/// The effects that the settings dialog sets up when it opens, and so what a
/// user who opens it and presses OK at once converts with.
struct TEffectDefaults {
    bool LinksOn;
    std::string_view LinkSize;
    std::string_view LinkColor;
    std::string_view FontWeight;
    std::string_view FontStyle;
    bool EnterTransOn;
    std::string_view EnterTrans;
    bool ExitTransOn;
    bool OtherTransOn;
    std::string_view EnterDur;
    std::string_view ExitDur;
    std::string_view OtherDur;
    bool AnimationOn;
    std::string_view Animation;
    bool AniHeadings;
    bool AniImages;
};

/// The one table of them. ExitTrans and OtherTrans have no default: their
/// numbers are written only together with switching their effect on.
inline constexpr TEffectDefaults kEffectDefaults{
    .LinksOn = true,
    .LinkSize = "normal",
    .LinkColor = "Navy",
    .FontWeight = "bolder",
    .FontStyle = "normal",
    .EnterTransOn = false,
    .EnterTrans = "0",
    .ExitTransOn = false,
    .OtherTransOn = false,
    .EnterDur = "3",
    .ExitDur = "3",
    .OtherDur = "3",
    .AnimationOn = true,
    .Animation = "spiral",
    .AniHeadings = false,
    .AniImages = true,
};

static_assert(!kEffectDefaults.ExitTransOn && !kEffectDefaults.OtherTransOn,
    "an effect whose number has no default starts off");
static_assert(kEffectDefaults.LinksOn == (kEffectDefaults.LinkColor != kColorNames[0]),
    "the hover effect is on exactly when a colour is chosen");
static_assert(kEffectDefaults.AnimationOn == (kEffectDefaults.AniHeadings || kEffectDefaults.AniImages),
    "ticking a box of what to animate switches animation on");

/// Writes the defaults that the dialog writes when it opens: every field of
/// kEffectDefaults but the font weight and style, which only its OK copies.
void ApplyOpeningEffects(TEffectSettings& settings);

/// Writes every field of kEffectDefaults: what opening the dialog and
/// pressing OK at once leaves.
void ApplyEffectDefaults(TEffectSettings& settings);

} // namespace quillory
