/*
 * Checks the converted example pages that lie beside the program. Each is read as bytes and
 * searched for markup that must be there and markup that must not. Two suites share the table type
 * and the check: one for the pages directly beside the program, one for those in current/, which
 * carry different markup for the same effects.
 */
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

// A file that cannot be opened gives an empty string and no failure here, so the caller has to
// notice it. Binary mode keeps "\r\n" as it is in the file.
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

void ExpectMarks(const std::string& page, const ExamplePage& example, const char* hoverMark, const char* lineBreak)
{
    // Ends the check with the name of the page, which the messages below do not give.
    ASSERT_FALSE(page.empty()) << example.File;
    EXPECT_THAT(page, HasSubstr(hoverMark));
    EXPECT_THAT(page, HasSubstr(lineBreak));
    for (const char* mark : example.Marks)
        EXPECT_THAT(page, HasSubstr(mark));
    for (const char* mark : example.Absent)
        EXPECT_THAT(page, Not(HasSubstr(mark)));
}

class ExamplePages : public ::testing::TestWithParam<ExamplePage> {};

TEST_P(ExamplePages, LieBesideTheProgramConvertedWithTheEffectsTheirCaptionNames)
{
    ExpectMarks(ReadBesideProgram(GetParam().File), GetParam(), "onMouseOver=\"this.className='over'\"", "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Pages, ExamplePages,
    ::testing::Values(ExamplePage{"index.htm", {"href=\"example4.htm\""}, {"animdyn", "revealTrans"}},
        ExamplePage{"example1.htm", {"animdyn", "spiral"}, {"revealTrans"}},
        ExamplePage{"example2.htm", {"revealTrans(duration=3, transition=3)"}, {"animdyn"}},
        ExamplePage{"example3.htm", {"animdyn", "dropWord"}, {"revealTrans"}},
        ExamplePage{"example4.htm", {"revealTrans(duration=3, transition=20)"}, {"animdyn"}}));

class CurrentExamplePages : public ::testing::TestWithParam<ExamplePage> {};

TEST_P(CurrentExamplePages, LieInTheFolderCurrentConvertedForTodaysBrowsers)
{
    // The sources' own line feeds stay.
    ExpectMarks(ReadBesideProgram(std::string("current/") + GetParam().File), GetParam(), "a[href]:hover{", ">\n<");
}

// The transition's number comes first in the attribute: "20 " here is transition=20 in the table
// above. The quote before it and the blank after it keep 3 from matching 30 or 13.
INSTANTIATE_TEST_SUITE_P(Pages, CurrentExamplePages,
    ::testing::Values(ExamplePage{"index.htm", {"href=\"example4.htm\""}, {"data-quillory-animate=", "data-quillory-reveal="}},
        ExamplePage{"example1.htm", {"data-quillory-animate=\"spiral\""}, {"data-quillory-reveal="}},
        ExamplePage{"example2.htm", {"data-quillory-reveal=\"3 "}, {"data-quillory-animate="}},
        ExamplePage{"example3.htm", {"data-quillory-animate=\"dropWord\""}, {"data-quillory-reveal="}},
        ExamplePage{"example4.htm", {"data-quillory-reveal=\"20 "}, {"data-quillory-animate=", "animdyn"}}));

TEST(ExamplePictures, LieBesideThePages)
{
    for (const char* folder : {"", "current/"}) {
        for (const char* picture : {"garden.gif", "kite.gif", "lighthouse.gif", "teapot.gif"}) {
            // GIF files begin with "GIF8"; a missing picture reads as empty and fails too.
            EXPECT_THAT(ReadBesideProgram(std::string(folder) + "example-pictures/" + picture), HasSubstr("GIF8"))
                << folder << picture;
        }
    }
}

} // namespace
} // namespace quillory
