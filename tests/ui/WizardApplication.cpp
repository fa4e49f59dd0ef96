// The wizard tests run in the program's own application object, so that a
// handler's failure reaches the program's error box as it does for a user.
#include "ui/Application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class WizardApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "quillory-wizard-tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<quillory::TApplication>(argc, argv);
        quillory::TApplication::setApplicationDisplayName(QStringLiteral("Quillory"));
    }

    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<quillory::TApplication> app_;
};

[[maybe_unused]] const auto* const registered =
    ::testing::AddGlobalTestEnvironment(new WizardApplicationEnvironment);

} // namespace
