/*
 * Checks how a path is split at its last slash into folder and name.
 */
#include "platform/files/PathParts.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

TEST(PathPartsTest, SplitsAPathIntoItsFolderAndName)
{
    EXPECT_EQ(ParentOf("a/b/c.htm"), "a/b");
    EXPECT_EQ(LastNameOf("a/b/c.htm"), "c.htm");
    EXPECT_EQ(ParentOf("c.htm"), "");
    EXPECT_EQ(LastNameOf("c.htm"), "c.htm");
    EXPECT_EQ(ParentOf("/c.htm"), "/");
    EXPECT_EQ(LastNameOf("/c.htm"), "c.htm");
    // A trailing slash ends the folder part, so the name is empty.
    EXPECT_EQ(ParentOf("/dest/sub/"), "/dest/sub");
    EXPECT_EQ(LastNameOf("/dest/sub/"), "");
}

} // namespace
} // namespace quillory
