/*
 * Runs EscapeControls over a table of texts and compares each result with the exact text wanted:
 * control bytes come out as backslash escapes, while backslashes and UTF-8 bytes already in the
 * text pass through unchanged.
 */
#include "text/EscapedText.h"

#include "tests/support/TableCase.h"

#include <gtest/gtest.h>

#include <string>

namespace quillory {
namespace {

struct EscapeCase {
    std::string name;
    std::string text;
    std::string shown;
};

class EscapeControlsTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeControlsTest, ShowsEveryControlCharacterAsItsEscape)
{
    EXPECT_EQ(EscapeControls(GetParam().text), GetParam().shown);
}

// A control byte with no letter of its own is written in octal: 0x7f is 127, or \177, and the
// escape byte is \033.
INSTANTIATE_TEST_SUITE_P(Names, EscapeControlsTest,
    ::testing::Values(EscapeCase{"PlainName", "/site/index.htm", "/site/index.htm"},
        EscapeCase{"TerminalTitleAndClear", "a\033]0;owned\a\033[2Jb.htm", "a\\033]0;owned\\a\\033[2Jb.htm"},
        EscapeCase{"LineBreaks", "one\ntwo\r\nthree", "one\\ntwo\\r\\nthree"},
        EscapeCase{"TabBackspaceAndDelete", "a\tb\bc\x7f", "a\\tb\\bc\\177"}, EscapeCase{"RegistryPathStaysAsItIs", "\\Software\\Tamberlow", "\\Software\\Tamberlow"},
        EscapeCase{"Utf8StaysAsItIs", "Caf\xc3\xa9.htm", "Caf\xc3\xa9.htm"}));

} // namespace
} // namespace quillory
