#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace quillory::testing {

/// One application object of type App for a whole test run, made before the
/// first test and destroyed after the last.
template <typename App>
class ApplicationEnvironment : public ::testing::Environment {
public:
    explicit ApplicationEnvironment(std::string name, std::function<void()> afterStart = {})
        : name_(std::move(name)), afterStart_(std::move(afterStart))
    {
    }

    void SetUp() override
    {
        argv_[0] = name_.data();
        app_ = std::make_unique<App>(argc_, argv_);
        if (afterStart_)
            afterStart_();
    }

    void TearDown() override { app_.reset(); }

private:
    std::string name_;
    std::function<void()> afterStart_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<App> app_;
};

} // namespace quillory::testing
