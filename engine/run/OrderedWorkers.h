#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace quillory {

/// Runs jobs on a few threads of its own and gives their outcomes back in the
/// order the jobs were handed in, whatever order they finish in. When no
/// thread can be started, each job runs at once on the thread that hands it
/// in. An exception a job throws comes out of Next.
template <typename Outcome>
class TOrderedWorkers {
public:
    explicit TOrderedWorkers(std::size_t threads)
    {
        for (std::size_t i = 0; i < threads; ++i) {
            try {
                threads_.emplace_back([this] { Work(); });
            } catch (const std::exception&) {
                break; // fewer threads, or none: the jobs still run
            }
        }
    }

    ~TOrderedWorkers()
    {
        Drop();
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_)
            thread.join();
    }

    TOrderedWorkers(const TOrderedWorkers&) = delete;
    TOrderedWorkers& operator=(const TOrderedWorkers&) = delete;

    template <typename Job>
    void Add(Job&& job)
    {
        std::packaged_task<Outcome()> task(std::forward<Job>(job));
        outcomes_.push_back(task.get_future());
        if (threads_.empty()) {
            task();
            return;
        }
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
        }
        wake_.notify_one();
    }

    /// Jobs handed in whose outcomes have not been taken yet.
    std::size_t Pending() const { return outcomes_.size(); }

    /// Waits for the outcome of the oldest job not taken yet.
    Outcome Next()
    {
        std::future<Outcome> outcome = std::move(outcomes_.front());
        outcomes_.pop_front();
        return outcome.get();
    }

    /// Forgets every job not started, waits for those running and throws
    /// their outcomes away.
    void Drop()
    {
        {
            std::lock_guard lock(mutex_);
            queue_.clear();
        }
        for (auto& outcome : outcomes_)
            outcome.wait();
        outcomes_.clear();
    }

private:
    void Work()
    {
        for (;;) {
            std::packaged_task<Outcome()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
                if (queue_.empty())
                    return;
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Outcome()>> queue_;
    bool closing_ = false;
    // Only the thread that hands jobs in touches these.
    std::deque<std::future<Outcome>> outcomes_;
};

} // namespace quillory
