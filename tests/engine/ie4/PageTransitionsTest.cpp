/*
 * Checks the page-enter and page-exit tags that AddPageTransitions puts behind the first head tag.
 * Each case sets both switches and compares all lines, and a last test looks at the copied texts
 * alone. The enter tag comes before the exit tag when both are on.
 */
#include "engine/ie4/PageTransitions.h"
#include "tests/support/TableCase.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

// The x in the raw string delimiter is needed because the text itself contains a bracket followed
// by a quote, which would end a plain raw string.
const std::string kEnter = R"x( <META http-equiv="Page-Enter" content="RevealTrans (Duration=3, Transition=0)">)x";
const std::string kExit = R"x( <META http-equiv="Page-Exit" content="RevealTrans (Duration=5, Transition=12)">)x";

struct TransitionCase {
    const char* name;
    bool enter;
    bool exit;
    DocLines before;
    DocLines after;

};

class AddPageTransitionsTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(AddPageTransitionsTest, PutsTheTagsAfterTheFirstHeadTag)
{
    TEffectSettings settings;
    // Enter and exit have different texts, so values taken from the wrong event would show in the
    // result.
    settings.EnterTransOn = GetParam().enter;
    settings.EnterDur = "3";
    settings.EnterTrans = "0";
    settings.ExitTransOn = GetParam().exit;
    settings.ExitDur = "5";
    settings.ExitTrans = "12";
    DocLines lines = GetParam().before;
    AddPageTransitions(settings, lines);
    EXPECT_EQ(lines, GetParam().after);
}

// The search is for the complete tag <head> in any case, so one with an attribute or a blank
// before the bracket does not count and the page stays unchanged. In the line with two head tags
// only the first is used.
INSTANTIATE_TEST_SUITE_P(Cases, AddPageTransitionsTest,
    ::testing::Values(
        TransitionCase{"EnterThenExit", true, true, {"<html><head><title>t</title>"},
            {"<html><head>" + kEnter + kExit + "<title>t</title>"}},
        TransitionCase{"EnterOnly", true, false, {"<head>"}, {"<head>" + kEnter}},
        TransitionCase{"ExitOnlyStillBeginsWithABlank", false, true, {"<head>"}, {"<head>" + kExit}},
        TransitionCase{"OnlyTheFirstLineAndOnlyOnce", true, true, {"<html>", "<HEAD><head>", "<head>"},
            {"<html>", "<HEAD>" + kEnter + kExit + "<head>", "<head>"}},
        TransitionCase{"HeadTagWithAttributesIsNotFound", true, true, {"<head lang=en>", "<head >"},
            {"<head lang=en>", "<head >"}},
        TransitionCase{"PageWithoutHeadIsLeftAlone", true, true, {"<html>", "<body>"}, {"<html>", "<body>"}}),
    testing::CaseName);

// Runs with a second set of numbers, so fixed values taken from the other cases would fail here.
TEST(AddPageTransitionsTextsTest, CopiesEachEventsOwnTextsUnchanged)
{
    TEffectSettings settings;
    settings.EnterTransOn = true;
    settings.EnterDur = "0";
    settings.EnterTrans = "23";
    settings.ExitTransOn = true;
    settings.ExitDur = "60";
    settings.ExitTrans = "7";
    DocLines lines{"<head>"};
    AddPageTransitions(settings, lines);
    EXPECT_EQ(lines[0], R"x(<head> <META http-equiv="Page-Enter" content="RevealTrans (Duration=0, Transition=23)">)x"
                        R"x( <META http-equiv="Page-Exit" content="RevealTrans (Duration=60, Transition=7)">)x");
}

} // namespace
} // namespace quillory
