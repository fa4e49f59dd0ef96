#pragma once

#include "engine/settings/EffectSettings.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace quillory {

/// A command line that asks for something the converter does not accept.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the command line asks the converter to do.
struct TConvertRequest {
    enum class Mode { ConvertFolder, ConvertStdin, Preview, ShowHelp, ShowVersion };
    Mode Action = Mode::ConvertFolder;
    std::string Source; ///< the folder, or the page to preview
    std::string Dest;
};

/// Parses the arguments after the program name and returns what to do. The
/// effect fields of @p settings get the effect defaults (those of the
/// settings dialog opened and closed with OK), then what the options change.
/// Throws EUsageError naming the option and what it accepts.
TConvertRequest ParseCommandLine(const std::vector<std::string>& args, TEffectSettings& settings);

/// The text of --help.
std::string UsageText();

} // namespace quillory
