#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillory {

/// A page as an ordered list of byte-string lines without line breaks.
using DocLines = std::vector<std::string>;

/// Cuts @p bytes into lines by the rule of LineViews: a line ends at CR LF,
/// at a lone CR or at a lone LF; a final break makes no empty line after it.
DocLines SplitLines(std::string_view bytes);

/// The bytes of @p lines with CR LF after every line, the last one included.
std::string JoinLines(const DocLines& lines);

/// Loads the page file at @p path into @p lines, replacing what they held.
/// Throws EFileError "Cannot open file PATH" when it cannot be read.
void LoadDocLines(DocLines& lines, const std::string& path);

/// Writes @p lines over the page file at @p path with CR LF line ends.
/// Throws EFileError "Cannot create file PATH" when it cannot be written.
void SaveDocLines(const DocLines& lines, const std::string& path);

} // namespace quillory
