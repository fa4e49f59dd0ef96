#pragma once

#include "engine/OutputTarget.h"

#include <cstdint>
#include <string>

namespace quillory {

/// The one record through which the windows tell the engine what to do and
/// the engine's steps hand the page in hand to each other. Effect parameters
/// are texts copied into the markup unchanged. The program holds one instance.
struct TEffectSettings {
    TEffectSettings() = default;
    TEffectSettings& operator=(const TEffectSettings&) = delete;

    /// A record of its own for converting one page beside the program's one,
    /// so that no two threads share the page fields.
    static TEffectSettings CopyForPage(const TEffectSettings& settings) { return TEffectSettings(settings); }

    // Run fields.
    std::string SourceDir; ///< folder chosen in step 1
    std::string DestDir;   ///< folder chosen in step 3; while walking, the folder in hand with a trailing "/"
    std::string FileName;  ///< name of the page in hand, without folder
    std::int32_t BodyLine = 0; ///< index of the last line holding "<body"
    bool AnimInserted = false; ///< the animation pass marked something on this page
    std::string ToRoot; ///< from the page in hand up to the destination's root: "../" a folder level

    // Effect fields.
    TOutputTarget Target = TOutputTarget::otIe4; ///< the browsers the pages are made for
    bool SharedAssets = false; ///< today's pages link one style sheet and script at the root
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

private:
    TEffectSettings(const TEffectSettings&) = default;
};

} // namespace quillory
