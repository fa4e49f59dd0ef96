#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillory {

/// A tag that the browser reads as markup: not in a comment, in raw text
/// (script, style, textarea, title and their kin) or in another tag's
/// attribute value. Positions are 0-based into the page.
struct TPageTag {
    std::size_t Start = 0; ///< its "<"
    std::size_t NameEnd = 0; ///< just past its name
    std::size_t End = 0; ///< just past its ">", or the page's end
    bool Whole = true; ///< ends in its ">" within the page
    bool Closing = false; ///< an end tag, "</name"
    std::string_view Name; ///< as written

    /// Whether the name is @p lowerName in any letter case.
    bool Is(std::string_view lowerName) const;
};

/// The tags of a page, and where its markup stops being read as such.
struct TPageTags {
    std::vector<TPageTag> Tags;
    /// Where what runs unclosed to the page's end begins (a tag without its
    /// ">", a comment, the raw text of a script and the like): text put in
    /// at or after it would be read as part of that. The page's size when
    /// nothing does.
    std::size_t OpenTail = 0;
};

/// Whether @p c ends a tag's or an attribute's name: a space, "/" or ">".
bool EndsName(char c);

/// Reads the tags of a page one at a time, in order, as an HTML tokenizer
/// reads them: a long page's tags are never all held at once.
class TPageTagReader {
public:
    explicit TPageTagReader(std::string_view page);

    /// Reads the next tag into @p tag; false when there is none left.
    bool Next(TPageTag& tag);

    /// TPageTags::OpenTail of the tags read so far: of the whole page once
    /// Next has returned false.
    std::size_t OpenTail() const { return openTail_; }

private:
    std::size_t RunsToEnd(std::size_t start, std::size_t end);

    std::string_view page_;
    std::size_t at_ = 0;
    std::size_t openTail_;
    // The start tag of the raw text just read: an end tag cut off in the
    // page leaves the whole element unclosed.
    std::size_t rawFrom_ = std::string_view::npos;
};

/// Every tag of @p page, in order, read as an HTML tokenizer reads it.
TPageTags PageTags(std::string_view page);

} // namespace quillory
