#pragma once

#include "engine/settings/OutputTarget.h"

#include <string>

namespace quillory {

/// What the user chose: the folders of the run and the effects. The wizard
/// and the converter fill it; the engine only reads it. Effect parameters are
/// texts copied into the markup unchanged.
struct TEffectSettings {
    std::string SourceDir; ///< folder chosen in step 1
    std::string DestDir; ///< folder chosen in step 3

    // Effect fields.
    TOutputTarget Target = TOutputTarget::otIe4; ///< the browsers the pages are made for
    bool SharedAssets = false; ///< today's pages link one style sheet and script at the root
    /// For today's pages: CSS selectors of the elements the effects stay in
    /// (every element when empty), and of those they stay out of.
    std::string OnlyInside;
    std::string SkipInside;
    bool LinksOn = false;
    std::string LinkColor;
    bool EnterTransOn = false;
    bool ExitTransOn = false;
    bool OtherTransOn = false;
    bool AnimationOn = false;
    bool AniHeadings = false;
    bool AniImages = false;
    std::string LinkSize;
    std::string EnterTrans;
    std::string ExitTrans;
    std::string OtherTrans;
    std::string Animation;
    std::string EnterDur;
    std::string ExitDur;
    std::string OtherDur;
    std::string FontWeight;
    std::string FontStyle;

    bool operator==(const TEffectSettings&) const = default;
};

} // namespace quillory
