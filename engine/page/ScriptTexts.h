#pragma once

#include <string>
#include <vector>

namespace quillory {

/// The fixed texts that pages receive, one entry a page line.
struct TScriptTexts {
    std::vector<std::string> AnimationScript; ///< copied before "</head>" by the animation pass
    std::vector<std::string> BrowserCheck;    ///< copied into the image-transition script
    std::vector<std::string> CurrentShapes{}; ///< reveal shapes of pages for today's browsers
    std::vector<std::string> CurrentScript{}; ///< effects script of pages for today's browsers
};

} // namespace quillory
