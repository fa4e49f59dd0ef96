#include "platform/files/BackgroundSync.h"

#include "platform/files/FileDescriptor.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>

namespace quillory {
namespace {

// Its syncs are due all the time here, and the last one may be under way
// when it ends; one on a descriptor that is none fails every time.
TEST(BackgroundSyncTest, EndsAndReportsNothingWhetherItsSyncsWorkOrFail)
{
    testing::TempFolder folder;
    const TFileDescriptor open(::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(open.IsOpen());
    for (const int fd : {open.get(), -1}) {
        TBackgroundSync sync(fd, 1);
        for (int k = 0; k < 100; ++k)
            sync.Written(1);
    }
}

} // namespace
} // namespace quillory
