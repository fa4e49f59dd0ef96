#include "platform/files/BackgroundSync.h"

#include <unistd.h>

#include <system_error>
#include <utility>

namespace quillory {

TBackgroundSync::TBackgroundSync(int fd, std::size_t batch)
    : TBackgroundSync([fd] { ::syncfs(fd); }, batch)
{
}

TBackgroundSync::TBackgroundSync(std::function<void()> sync, std::size_t batch)
    : sync_(std::move(sync))
    , batch_(batch)
{
    try {
        thread_ = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
        // The sync at the end writes everything, as a copy's would.
    }
}

TBackgroundSync::~TBackgroundSync()
{
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void TBackgroundSync::Written(std::size_t bytes)
{
    bool due = false;
    {
        std::lock_guard lock(mutex_);
        unsynced_ += bytes;
        due = unsynced_ >= batch_;
    }
    if (due)
        wake_.notify_one();
}

void TBackgroundSync::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return closing_ || unsynced_ >= batch_; });
        if (closing_)
            return;
        unsynced_ = 0;
        lock.unlock();
        // Batched, a sync writes pages as one stream, which the disk takes
        // faster than a write started for each small file.
        sync_();
        lock.lock();
    }
}

} // namespace quillory
