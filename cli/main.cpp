// quillory-convert: the engine's command-line front end.
#include "cli/CommandLine.h"
#include "engine/page/BuiltInScripts.h"
#include "engine/pipeline/PagePipeline.h"
#include "engine/run/ConversionRun.h"
#include "engine/run/PagePreview.h"
#include "platform/files/DescriptorIo.h"
#include "text/EscapedText.h"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <string_view>
#include <system_error>

using namespace quillory;

namespace {

// Turns a parsed command line into one action of the converter and its result into an exit code.
// main hands over to Run, which parses the arguments first and then picks help, version, standard
// input, preview or folder conversion. Results go to standard output and messages to standard
// error, with control characters escaped, so piped output stays free of them. Failures of the work
// come back as return codes or reach main as exceptions, where they end as code 1; a command line
// that is not accepted gives 2. The signal handler and the folder run share a single flag, polled
// through the observer's callbacks.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

const char* const kProgram = "quillory-convert";

// Written by the signal handler and read by the run's callbacks, hence a type that a handler may
// write. Nothing resets it, which suits a process that does one run.
volatile std::sig_atomic_t cancelRequested = 0;

// Sets the flag and does nothing else, because very little may be called inside a signal handler;
// the work of stopping is left to the callbacks that read it.
void RequestCancel(int)
{
    cancelRequested = 1;
}

// SIGINT and SIGTERM end the run between two files, so nothing is left half
// written; SA_RESTART keeps the file work going until then.
void CancelOnSignals()
{
    // The word struct is needed, since a function of the same name hides the type. The braces zero
    // the fields not set below.
    struct sigaction action {};
    action.sa_handler = RequestCancel;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

// Messages carry file names, which may hold anything but "/" and NUL.
void PrintError(const std::string& message)
{
    std::cerr << kProgram << ": " << EscapeControls(message) << "\n";
}

// Returns the exit code so that a caller can report and leave in one statement; ConvertFolders
// ignores it and works out its own code at the end.
int Fail(const std::string& message)
{
    PrintError(message);
    return kExitFailed;
}

int UsageError(const std::string& message)
{
    PrintError(message);
    std::cerr << "Try '" << kProgram << " --help' for more information.\n";
    return kExitUsage;
}

// Writes straight to the descriptor so that a full disk or a closed pipe
// comes back with its reason instead of vanishing in a stream's state.
template <typename Writer>
int WriteOutputWith(const Writer& write)
{
    // Only system errors are told here as output errors; anything else, such as running out of
    // memory, passes on to the caller.
    try {
        write(STDOUT_FILENO);
    } catch (const std::system_error& error) {
        return Fail("cannot write standard output: " + error.code().message());
    }
    return kExitDone;
}

int WriteOutput(std::string_view bytes)
{
    return WriteOutputWith([bytes](int fd) { WriteAll(fd, bytes); });
}

// The same road as a page of a folder takes, from its bytes to its lines.
int ConvertStandardInput(const TEffectSettings& settings, const TScriptTexts& scripts)
{
    struct stat st {};
    // Only a regular file has a size worth passing on. For a pipe or a terminal, or when fstat
    // fails, 0 is passed instead.
    const bool sized = ::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode);
    std::string bytes;
    try {
        bytes = ReadToEnd(STDIN_FILENO, sized ? static_cast<std::size_t>(st.st_size) : 0);
    } catch (const std::system_error& error) {
        return Fail("cannot read standard input: " + error.code().message());
    }
    TPageInHand page;
    TConvertedPage converted;
    if (!ConvertPageBytes(settings, page, bytes, converted, scripts)) // no web page: passes through untouched
        return WriteOutput(bytes);
    return WriteOutputWith([&converted](int fd) { WriteConvertedPage(fd, converted); });
}

// The preview goes into a folder of its own, which the caller removes.
int PreviewPage(const TEffectSettings& settings, const TScriptTexts& scripts, const std::string& page)
{
    const char* temp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the six X's in place, so this
    // must be a writable string, and afterwards it holds the real folder's name.
    std::string folder = std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/quillory-preview-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        return Fail("cannot make a folder for the preview in " + folder + ": " + std::strerror(errno));
    try {
        return WriteOutput(WritePreview(settings, scripts, page, folder) + "\n");
    } catch (const std::exception& error) {
        // The error code overload keeps a failed removal from throwing, so the message printed is
        // the one that made the preview fail.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return Fail(error.what());
    }
}

// One status line that rewrites itself, shown only on a terminal.
class ProgressLine {
public:
    ProgressLine() : enabled_(::isatty(STDERR_FILENO) == 1) {}
    void Show(const std::string& text)
    {
        // The carriage return and erase sequence wipe the old line first, so a shorter text leaves
        // no tail of a longer one. They stay outside EscapeControls, which handles only the text.
        if (enabled_)
            std::cerr << "\r\033[K" << EscapeControls(text) << std::flush;
    }
    void Clear() { Show(""); }

private:
    bool enabled_;
};

std::string Counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The run's counts: "Converted 2 pages, copied 5 files." when it went
// through, with what was left undone when it did not.
std::string Outcome(const TRunResult& result)
{
    // With 1 of 3 pages converted, 5 files copied and 1 failed, this gives "Converted 1 of 3
    // pages, copied 5 files, 1 file not copied." The noun follows the number found, not the number
    // converted, and counts of zero after the copied files are left out.
    std::string line = "Converted ";
    if (result.PagesConverted == result.PagesFound)
        line += Counted(result.PagesConverted, "page", "pages");
    else
        line += std::to_string(result.PagesConverted) + " of " + Counted(result.PagesFound, "page", "pages");
    line += ", copied " + Counted(result.FilesCopied, "file", "files");
    if (result.FilesFailed != 0)
        line += ", " + Counted(result.FilesFailed, "file", "files") + " not copied";
    if (result.FoldersNotRead != 0)
        line += ", " + Counted(result.FoldersNotRead, "folder", "folders") + " not read";
    if (result.FilesNotReached != 0)
        line += ", " + Counted(result.FilesNotReached, "file", "files") + " not reached";
    if (result.PagesNotWritten != 0)
        line += ", " + Counted(result.PagesNotWritten, "page", "pages") + " not written";
    if (!result.PagesLeftUnconverted.empty())
        line += ", " + Counted(result.PagesLeftUnconverted.size(), "page", "pages") + " left unconverted";
    return line + ".\n";
}

int ConvertFolders(const TEffectSettings& settings, const TScriptTexts& scripts, const TConvertRequest& request)
{
    // Folders that cannot be used are turned down as usage errors before the handlers are
    // installed and the run starts. Any other answer goes on to the run.
    switch (CheckRunFolders(request.Source, request.Dest)) {
    case TRunStop::EmptyFolder:
        return UsageError(request.Source.empty() ? "SOURCE is empty" : "DEST is empty");
    case TRunStop::SourceNotFolder:
        return UsageError("SOURCE is not a folder: " + request.Source);
    case TRunStop::SameFolder:
        return UsageError("DEST is the same folder as SOURCE: " + request.Dest);
    case TRunStop::DestHoldsSource:
        return UsageError("DEST holds SOURCE, whose pages would be rewritten: " + request.Dest);
    default:
        break;
    }

    CancelOnSignals();
    ProgressLine progress;
    TRunObserver observer;
    observer.OnCopyProgress = [&progress](const std::string& file, std::size_t done, std::size_t total) {
        // The count done starts at 0, so the first of 5 files shows as "Copying 1 of 5". Returning
        // false once the flag is set is how a signal reaches the run.
        progress.Show("Copying " + std::to_string(done + 1) + " of " + std::to_string(total) + ": " + file);
        return cancelRequested == 0;
    };
    observer.OnCopyError = [&progress](const std::string& message) {
        // Wipes the status line first, or the message would start at its end.
        progress.Clear();
        PrintError(message);
    };
    observer.OnPage = [&progress](const std::string& path, std::size_t, std::size_t) {
        progress.Show("Converting " + path);
        return cancelRequested == 0;
    };

    const TRunResult result = RunConversion(settings, request.Source, request.Dest, scripts, observer);
    progress.Clear();

    for (const std::string& line : result.Notes)
        PrintError(line);
    for (const std::string& page : result.PagesLeftUnconverted)
        PrintError(page);
    if (result.Cancelled())
        Fail("cancelled");
    else if (!result.Message.empty()) // a full disk was told with the copy's other errors
        Fail(result.Message);
    const int written = WriteOutput(Outcome(result));
    // The summary is written even after a run that fell short, but 0 is returned only if nothing
    // stopped the run, nothing failed, no page was left unconverted and the summary itself could
    // be written.
    const bool whole = result.Stop == TRunStop::None && result.Failures.empty() && result.PagesLeftUnconverted.empty();
    return whole ? written : kExitFailed;
}

int Run(int argc, char** argv)
{
    TEffectSettings settings;
    TConvertRequest request;
    try {
        // Skips the program name. Only EUsageError is caught here, so any other exception from
        // parsing ends in main with code 1 instead of 2.
        request = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), settings);
    } catch (const EUsageError& error) {
        return UsageError(error.what());
    }

    const TScriptTexts scripts = BuiltInScriptTexts();
    switch (request.Action) {
    case TConvertRequest::Mode::ShowHelp:
        return WriteOutput(UsageText());
    case TConvertRequest::Mode::ShowVersion:
        return WriteOutput(std::string(kProgram) + " " + QUILLORY_VERSION + "\n");
    case TConvertRequest::Mode::ConvertStdin:
        return ConvertStandardInput(settings, scripts);
    case TConvertRequest::Mode::Preview:
        return PreviewPage(settings, scripts, request.Source);
    case TConvertRequest::Mode::ConvertFolder:
        break;
    }
    return ConvertFolders(settings, scripts, request);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        // Must come before std::exception, its base class, which would otherwise catch it.
        return Fail("not enough memory");
    } catch (const std::exception& error) {
        return Fail(error.what());
    } catch (...) {
        return Fail("unexpected failure");
    }
}
