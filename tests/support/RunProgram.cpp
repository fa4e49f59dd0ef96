/*
 * Starts a program with its three standard streams bound to files, then gathers exit code and
 * output once it ends. The constructor writes the input and spawns, Wait reaps the child and reads
 * the files back, and the destructor kills and reaps a child that was not waited for. pid_ carries
 * that state between them.
 */
#include "tests/support/RunProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>

extern char** environ;

namespace quillory::testing {

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args, const ProgramStreams& streams)
    : ownOutput_(streams.OutputPath.empty())
{
    // Files rather than pipes: no dead-lock however much the program writes.
    io_.Write("in", streams.Input);
    const std::string input = streams.InputPath.empty() ? io_ / "in" : streams.InputPath;
    const std::string output = ownOutput_ ? io_ / "out" : streams.OutputPath;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (io_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change from here until the spawn.
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The "p" variant looks a bare name such as "setpriv" up in PATH. It returns an error number,
    // not -1.
    const int spawned = posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);
}

RunningProgram::~RunningProgram()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void RunningProgram::Signal(int signal) const
{
    ::kill(pid_, signal);
}

ProgramResult RunningProgram::Wait()
{
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Tells the destructor that the child is already reaped; the old pid may by then belong to
    // another process.
    pid_ = -1;
    ProgramResult result;
    // A program ended by a signal has no exit code and gives -1.
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // With a caller's OutputPath there is no "out" file in io_, and reading it would throw.
    if (ownOutput_)
        result.Out = io_.Read("out");
    result.Err = io_.Read("err");
    return result;
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input)
{
    return RunningProgram(program, args, {input, {}, {}}).Wait();
}

} // namespace quillory::testing
