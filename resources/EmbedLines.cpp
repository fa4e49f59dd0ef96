// Build tool: turns a stored script text into a C++ source that holds its
// lines as constants, so that a change of the text changes the program.
//
// Usage: quillory_embed_lines [--compact] INPUT OUTPUT FUNCTION
// OUTPUT defines quillory::FUNCTION() (declared in resources/ScriptLines.h),
// which returns the lines of INPUT in order, without their line feeds.
// Lines end as in every text the program reads (CR LF, CR or LF). A stored
// line must be 7-bit printable text: a tab or any other control or 8-bit byte
// stops the build, since pages get every line byte for byte.
// --compact drops indentation, empty lines and lines that are only a
// comment, and stops the build at a "<" or "&", which an XHTML page served
// as XML would take for markup.

#include "platform/files/AtomicFile.h"
#include "text/LineViews.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

struct TTextError {
    std::size_t Line;
    std::string Message;
};

std::string Describe(unsigned char byte)
{
    if (byte == '\t')
        return "a tab";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(byte));
    return std::string("the byte ") + hex;
}

std::vector<TTextError> CheckLines(const std::vector<std::string_view>& lines)
{
    std::vector<TTextError> errors;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        for (const char ch : lines[n]) {
            const auto byte = static_cast<unsigned char>(ch);
            if (byte < 0x20 || byte > 0x7E) {
                errors.push_back({n + 1, "holds " + Describe(byte) + "; only 7-bit printable text is allowed"});
                break;
            }
        }
    }
    return errors;
}

bool IsWholeLineComment(std::string_view line)
{
    return line.starts_with("//") || (line.starts_with("/*") && line.ends_with("*/"));
}

std::vector<std::string_view> Compacted(const std::vector<std::string_view>& lines)
{
    std::vector<std::string_view> kept;
    for (std::string_view line : lines) {
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        if (!line.empty() && !IsWholeLineComment(line))
            kept.push_back(line);
    }
    return kept;
}

std::vector<TTextError> CheckXmlSafe(const std::vector<std::string_view>& lines)
{
    std::vector<TTextError> errors;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].find_first_of("<&") != std::string_view::npos)
            errors.push_back({n + 1, "holds a \"<\" or \"&\", which XML reads as markup: " + std::string(lines[n])});
    }
    return errors;
}

std::string CppLiteral(std::string_view line)
{
    std::string out = "\"";
    for (const char ch : line) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + '"';
}

std::string GeneratedSource(const std::vector<std::string_view>& lines, const std::string& input, const std::string& function)
{
    std::ostringstream out;
    out << "// Generated from " << std::filesystem::path(input).filename().string()
        << " by quillory_embed_lines; edit that file, not this one.\n"
        << "#include \"resources/ScriptLines.h\"\n\n"
        << "namespace quillory {\n\n"
        << "namespace {\n"
        << "constexpr std::string_view kLines[] = {\n";
    for (const std::string_view line : lines)
        out << "    " << CppLiteral(line) << ",\n";
    out << "};\n"
        << "} // namespace\n\n"
        << "std::span<const std::string_view> " << function << "()\n"
        << "{\n"
        << "    return kLines;\n"
        << "}\n\n"
        << "} // namespace quillory\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv)
{
    const bool compact = argc == 5 && std::string_view(argv[1]) == "--compact";
    if (argc != (compact ? 5 : 4)) {
        std::cerr << "usage: quillory_embed_lines [--compact] INPUT OUTPUT FUNCTION\n";
        return 2;
    }
    const std::string input = argv[compact ? 2 : 1];
    const std::string output = argv[compact ? 3 : 2];
    const std::string function = argv[compact ? 4 : 3];

    std::ifstream file(input, std::ios::binary);
    if (!file) {
        std::cerr << input << ": cannot be read\n";
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<std::string_view> stored = quillory::LineViews(bytes);
    std::vector<TTextError> errors = CheckLines(stored);
    const std::vector<std::string_view> lines = compact ? Compacted(stored) : stored;
    if (compact && errors.empty())
        errors = CheckXmlSafe(lines);
    for (const TTextError& error : errors)
        std::cerr << input << ":" << error.Line << ": " << error.Message << "\n";
    if (!errors.empty())
        return 1;

    // The build may stop at any moment: a half-written source must never stay behind.
    try {
        quillory::TAtomicFile source(output, quillory::ReplacementMode(output, 0644));
        source.Write(GeneratedSource(lines, input, function));
        source.Commit(false);
    } catch (const std::system_error& error) {
        std::cerr << output << ": cannot be written: " << error.code().message() << "\n";
        return 1;
    }
    return 0;
}
