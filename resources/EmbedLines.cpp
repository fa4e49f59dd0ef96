// Build tool: turns a stored script text into a C++ source that holds its
// lines as constants, so that a change of the text changes the program.
//
// Usage: quillory_embed_lines INPUT OUTPUT FUNCTION
// OUTPUT defines quillory::FUNCTION() (declared in resources/ScriptLines.h),
// which returns the lines of INPUT in order, without their line feeds.
// A stored line must be 7-bit printable text: a tab, a carriage return or any
// other control or 8-bit byte stops the build, since pages get every line
// byte for byte.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TTextError {
    std::size_t Line;
    std::string Message;
};

std::string Describe(unsigned char byte)
{
    switch (byte) {
    case '\t':
        return "a tab";
    case '\r':
        return "a carriage return";
    default:
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(byte));
        return std::string("the byte ") + hex;
    }
}

// Splits at LF; a final LF makes no empty line after it.
std::vector<std::string> SplitStoredLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t end = bytes.find('\n', begin);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

std::vector<TTextError> CheckLines(const std::vector<std::string>& lines)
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

std::string CppLiteral(const std::string& line)
{
    std::string out = "\"";
    for (const char ch : line) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + '"';
}

std::string GeneratedSource(const std::vector<std::string>& lines, const std::string& input, const std::string& function)
{
    std::ostringstream out;
    out << "// Generated from " << std::filesystem::path(input).filename().string()
        << " by quillory_embed_lines; edit that file, not this one.\n"
        << "#include \"resources/ScriptLines.h\"\n\n"
        << "namespace quillory {\n\n"
        << "namespace {\n"
        << "constexpr std::string_view kLines[] = {\n";
    for (const std::string& line : lines)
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

// The build may stop at any moment: a half-written source must never stay behind.
bool WriteAtomically(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: quillory_embed_lines INPUT OUTPUT FUNCTION\n";
        return 2;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];
    const std::string function = argv[3];

    std::ifstream file(input, std::ios::binary);
    if (!file) {
        std::cerr << input << ": cannot be read\n";
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<std::string> lines = SplitStoredLines(bytes);

    const std::vector<TTextError> errors = CheckLines(lines);
    for (const TTextError& error : errors)
        std::cerr << input << ":" << error.Line << ": " << error.Message << "\n";
    if (!errors.empty())
        return 1;

    if (!WriteAtomically(output, GeneratedSource(lines, input, function))) {
        std::cerr << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}
