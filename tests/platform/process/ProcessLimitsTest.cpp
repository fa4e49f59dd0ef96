/*
 * Checks the counts of usable processors and open files against the limits set for the process.
 */
#include "platform/process/ProcessLimits.h"

#include "tests/support/ScopedLimit.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace quillory {
namespace {

TEST(ProcessLimitsTest, CountsOnlyTheProcessorsThisThreadMayRunOn)
{
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(UsableCores(), static_cast<std::size_t>(CPU_COUNT(&all)));

    int first = 0;
    // Processor 0 may be outside the allowed set, so the first allowed one is looked up.
    while (!CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const std::size_t cores = UsableCores();
    // The old set comes back before the check, so that later tests do not stay on one processor.
    ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(cores, 1U);
}

TEST(ProcessLimitsTest, GivesTheSoftLimitOfOpenFiles)
{
    const testing::ScopedLimit lowered(RLIMIT_NOFILE, 200);
    ASSERT_TRUE(lowered.IsSet());
    EXPECT_EQ(OpenFileLimit(), 200U);
}

} // namespace
} // namespace quillory
