/*
 * Copies each view from LineViews into a string, so the lines outlive bytes.
 */
#include "engine/ie4/DocLines.h"

#include "text/LineViews.h"

namespace quillory {

DocLines SplitLines(std::string_view bytes)
{
    const std::vector<std::string_view> views = LineViews(bytes);
    return DocLines(views.begin(), views.end());
}

} // namespace quillory
