/*
 * Checks where ExamplesFolder finds the example pages: in the program's own folder if index.htm is
 * there, otherwise in share/quillory under the same prefix, so that usr/libexec/quillory leads to
 * usr/share/quillory.
 */
#include "ui/ExamplesFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

namespace fs = std::filesystem;

QString Text(const std::string& path)
{
    return QString::fromStdString(path);
}

TEST(ExamplesFolder, IsTheProgramsFolderWhenThePagesLieBesideIt)
{
    const testing::TempFolder root;
    root.Write("build/ui/index.htm", "<html>");
    // Pages in both places, so the test shows that the program's own folder wins.
    root.Write("build/share/quillory/index.htm", "<html>");
    EXPECT_EQ(ExamplesFolder(Text(root / "build/ui")), Text(root / "build/ui"));
}

TEST(ExamplesFolder, IsTheInstalledDataFolderWhenNoPagesLieBesideTheProgram)
{
    const testing::TempFolder root;
    fs::create_directories(root.Path() / "usr/libexec/quillory");
    root.Write("usr/share/quillory/index.htm", "<html>");
    EXPECT_EQ(ExamplesFolder(Text(root / "usr/libexec/quillory")), Text(root / "usr/share/quillory"));
}

} // namespace
} // namespace quillory
