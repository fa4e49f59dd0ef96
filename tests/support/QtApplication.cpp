// Linked into the widget tests: one QApplication for the whole test run.
#include "tests/support/ApplicationEnvironment.h"

#include <QApplication>

namespace {

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(
    new quillory::testing::ApplicationEnvironment<QApplication>("quillory-tests"));

} // namespace
