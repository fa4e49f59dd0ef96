#include "platform/files/DescriptorIo.h"

#include "platform/files/FileDescriptor.h"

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

} // namespace
} // namespace quillory
