/*
 * Checks the rules that settle which animation settings can stand together. Each row of the table
 * gives the settings before and the values expected after ApplyEffectRules, and also what
 * ImagesCanBeAnimated says on its own. Images lose their animation under an image transition or
 * one of the word animations, and animation as a whole goes off once neither headings nor images
 * are left to animate.
 */
#include "engine/settings/EffectRules.h"

#include "tests/support/TableCase.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

struct RuleCase {
    const char* name;
    bool imageTransition;
    const char* animation;
    bool headings;
    bool images;
    bool imagesCanMove;
    bool imagesAfter;
    bool animationAfter;
};

class EffectRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(EffectRulesTest, AnimatesImagesOnlyWhereNothingElseMovesThem)
{
    const RuleCase& c = GetParam();
    TEffectSettings settings;
    settings.OtherTransOn = c.imageTransition;
    settings.Animation = c.animation;
    // Starts out on in each case, so an expected false can come from nothing but the rules.
    settings.AnimationOn = true;
    settings.AniHeadings = c.headings;
    settings.AniImages = c.images;

    EXPECT_EQ(ImagesCanBeAnimated(c.imageTransition, c.animation), c.imagesCanMove);
    ApplyEffectRules(settings);
    EXPECT_EQ(settings.AniImages, c.imagesAfter);
    EXPECT_EQ(settings.AniHeadings, c.headings);
    EXPECT_EQ(settings.AnimationOn, c.animationAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, EffectRulesTest,
    ::testing::Values(RuleCase{"ImagesOfAMovingAnimation", false, "spiral", false, true, true, true, true},
        RuleCase{"ImagesThatRevealThemselves", true, "spiral", true, true, false, false, true},
        RuleCase{"ImagesOnlyThatRevealThemselves", true, "flyLeft", false, true, false, false, false},
        RuleCase{"ImagesOfAWordAnimation", false, "dropWord", true, true, false, false, true},
        RuleCase{"ImagesOnlyOfAWordAnimation", false, "flyTopRightWord", false, true, false, false, false},
        RuleCase{"HeadingsOfAWordAnimation", false, "flyBottomRightWord", true, false, false, false, true},
        RuleCase{"Nothing", false, "spiral", false, false, true, false, false}),
    testing::CaseName);

} // namespace
} // namespace quillory
