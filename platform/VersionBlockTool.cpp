// quillory-versionblock DESCRIPTION OUTPUT
// Writes the version-information block that DESCRIPTION describes; the build
// links it into a program file.
#include "platform/VersionBlock.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

void WriteAtomically(const std::filesystem::path& file, const std::string& bytes)
{
    // Beside the target, so that the rename stays within one file system and replaces the target
    // in one step.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The stream remembers an earlier failure, so this one check covers the open, the write
        // and the flush; throwing here skips the rename.
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: quillory-versionblock DESCRIPTION OUTPUT\n";
        // 2 tells a wrong call from a failed run, which returns 1.
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + std::string(argv[1]));
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Parsing and building end before anything is written, so a throw from either leaves the
        // old output standing.
        WriteAtomically(argv[2], quillory::BuildVersionBlock(quillory::ParseVersionDescription(text)));
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
