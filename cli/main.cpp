// quillory-convert: the engine's command-line front end.
#include "cli/CommandLine.h"
#include "engine/BuiltInScripts.h"
#include "engine/DocLines.h"
#include "engine/FolderConversion.h"
#include "engine/PagePipeline.h"
#include "platform/FileError.h"
#include "platform/FolderIdentity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <sstream>

using namespace quillory;

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

const char* const kProgram = "quillory-convert";

int UsageError(const std::string& message)
{
    std::cerr << kProgram << ": " << message << "\n"
              << "Try '" << kProgram << " --help' for more information.\n";
    return kExitUsage;
}

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int ConvertStandardInput(TEffectSettings& settings, const TScriptTexts& scripts)
{
    std::ostringstream input;
    input << std::cin.rdbuf();
    const std::string bytes = input.str();
    DocLines lines = SplitLines(bytes);
    // Anything that is no web page passes through untouched.
    std::cout << (ConvertPageLines(settings, lines, scripts) ? JoinLines(lines) : bytes);
    return std::cout.flush() ? kExitDone : kExitFailed;
}

// One status line that rewrites itself, shown only on a terminal.
class ProgressLine {
public:
    ProgressLine() : enabled_(::isatty(STDERR_FILENO) == 1) {}
    void Show(const std::string& text)
    {
        if (enabled_)
            std::cerr << "\r\033[K" << text << std::flush;
    }
    void Clear() { Show(""); }

private:
    bool enabled_;
};

int ConvertFolders(TEffectSettings& settings, const TScriptTexts& scripts, const TConvertRequest& request)
{
    if (!IsFolder(request.Source))
        return UsageError("SOURCE is not a folder: " + request.Source);
    if (IsSameFolder(request.Source, request.Dest))
        return UsageError("DEST is the same folder as SOURCE: " + request.Dest);
    if (HoldsFolder(request.Dest, request.Source))
        return UsageError("DEST holds SOURCE, whose pages would be rewritten: " + request.Dest);

    ProgressLine progress;
    TCopyObserver copyObserver;
    copyObserver.OnProgress = [&progress](const std::string& file, std::size_t done, std::size_t total) {
        progress.Show("Copying " + std::to_string(done + 1) + " of " + std::to_string(total) + ": " + file);
        return true;
    };
    copyObserver.OnError = [&progress](const std::string& message) {
        progress.Clear();
        std::cerr << kProgram << ": " << message << "\n";
    };

    settings.SourceDir = request.Source;
    settings.DestDir = request.Dest;
    const TCopyResult copied = CopySourceFolder(settings, copyObserver);

    std::size_t converted = 0;
    try {
        converted = ConvertFolder(settings, request.Dest, scripts,
            [&progress](const std::string& path) { progress.Show("Converting " + path); });
    } catch (const EFileError& error) {
        progress.Clear();
        std::cerr << kProgram << ": " << error.what() << "\n";
        return kExitFailed;
    }
    progress.Clear();
    std::cout << "Converted " << converted << (converted == 1 ? " page" : " pages") << ", copied "
              << copied.FilesCopied << (copied.FilesCopied == 1 ? " file" : " files") << ".\n";
    return copied.Errors == 0 ? kExitDone : kExitFailed;
}

} // namespace

int main(int argc, char** argv)
{
    TEffectSettings settings;
    ApplyDefaultEffects(settings);
    TConvertRequest request;
    try {
        request = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), settings);
    } catch (const EUsageError& error) {
        return UsageError(error.what());
    }

    const TScriptTexts scripts = BuiltInScriptTexts();
    switch (request.Action) {
    case TConvertRequest::Mode::ShowHelp:
        std::cout << UsageText();
        return kExitDone;
    case TConvertRequest::Mode::ShowVersion:
        std::cout << kProgram << " " << QUILLORY_VERSION << "\n";
        return kExitDone;
    case TConvertRequest::Mode::ConvertStdin:
        return ConvertStandardInput(settings, scripts);
    case TConvertRequest::Mode::ConvertFolder:
        break;
    }
    return ConvertFolders(settings, scripts, request);
}
