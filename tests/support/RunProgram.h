#pragma once

#include <string>
#include <vector>

namespace quillory::testing {

/// What a finished program left behind.
struct ProgramResult {
    int ExitCode = -1; ///< -1 when it did not exit normally
    std::string Out;
    std::string Err;
};

/// Runs @p program with @p args (no shell), feeding it @p input on standard
/// input, and waits for it.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input = {});

} // namespace quillory::testing
