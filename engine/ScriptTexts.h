#pragma once

#include <string>
#include <vector>

namespace quillory {

/// The two fixed texts that pages receive, one entry a page line.
struct TScriptTexts {
    std::vector<std::string> AnimationScript; ///< copied before "</head>" by the animation pass
    std::vector<std::string> BrowserCheck;    ///< copied into the image-transition script
};

} // namespace quillory
