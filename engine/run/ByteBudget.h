#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace quillory {

/// Bytes that threads may hold at once. A thread waits for its share until
/// the others' shares leave room for it; a share larger than the whole budget
/// is granted when no other is held, so that nothing waits forever.
class TByteBudget {
public:
    explicit TByteBudget(std::size_t bytes) : limit_(bytes) {}

    /// Holds a share of the budget while it lives.
    class THold {
    public:
        THold(TByteBudget& budget, std::size_t bytes) : budget_(budget), bytes_(bytes) { budget_.Take(bytes_); }
        ~THold() { budget_.Give(bytes_); }
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;

    private:
        TByteBudget& budget_;
        std::size_t bytes_;
    };

private:
    void Take(std::size_t bytes)
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return held_ == 0 || held_ + bytes <= limit_; });
        held_ += bytes;
    }

    void Give(std::size_t bytes)
    {
        {
            std::lock_guard lock(mutex_);
            held_ -= bytes;
        }
        room_.notify_all();
    }

    const std::size_t limit_;
    std::size_t held_ = 0;
    std::mutex mutex_;
    std::condition_variable room_;
};

} // namespace quillory
