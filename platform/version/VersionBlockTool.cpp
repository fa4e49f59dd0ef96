// quillory-versionblock DESCRIPTION OUTPUT
// Writes the version-information block that DESCRIPTION describes; the build
// links it into a program file.
#include "platform/files/AtomicFile.h"
#include "platform/version/VersionBlock.h"

#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: quillory-versionblock DESCRIPTION OUTPUT\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + std::string(argv[1]));
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string block = quillory::BuildVersionBlock(quillory::ParseVersionDescription(text));
        // The build may stop at any moment: a half-written block must never stay behind.
        quillory::TAtomicFile output(argv[2], quillory::ReplacementMode(argv[2], 0644));
        output.Write(block);
        output.Commit(false);
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
