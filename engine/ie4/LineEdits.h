#pragma once

#include "engine/ie4/DocLines.h"

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace quillory {

/// Inserts a text into @p line at each of the ascending 0-based @p positions,
/// moving every byte of the line once however many texts go in. @p textAt(k)
/// gives the text for positions[k] as a view that stays valid until the next
/// call; it is called twice for each position. Leaves room for @p room more
/// bytes, so that a caller can append them without the line moving again.
template <typename TextAt>
void InsertAtPositions(std::string& line, std::span<const std::size_t> positions, TextAt&& textAt, std::size_t room = 0)
{
    std::size_t grown = line.size();
    for (std::size_t k = 0; k < positions.size(); ++k)
        grown += textAt(k).size();
    if (grown + room > line.capacity()) {
        // Built afresh rather than grown in place, which would first double
        // the line's room; an eighth more lets the small insertions of later
        // passes go in without the line moving again.
        std::string built;
        built.reserve(grown + room + grown / 8);
        std::size_t from = 0;
        for (std::size_t k = 0; k < positions.size(); ++k) {
            built.append(line, from, positions[k] - from);
            built.append(textAt(k));
            from = positions[k];
        }
        built.append(line, from);
        line = std::move(built);
        return;
    }
    // Room enough: every piece moves back once, from the end on.
    std::size_t end = line.size();
    line.resize(grown);
    char* data = line.data();
    std::size_t to = grown;
    for (std::size_t k = positions.size(); k-- > 0;) {
        const std::size_t at = positions[k];
        to -= end - at;
        std::memmove(data + to, data + at, end - at);
        const std::string_view text = textAt(k);
        to -= text.size();
        std::memcpy(data + to, text.data(), text.size());
        end = at;
    }
}

/// Cuts @p line at the 0-based position @p at: the line keeps what stands
/// before it and the rest is returned. Only the shorter part is copied.
std::string CutLine(std::string& line, std::size_t at);

/// Inserts @p text directly after the first occurrence of @p tag (search
/// rule) in the first line of @p lines that holds it. Returns whether a line
/// held it.
bool InsertAfterFirstTag(DocLines& lines, std::string_view tag, std::string_view text);

} // namespace quillory
