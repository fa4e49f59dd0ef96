// The script and style sheet for today's browsers and the manual page repeat
// facts that the C++ choices define; these tests fail when they drift apart.
#include "engine/current/CurrentMarkup.h"
#include "engine/page/BuiltInScripts.h"
#include "engine/settings/EffectChoices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace quillory;

namespace {

// The line feeds matter to patterns that reach over several lines, such as the one for
// isWordAnimation.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Kept for the whole run, because match results point into the text they were made from and must
// not outlive it.
const std::string& EffectsScript()
{
    static const std::string script = Joined(BuiltInScriptTexts().CurrentScript);
    return script;
}

// Collects what the first group in parentheses captured at each match, in order of appearance. The
// pattern must have such a group, and a text without a match gives an empty list.
std::vector<std::string> AllMatches(const std::string& text, const std::regex& pattern)
{
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

TEST(SharedFacts, TheScriptPicksARandomTransitionAmongAsManyAsTheChoicesNumber)
{
    // Expects one match exactly, so a second definition in the script fails as well.
    // kLastTransition is both the number of the random transition and the count of those before
    // it, which start at 0.
    EXPECT_THAT(AllMatches(EffectsScript(), std::regex(R"(RANDOM = (\d+);)")),
        ::testing::ElementsAre(std::to_string(kLastTransition)));
}

TEST(SharedFacts, TheStyleSheetHasAShapeForEveryTransitionButTheRandomOne)
{
    std::set<int> shapes;
    for (const std::string& n :
        AllMatches(Joined(BuiltInScriptTexts().CurrentShapes), std::regex(R"re(\[data-quillory-play="(\d+)"\])re")))
        shapes.insert(std::stoi(n));
    // The numbers are distinct, so their count, the lowest and the highest together rule out a
    // gap: three shapes from 0 to 2 can only be 0, 1 and 2.
    ASSERT_EQ(shapes.size(), static_cast<std::size_t>(kLastTransition));
    EXPECT_EQ(*shapes.begin(), 0);
    EXPECT_EQ(*shapes.rbegin(), kLastTransition - 1);
}

TEST(SharedFacts, TheScriptMovesWordsForExactlyTheWordAnimations)
{
    // The match may leave the lambda because it points into the static script text. The pattern
    // takes the body up to the first closing brace, so the function must not contain a block of
    // its own.
    const std::smatch test = [] {
        std::smatch match;
        std::regex_search(EffectsScript(), match, std::regex(R"(function isWordAnimation\(name\) \{\n([^}]*)\})"));
        return match;
    }();
    ASSERT_FALSE(test.empty()) << "the script names its word animations in isWordAnimation";
    const std::string body = test[1];
    EXPECT_THAT(AllMatches(body, std::regex(R"(name === '(\w+)')")),
        ::testing::UnorderedElementsAreArray(kWordAnimationNames.begin(), kWordAnimationNames.end()));
}

TEST(SharedFacts, TheScriptPlacesEveryAnimationByItsName)
{
    const std::vector<std::string> cases = AllMatches(EffectsScript(), std::regex(R"(case '(\w+)':)"));
    // The set merges names that appear in more than one case, so the count below is one of
    // different names.
    const std::set<std::string> named(cases.begin(), cases.end());
    for (const std::string& name : named)
        EXPECT_THAT(kAnimationNames, ::testing::Contains(name));
    // One animation is where the script's choice falls through to.
    EXPECT_EQ(named.size(), kAnimationNames.size() - 1);
}

TEST(SharedFacts, TheStyleSheetHoldsElementsWhileThePageIsParsedForTheScriptsBound)
{
    TEffectSettings settings;
    settings.AnimationOn = settings.AniHeadings = true;
    settings.Animation = "flyLeft";
    const std::vector<std::string> hold =
        AllMatches(HeadBlock(settings, BuiltInScriptTexts()), std::regex(R"(\{animation:quillory-hold ([0-9.]+)s\})"));
    const std::vector<std::string> bound = AllMatches(EffectsScript(), std::regex(R"(BOUND_MS = (\d+);)"));
    // Each list must hold one element before its first is read, and a second definition would
    // leave open which one counts.
    ASSERT_THAT(hold, ::testing::SizeIs(1));
    ASSERT_THAT(bound, ::testing::SizeIs(1));
    // The style sheet gives seconds and the script milliseconds: 2.5 would have to meet 2500.
    // Rounding is needed because many decimal fractions have no exact double.
    EXPECT_EQ(std::lround(std::stod(hold[0]) * 1000), std::stol(bound[0]));
}

TEST(SharedFacts, TheManualPageGivesTheRangesOfTheChoices)
{
    std::ifstream file(QUILLORY_CONVERT_MANUAL_PAGE, std::ios::binary);
    ASSERT_TRUE(file);
    // With parentheses in place of the braces this line could be read as the declaration of a
    // function.
    const std::string manual{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The sentences are matched word for word, so rewording the manual page means changing them
    // here too.
    EXPECT_THAT(manual, ::testing::HasSubstr("A transition is a number from 0 to " + std::to_string(kLastTransition)));
    EXPECT_THAT(manual, ::testing::HasSubstr(std::to_string(kLastTransition) + " one of them at random"));
    EXPECT_THAT(manual, ::testing::HasSubstr("seconds from 0 to " + std::to_string(kLongestDuration)));
}

} // namespace
