#pragma once

#include <sys/resource.h>

namespace quillory::testing {

/// Lowers the soft limit of one of the process's resources (RLIMIT_NOFILE,
/// RLIMIT_FSIZE, ...) for as long as it lives, then puts back what was there.
class ScopedLimit {
public:
    ScopedLimit(int resource, rlim_t soft) : resource_(resource)
    {
        if (::getrlimit(resource, &saved_) != 0)
            return;
        rlimit lowered = saved_;
        lowered.rlim_cur = soft;
        set_ = ::setrlimit(resource, &lowered) == 0;
    }
    ~ScopedLimit()
    {
        if (set_)
            ::setrlimit(resource_, &saved_);
    }
    ScopedLimit(const ScopedLimit&) = delete;
    ScopedLimit& operator=(const ScopedLimit&) = delete;

    /// Whether the limit was lowered.
    bool IsSet() const { return set_; }

private:
    int resource_;
    rlimit saved_ {};
    bool set_ = false;
};

} // namespace quillory::testing
