/*
 * Checks how SplitLines cuts page bytes into lines and how a page survives a load followed by a
 * save. The table compares whole line lists, while the file tests work in a temporary folder and
 * look at the bytes on disk.
 */
#include "engine/DocLines.h"

#include "platform/FileError.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using std::string_literals::operator""s;

struct SplitCase {
    std::string bytes;
    DocLines lines;

    friend void PrintTo(const SplitCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.bytes); }
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, CutsAtEveryKindOfLineBreak)
{
    EXPECT_EQ(SplitLines(GetParam().bytes), GetParam().lines);
}

// Only a carriage return directly before a line feed pairs up with it, so "a\n\rb" has two breaks
// and an empty line between them. A final break opens no further line.
INSTANTIATE_TEST_SUITE_P(Cases, SplitLinesTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\n", {"a"}},
        SplitCase{"a\r\nb\rc\nd", {"a", "b", "c", "d"}}, SplitCase{"\n\n", {"", ""}},
        SplitCase{"a\n\rb", {"a", "", "b"}}, SplitCase{"a\r\r\nb", {"a", "", "b"}},
        SplitCase{"nul\0byte\r\nx"s, {"nul\0byte"s, "x"}}));

TEST(DocLinesFileTest, CrLfPageRoundTripsByteForByte)
{
    testing::TempFolder folder;
    const std::string page = "<html>\r\n\r\n<body>\0x\r\n"s;
    folder.Write("p.htm", page);
    // Loading must drop this line, or the save would write it into the page.
    DocLines lines{"stale"};
    LoadDocLines(lines, folder / "p.htm");
    SaveDocLines(lines, folder / "p.htm");
    EXPECT_EQ(folder.Read("p.htm"), page);
}

TEST(DocLinesFileTest, MissingPageRaisesCannotOpen)
{
    testing::TempFolder folder;
    DocLines lines;
    try {
        LoadDocLines(lines, folder / "none.htm");
        FAIL() << "no error";
    } catch (const EFileError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file " + (folder / "none.htm"));
    }
}

} // namespace
} // namespace quillory
