#pragma once

#include <string>
#include <vector>

namespace quillory {

/// Splits a text into pieces at every occurrence of a break text.
class TBrkApart {
public:
    std::string BreakString;       ///< the text between pieces
    std::string BaseString;        ///< the text to split
    bool AllowEmptyString = false; ///< whether empty pieces are kept
    std::vector<std::string> StringList; ///< the pieces of the last BreakApart

    /// Fills StringList with the pieces of BaseString, in order. An empty
    /// BreakString splits nothing: the whole text is the one piece.
    void BreakApart();
};

} // namespace quillory
