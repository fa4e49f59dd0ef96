#include "tests/support/TableCase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace quillory {
namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using ::testing::Not;

std::string ReadBesideProgram(const std::string& name)
{
    std::ifstream in(fs::path(QUILLORY_PROGRAM_DIR) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct ExamplePage {
    const char* File;
    std::vector<const char*> Marks;   ///< markup that the page's effects leave
    std::vector<const char*> Absent;  ///< markup of effects that its caption does not name
    static constexpr auto kShownAs = &ExamplePage::File;
};

class ExamplePages : public ::testing::TestWithParam<ExamplePage> {};

TEST_P(ExamplePages, LieBesideTheProgramConvertedWithTheEffectsTheirCaptionNames)
{
    const std::string page = ReadBesideProgram(GetParam().File);
    ASSERT_FALSE(page.empty()) << GetParam().File;
    EXPECT_THAT(page, HasSubstr("onMouseOver=\"this.className='over'\""));
    EXPECT_THAT(page, HasSubstr("\r\n"));
    for (const char* mark : GetParam().Marks)
        EXPECT_THAT(page, HasSubstr(mark));
    for (const char* mark : GetParam().Absent)
        EXPECT_THAT(page, Not(HasSubstr(mark)));
}

INSTANTIATE_TEST_SUITE_P(Pages, ExamplePages,
    ::testing::Values(ExamplePage{"index.htm", {"href=\"example4.htm\""}, {"animdyn", "revealTrans"}},
        ExamplePage{"example1.htm", {"animdyn", "spiral"}, {"revealTrans"}},
        ExamplePage{"example2.htm", {"revealTrans(duration=3, transition=3)"}, {"animdyn"}},
        ExamplePage{"example3.htm", {"animdyn", "dropWord"}, {"revealTrans"}},
        ExamplePage{"example4.htm", {"revealTrans(duration=3, transition=20)"}, {"animdyn"}}));

TEST(ExamplePictures, LieBesideThePages)
{
    for (const char* picture : {"garden.gif", "kite.gif", "lighthouse.gif", "teapot.gif"})
        EXPECT_THAT(ReadBesideProgram(std::string("example-pictures/") + picture), HasSubstr("GIF8")) << picture;
}

} // namespace
} // namespace quillory
