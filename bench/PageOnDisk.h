#pragma once

#include "engine/pipeline/PagePipeline.h"
#include "engine/settings/EffectSettings.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace quillory::bench {

/// Converts the page at @p from into @p to as a run converts a page: its
/// bytes read whole, converted and written as the run writes them. Returns
/// whether @p from held a web page; when not, nothing is written. Throws
/// std::system_error or EFileError when a file cannot be read or written.
bool ConvertPageFile(
    const TEffectSettings& settings, const TScriptTexts& scripts, const std::string& from, const std::string& to);

/// Writes @p bytes into the file at @p path, made or emptied first.
/// Throws std::runtime_error when it cannot be written.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

/// Reads the page at @p from into lines and writes them into @p to, each
/// followed by CR LF, as a conversion reads and writes a page but with no
/// pass in between. Throws std::system_error or EFileError when a file
/// cannot be read or written.
void CopyPageAsLines(const std::string& from, const std::string& to);

} // namespace quillory::bench
