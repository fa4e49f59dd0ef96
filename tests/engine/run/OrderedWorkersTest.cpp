/*
 * Checks that outcomes come back in the order jobs were added, however the threads finish them,
 * that a pool of no threads uses the caller's, and that a job's exception surfaces when its
 * outcome is taken.
 */
#include "engine/run/OrderedWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace quillory {
namespace {

TEST(OrderedWorkersTest, GivesOutcomesBackInTheOrderTheJobsCameInWhateverOrderTheyFinish)
{
    // Two threads are needed: with one, the first job would spin forever on a flag that the second
    // never gets to set.
    TOrderedWorkers<int> workers(2);
    std::atomic<bool> secondDone = false;
    // The first job waits until the second has finished.
    workers.Add([&secondDone] {
        while (!secondDone)
            std::this_thread::yield();
        return 1;
    });
    workers.Add([&secondDone] {
        secondDone = true;
        return 2;
    });
    // Counts outcomes not yet taken, not jobs still running; both jobs may have finished by now.
    EXPECT_EQ(workers.Pending(), 2u);
    EXPECT_EQ(workers.Next(), 1);
    EXPECT_EQ(workers.Next(), 2);
    EXPECT_EQ(workers.Pending(), 0u);
}

TEST(OrderedWorkersTest, RunsJobsOnTheCallingThreadWhenItHasNoneOfItsOwn)
{
    TOrderedWorkers<std::thread::id> workers(0);
    workers.Add([] { return std::this_thread::get_id(); });
    EXPECT_EQ(workers.Next(), std::this_thread::get_id());
}

TEST(OrderedWorkersTest, HandsAJobsExceptionToWhoeverTakesItsOutcome)
{
    TOrderedWorkers<int> workers(2);
    workers.Add([]() -> int { throw std::runtime_error("job failed"); });
    workers.Add([] { return 2; });
    // The failed job keeps its place in the order, so the following call gives the second job's 2.
    EXPECT_THROW(workers.Next(), std::runtime_error);
    EXPECT_EQ(workers.Next(), 2);
}

} // namespace
} // namespace quillory
