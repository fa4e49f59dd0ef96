/*
 * Copies the table kEffectDefaults into a settings object in two layers: the opening set, and the
 * full set that adds the font fields. Whatever is not assigned here, such as the folders, the
 * target and the selectors, keeps what it held.
 */
#include "engine/settings/EffectDefaults.h"

namespace quillory {

void ApplyOpeningEffects(TEffectSettings& settings)
{
    settings.LinksOn = kEffectDefaults.LinksOn;
    settings.LinkSize = kEffectDefaults.LinkSize;
    settings.LinkColor = kEffectDefaults.LinkColor;
    settings.EnterTransOn = kEffectDefaults.EnterTransOn;
    settings.EnterTrans = kEffectDefaults.EnterTrans;
    settings.ExitTransOn = kEffectDefaults.ExitTransOn;
    // The switch alone is reset: OtherTrans, like ExitTrans, keeps its earlier text.
    settings.OtherTransOn = kEffectDefaults.OtherTransOn;
    settings.EnterDur = kEffectDefaults.EnterDur;
    settings.ExitDur = kEffectDefaults.ExitDur;
    settings.OtherDur = kEffectDefaults.OtherDur;
    settings.AnimationOn = kEffectDefaults.AnimationOn;
    settings.Animation = kEffectDefaults.Animation;
    settings.AniHeadings = kEffectDefaults.AniHeadings;
    settings.AniImages = kEffectDefaults.AniImages;
}

void ApplyEffectDefaults(TEffectSettings& settings)
{
    ApplyOpeningEffects(settings);
    settings.FontWeight = kEffectDefaults.FontWeight;
    settings.FontStyle = kEffectDefaults.FontStyle;
}

} // namespace quillory
