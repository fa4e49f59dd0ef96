#pragma once

#include "tests/support/TempFolder.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace quillory::testing {

/// What a finished program left behind.
struct ProgramResult {
    int ExitCode = -1; ///< -1 when it did not exit normally
    std::string Out;
    std::string Err;
};

/// Where a started program reads and writes; files of its own by default.
struct ProgramStreams {
    std::string Input;      ///< the bytes on standard input
    std::string InputPath;  ///< or a path opened as standard input
    std::string OutputPath; ///< a path opened as standard output (Out is then empty)
};

/// A program started with an argument list (no shell) that the test can
/// signal while it runs.
class RunningProgram {
public:
    RunningProgram(const std::string& program, const std::vector<std::string>& args, const ProgramStreams& streams = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    void Signal(int signal) const;
    /// Waits for the program to end.
    ProgramResult Wait();

private:
    TempFolder io_;
    bool ownOutput_;
    pid_t pid_ = -1;
};

/// Runs @p program with @p args (no shell), feeding it @p input on standard
/// input, and waits for it.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input = {});

} // namespace quillory::testing
