// The wizard tests run in the program's own application object, so that a
// handler's failure reaches the program's error box as it does for a user.
#include "tests/support/ApplicationEnvironment.h"
#include "ui/Application.h"

namespace {

[[maybe_unused]] const auto* const registered =
    ::testing::AddGlobalTestEnvironment(new quillory::testing::ApplicationEnvironment<quillory::TApplication>(
        "quillory-wizard-tests"));

} // namespace
