#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>

namespace quillory {

/// Syncs a file system on a thread of its own while a run writes to it:
/// whenever the run has written a batch of bytes since the last sync began,
/// the disk is set to write them, so that the sync at the run's end finds
/// little left to do. A sync this makes reports nothing; the sync at the end
/// tells what failed. Without a thread of its own it does nothing.
class TBackgroundSync {
public:
    /// Syncs the file system that holds the open file or folder @p fd after
    /// every @p batch bytes written.
    TBackgroundSync(int fd, std::size_t batch);

    /// Calls @p sync, which must not throw, after every @p batch bytes
    /// written.
    TBackgroundSync(std::function<void()> sync, std::size_t batch);

    /// Waits for a sync under way.
    ~TBackgroundSync();

    TBackgroundSync(const TBackgroundSync&) = delete;
    TBackgroundSync& operator=(const TBackgroundSync&) = delete;

    /// Tells that @p bytes more have been written.
    void Written(std::size_t bytes);

private:
    void Work();

    std::function<void()> sync_;
    std::size_t batch_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::size_t unsynced_ = 0;
    bool closing_ = false;
    std::thread thread_;
};

} // namespace quillory
