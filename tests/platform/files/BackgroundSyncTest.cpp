#include "platform/files/BackgroundSync.h"

#include "platform/files/FileDescriptor.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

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

TEST(BackgroundSyncTest, SyncsOnceABatchHasBeenWrittenAndNotBefore)
{
    std::mutex mutex;
    std::condition_variable synced;
    int syncs = 0;
    const auto count = [&] {
        {
            std::lock_guard lock(mutex);
            ++syncs;
        }
        synced.notify_all();
    };
    {
        TBackgroundSync sync(count, 10);
        sync.Written(9);
    }
    EXPECT_EQ(syncs, 0);

    TBackgroundSync sync(count, 10);
    sync.Written(4);
    sync.Written(6);
    std::unique_lock lock(mutex);
    EXPECT_TRUE(synced.wait_for(lock, std::chrono::minutes(1), [&] { return syncs > 0; }));
}

} // namespace
} // namespace quillory
