// The layout rules of the two script texts, checked on the line lists that
// the build embeds and on the stored files they come from.
#include "engine/page/BuiltInScripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace quillory;

namespace {

// The texts are built once, at the first call, and live until the program ends, so the references
// that the helpers below return stay valid.
const TScriptTexts& Texts()
{
    static const TScriptTexts texts = BuiltInScriptTexts();
    return texts;
}

// Lines are numbered from 1, as in the page.
const std::string& AnimationLine(std::size_t number)
{
    // A number of 0 wraps round to a huge index. at() throws for it, as for a number past the end,
    // so a wrong line number fails the test and reads no foreign memory.
    return Texts().AnimationScript.at(number - 1);
}

const std::string& CheckLine(std::size_t number)
{
    return Texts().BrowserCheck.at(number - 1);
}

// A line of nothing but spaces counts in full, and an empty line gives 0.
std::size_t LeadingSpaces(std::string_view line)
{
    const std::size_t text = line.find_first_not_of(' ');
    return text == std::string_view::npos ? line.size() : text;
}

// The result is a view into the caller's text, which must outlive it. Only spaces are removed;
// tabs stay.
std::string_view Trimmed(std::string_view line)
{
    line.remove_prefix(LeadingSpaces(line));
    while (!line.empty() && line.back() == ' ')
        line.remove_suffix(1);
    return line;
}

std::string ReadStored(const std::string& name)
{
    // Binary mode keeps the line ends as they are stored, which a comparison byte for byte needs.
    std::ifstream file(std::string(QUILLORY_SCRIPT_TEXTS_DIR) + "/" + name, std::ios::binary);
    // A fatal assertion cannot be used in a function that returns a value. An unreadable file is
    // reported here and then read as empty.
    EXPECT_TRUE(file) << name << " cannot be read";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The last line gets a line feed too, so a stored file matches only if it ends with one.
std::string JoinedWithLineFeeds(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    return bytes;
}

} // namespace

TEST(ScriptTexts, AnimationScriptHasTwoHundredAndTwentyThreeLines)
{
    // The other tests address lines by number, so an inserted or removed line shifts their tables
    // as well as this count.
    EXPECT_EQ(Texts().AnimationScript.size(), 223u);
}

TEST(ScriptTexts, BrowserCheckHasSixteenLines)
{
    EXPECT_EQ(Texts().BrowserCheck.size(), 16u);
}

TEST(ScriptTexts, EmbeddedLinesAreTheStoredFilesByteForByte)
{
    EXPECT_EQ(JoinedWithLineFeeds(Texts().AnimationScript), ReadStored("animation-script.js.txt"));
    EXPECT_EQ(JoinedWithLineFeeds(Texts().BrowserCheck), ReadStored("browser-check.js.txt"));
}

// Each embedded line of the texts for today's browsers stands in the stored
// file, in order, without its indentation.
TEST(ScriptTexts, TextsForTodaysBrowsersAreTheStoredLinesWithoutIndentationAndComments)
{
    // The pairs hold pointers, so that the texts are not copied.
    for (const auto& [text, name] : {std::pair{&Texts().CurrentShapes, "current-reveal-shapes.css.txt"},
             std::pair{&Texts().CurrentScript, "current-effects.js.txt"}}) {
        const std::string stored = ReadStored(name);
        // Without this check an empty text would pass, as the loop would have nothing to compare.
        ASSERT_FALSE(text->empty());
        std::size_t at = 0;
        for (const std::string& line : *text) {
            EXPECT_EQ(LeadingSpaces(line), 0u) << line;
            EXPECT_FALSE(line.starts_with("//") || line.starts_with("/*")) << line;
            // Each search starts no earlier than the match before it, which is what checks the
            // order. After a miss the position is npos and every later search would miss too, so
            // the test stops at the first one.
            at = stored.find(line, at);
            ASSERT_NE(at, std::string::npos) << name << ": " << line;
        }
    }
}

// Neither can end its element early, nor does XML read anything in them as
// markup, so that an XHTML page served as XML still parses.
TEST(ScriptTexts, TextsForTodaysBrowsersHoldNoLessThanSignOrAmpersand)
{
    for (const auto* text : {&Texts().CurrentShapes, &Texts().CurrentScript}) {
        for (const std::string& line : *text)
            EXPECT_EQ(line.find_first_of("<&"), std::string::npos) << line;
    }
}

TEST(ScriptTexts, EveryLineIsSevenBitPrintableTextWithoutTabs)
{
    for (const auto* text : {&Texts().AnimationScript, &Texts().BrowserCheck, &Texts().CurrentShapes,
             &Texts().CurrentScript}) {
        for (std::size_t n = 0; n < text->size(); ++n) {
            for (const char ch : (*text)[n]) {
                // A plain char may be signed, which would make bytes from 0x80 up negative. The
                // range also shuts out tabs, carriage returns and 0x7F.
                const auto byte = static_cast<unsigned char>(ch);
                EXPECT_TRUE(byte >= 0x20 && byte <= 0x7E) << "line " << n + 1 << " holds byte " << int(byte);
            }
        }
    }
}

TEST(ScriptTexts, OnlyLines137And144And212OfTheAnimationScriptEndWithASpace)
{
    for (std::size_t n = 1; n <= Texts().AnimationScript.size(); ++n) {
        const bool trailing = AnimationLine(n).ends_with(' ');
        EXPECT_EQ(trailing, n == 137 || n == 144 || n == 212) << "line " << n;
    }
    for (std::size_t n = 1; n <= Texts().BrowserCheck.size(); ++n)
        EXPECT_FALSE(CheckLine(n).ends_with(' ')) << "browser check line " << n;
}

TEST(ScriptTexts, AnimationLines17To31AreBrowserCheckLines2To16)
{
    for (std::size_t n = 2; n <= 16; ++n)
        EXPECT_EQ(AnimationLine(n + 15), CheckLine(n)) << "browser check line " << n;
}

TEST(ScriptTexts, AnimationLine16IsBrowserCheckLine1IndentedTwoMore)
{
    EXPECT_EQ(AnimationLine(16), "  " + CheckLine(1));
}

// ---- Lines whose text is fixed -------------------------------------------

// A line given as its leading spaces and the text after them.
struct TFixedLine {
    std::size_t Number;
    std::size_t Spaces;
    std::string_view Text;
};

// GoogleTest finds this overload through the type's namespace and uses it in failure messages;
// without it, it would print the raw bytes of the structure.
void PrintTo(const TFixedLine& line, std::ostream* out)
{
    *out << "line " << line.Number;
}

// Test names may hold only letters, digits and underscores and must be unique, so a line number
// may appear once in each list below.
std::string LineName(const testing::TestParamInfo<TFixedLine>& line)
{
    return "Line" + std::to_string(line.param.Number);
}

std::string Composed(const TFixedLine& line)
{
    return std::string(line.Spaces, ' ') + std::string(line.Text);
}

class AnimationScriptLine : public testing::TestWithParam<TFixedLine> {};

TEST_P(AnimationScriptLine, IsItsIndentationFollowedByItsText)
{
    EXPECT_EQ(AnimationLine(GetParam().Number), Composed(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Lines, AnimationScriptLine,
    testing::Values(
        TFixedLine{1, 0, R"(<script LANGUAGE="JavaScript" FPTYPE="animdyn">)"},
        TFixedLine{2, 0, "<!--"},
        TFixedLine{3, 2, R"(animdynAttr = "animdyn")"},
        TFixedLine{4, 2, "animateElements = new Array()"},
        TFixedLine{5, 2, "currentElement = 0"},
        TFixedLine{6, 2, "speed = 0"},
        TFixedLine{7, 2, "zoomSteps = 8"},
        TFixedLine{8, 2, "WrdSteps = 8"},
        TFixedLine{9, 2, "FlySteps = 12"},
        TFixedLine{10, 2, "SpiralSteps = 16"},
        TFixedLine{11, 2, "steps = zoomSteps"},
        TFixedLine{12, 2, "step = 0"},
        TFixedLine{13, 2, R"(outString = "")"},
        TFixedLine{212, 4, "if (step >= steps) "},
        TFixedLine{222, 0, "//-->"},
        TFixedLine{223, 0, "</script>"}),
    LineName);

class BrowserCheckLine : public testing::TestWithParam<TFixedLine> {};

TEST_P(BrowserCheckLine, IsItsIndentationFollowedByItsText)
{
    EXPECT_EQ(CheckLine(GetParam().Number), Composed(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Lines, BrowserCheckLine,
    testing::Values(
        TFixedLine{1, 2, R"(var ms = navigator.appVersion.indexOf("MSIE"))"},
        TFixedLine{2, 4, "ie4 = (ms>0) && (parseInt(navigator.appVersion.substring(ms+5, ms+6)) >= 4)"},
        TFixedLine{3, 4, "if(!ie4)"},
        TFixedLine{4, 4, "{"},
        TFixedLine{5, 6, R"(if((navigator.appName == "Netscape") &&)"},
        TFixedLine{6, 9, "(parseInt(navigator.appVersion.substring(0, 1)) >= 4))"},
        TFixedLine{7, 6, "{"},
        TFixedLine{8, 8, "for (index=document.layers.length-1; index >= 0; index--)"},
        TFixedLine{9, 8, "{"},
        TFixedLine{10, 12, "layer=document.layers[index]"},
        TFixedLine{11, 12, "if (layer.left==10000)"},
        TFixedLine{12, 16, "layer.left=0"},
        TFixedLine{13, 8, "}"},
        TFixedLine{14, 6, "}"},
        TFixedLine{15, 6, "return"},
        TFixedLine{16, 4, "}"}),
    LineName);

// ---- Functions: where they stand and how their bodies are indented ------

struct TFunction {
    std::string_view Head; ///< name and parameter list
    std::size_t First;     ///< line of the head
    std::size_t Last;      ///< line of the closing brace
    // The closing line in full, with its indentation and any space after the brace.
    std::string_view Closing;
};

const TFunction kFunctions[] = {
    {"animationDynamic()", 14, 130, "  }"},
    {"offsetLeft(element)", 131, 137, "  } "},
    {"offsetTop(element)", 138, 144, "  } "},
    {"startWord(ih, i)", 145, 158, "  }"},
    {"endWord(ih, i)", 159, 177, "  }"},
    {"outWord(ih, i1, i2, dyn, anim)", 178, 185, "  }"},
    {"animate()", 186, 221, "  }"},
};

// The browser test breaks the nesting rules on purpose: a condition that
// goes on to a second line, and the deeper layer loop.
struct TIndentException {
    std::size_t Line;
    std::size_t Spaces;
    bool Continuation; ///< the line goes on with the statement above it
};

const TIndentException kIndentExceptions[] = {
    {21, 9, true},
    {25, 12, false},
    {26, 12, false},
    {27, 16, false},
};

// Gives null for a line that follows the nesting rules. Otherwise the pointer leads into the
// constant table and stays valid.
const TIndentException* IndentException(std::size_t line)
{
    for (const TIndentException& exception : kIndentExceptions) {
        if (exception.Line == line)
            return &exception;
    }
    return nullptr;
}

bool IsControl(std::string_view text)
{
    // Both spellings are listed because the script writes a space before the parenthesis in some
    // places and none in others. Only the start is compared, so the text must come without its
    // indentation.
    for (const std::string_view keyword : {"if ", "if(", "else", "for ", "for(", "while ", "while("}) {
        if (text.starts_with(keyword))
            return true;
    }
    return false;
}

// Indentation that the nesting rules give each body line of @p function,
// indexed by line number. A block opens and closes with a line that holds only
// a brace at the indentation of its controlling statement; its statements
// stand 2 deeper, as does a single statement that a control line governs
// without braces.
std::vector<std::size_t> RuleIndentation(const TFunction& function)
{
    // One entry for each line number below Last, so that n can be the index directly. Entries that
    // no rule sets, such as those of the head and the opening brace, stay 0.
    std::vector<std::size_t> expected(function.Last);
    // A stack of the statement indentations of the enclosing blocks; each closing brace takes one
    // back.
    std::vector<std::size_t> outer;
    // A function's own braces stand at 2, so the statements directly in it stand at 4.
    std::size_t statement = 4;
    bool governs = false; // the line before is a control line still waiting for its body
    std::size_t control = 0;
    // Leaves out the head, the opening brace and the closing brace, which another test compares in
    // full.
    for (std::size_t n = function.First + 2; n < function.Last; ++n) {
        const std::string_view text = Trimmed(AnimationLine(n));
        const TIndentException* exception = IndentException(n);
        if (exception && exception->Continuation)
            continue;
        if (governs && text == "{") {
            expected[n] = control;
            outer.push_back(statement);
            statement = control + 2;
            governs = false;
        } else if (governs) {
            // Without braces only this one line is deeper, and statement stays as it was for the
            // line after. If this line is a control line itself, the chain goes on: an if at 4, a
            // for at 6, its body at 8.
            expected[n] = control + 2;
            governs = IsControl(text);
            control = expected[n];
        } else if (text == "}") {
            // Taking the last element of an empty stack is undefined behaviour, so an unmatched
            // brace ends the computation here. The lines after it keep 0.
            if (outer.empty()) {
                ADD_FAILURE() << "line " << n << " closes a block that was never opened";
                return expected;
            }
            statement = outer.back();
            outer.pop_back();
            // The closing brace stands where the controlling statement stood, which is the
            // indentation just restored.
            expected[n] = statement;
        } else {
            expected[n] = statement;
            governs = IsControl(text);
            control = statement;
        }
    }
    EXPECT_TRUE(outer.empty()) << function.Head << " leaves a block open";
    EXPECT_FALSE(governs) << function.Head << " ends with a control line that governs nothing";
    return expected;
}

class AnimationScriptFunction : public testing::TestWithParam<TFunction> {};

TEST_P(AnimationScriptFunction, StandsOnItsLinesWithHeadOpeningAndClosing)
{
    const TFunction& function = GetParam();
    EXPECT_EQ(AnimationLine(function.First), "  function " + std::string(function.Head));
    EXPECT_EQ(AnimationLine(function.First + 1), "  {");
    EXPECT_EQ(AnimationLine(function.Last), function.Closing);
}

TEST_P(AnimationScriptFunction, BodyFollowsTheIndentationRules)
{
    const TFunction& function = GetParam();
    const auto expected = RuleIndentation(function);
    for (std::size_t n = function.First + 2; n < function.Last; ++n) {
        const TIndentException* exception = IndentException(n);
        // The exception has to come first: a continuation line was skipped in the computation, and
        // its entry is still 0.
        const std::size_t want = exception ? exception->Spaces : expected[n];
        EXPECT_EQ(LeadingSpaces(AnimationLine(n)), want) << "line " << n << ": " << AnimationLine(n);
    }
}

std::string FunctionName(const testing::TestParamInfo<TFunction>& function)
{
    // Cuts the parameter list off, as parentheses are not allowed in a test name:
    // offsetLeft(element) becomes offsetLeft.
    return std::string(function.param.Head.substr(0, function.param.Head.find('(')));
}

void PrintTo(const TFunction& function, std::ostream* out)
{
    *out << function.Head << " on lines " << function.First << " to " << function.Last;
}

INSTANTIATE_TEST_SUITE_P(Functions, AnimationScriptFunction, testing::ValuesIn(kFunctions), FunctionName);

TEST(ScriptTexts, NoOtherLineOfTheAnimationScriptStartsAFunction)
{
    for (std::size_t n = 1; n <= Texts().AnimationScript.size(); ++n) {
        const bool head = std::any_of(std::begin(kFunctions), std::end(kFunctions),
            [n](const TFunction& function) { return function.First == n; });
        if (!head) {
            // The word is refused anywhere in the line, so a function nested in another's body or
            // an unnamed one is caught too.
            EXPECT_EQ(AnimationLine(n).find("function"), std::string::npos) << "line " << n;
        }
    }
}
