#include "engine/ie4/DocLines.h"

#include "platform/files/FileError.h"
#include "tests/support/TableCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using std::string_literals::operator""s;

TEST(DocLinesFileTest, CrLfPageRoundTripsByteForByte)
{
    testing::TempFolder folder;
    const std::string page = "<html>\r\n\r\n<body>\0x\r\n"s;
    folder.Write("p.htm", page);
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
