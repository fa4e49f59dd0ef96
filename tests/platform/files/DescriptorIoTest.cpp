#include "platform/files/DescriptorIo.h"

#include "platform/files/FileDescriptor.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quillory {
namespace {

// A pipe takes a few pages at a time, so the writes of pieces larger than
// that go out in parts that end anywhere within a piece.
TEST(DescriptorIoTest, WritesEveryPieceInOrderThroughWritesCutShortAnywhere)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    TFileDescriptor readEnd(ends[0]);
    TFileDescriptor writeEnd(ends[1]);
    const std::string large(1 << 20, 'a');
    const std::string odd(100003, 'b');
    const std::vector<std::string_view> pieces{large, "", "<link/>", odd, large};
    std::string read;
    std::thread reader([&] { read = ReadToEnd(readEnd.get()); });
    WriteAll(writeEnd.get(), pieces);
    writeEnd = TFileDescriptor();
    reader.join();
    EXPECT_EQ(read, large + "<link/>" + odd + large);
}

TEST(DescriptorIoTest, WritesNothingForNoPieces)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    TFileDescriptor readEnd(ends[0]);
    TFileDescriptor writeEnd(ends[1]);
    WriteAll(writeEnd.get(), std::vector<std::string_view>{"", ""});
    writeEnd = TFileDescriptor();
    EXPECT_EQ(ReadToEnd(readEnd.get()), "");
}

// A file's size is only a hint: it may have grown or shrunk since it was
// asked for.
TEST(DescriptorIoTest, ReadsAFileWholeWhateverSizeItWasSaidToHave)
{
    testing::TempFolder folder;
    std::string bytes(200003, 'x');
    bytes[0] = 'a';
    bytes.back() = 'z';
    folder.Write("page.htm", bytes);
    const TFileDescriptor file(::open((folder / "page.htm").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(file.IsOpen());
    for (const std::size_t hint : {std::size_t{0}, std::size_t{1}, bytes.size() - 1, bytes.size(), bytes.size() * 3}) {
        ASSERT_EQ(::lseek(file.get(), 0, SEEK_SET), 0);
        EXPECT_EQ(ReadToEnd(file.get(), hint), bytes) << "hint " << hint;
    }
}

} // namespace
} // namespace quillory
