/*
 * Fills a caller's settings with one fixed choice of effects, so that the benchmarks and the tool
 * calling it convert under the same load; fields it does not name, such as Target, keep what the
 * caller had.
 */
#pragma once

#include "engine/settings/EffectSettings.h"

namespace quillory::bench {

/// Switches every effect on, with the parameters a user commonly picks.
inline void ChooseEveryEffect(TEffectSettings& settings)
{
    settings.LinksOn = true;
    settings.LinkColor = "Navy";
    settings.LinkSize = "12";
    settings.FontWeight = "bolder";
    settings.FontStyle = "normal";
    settings.EnterTransOn = settings.ExitTransOn = settings.OtherTransOn = true;
    settings.EnterDur = settings.ExitDur = settings.OtherDur = "3";
    settings.EnterTrans = "0";
    settings.ExitTrans = "12";
    settings.OtherTrans = "5";
    settings.AnimationOn = settings.AniHeadings = settings.AniImages = true;
    settings.Animation = "flyLeft";
}

} // namespace quillory::bench
