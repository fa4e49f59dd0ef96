/*
 * Checks that ReadWholeFile returns a file's bytes unchanged and that its errors name the path.
 */
#include "platform/files/PageFile.h"

#include "platform/files/FileError.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillory {
namespace {

// Turns an EFileError into its message for comparing; other exceptions pass through and fail the
// test.
std::string CreateError(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EFileError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ReadWholeFileTest, ReadsEveryByteAndNamesAMissingFile)
{
    testing::TempFolder folder;
    // The length is given because the text would otherwise end at the zero byte.
    const std::string bytes("a\0b\r\n", 5);
    folder.Write("p.htm", bytes);
    EXPECT_EQ(ReadWholeFile(folder / "p.htm"), bytes);
    EXPECT_EQ(CreateError([&] { ReadWholeFile(folder / "gone.htm"); }), "Cannot open file " + (folder / "gone.htm"));
    // A folder gives the same message as a missing file.
    EXPECT_EQ(CreateError([&] { ReadWholeFile(folder.Path().string()); }), "Cannot open file " + folder.Path().string());
}

} // namespace
} // namespace quillory
