/*
 * Redirects XDG_CONFIG_HOME to a temporary folder and reads or writes the hive file inside it.
 */
#include "tests/support/TempHive.h"

#include <cstdlib>
#include <filesystem>

namespace quillory::testing {

TempHive::TempHive()
{
    // saved_ stays empty only when the variable was unset, so the destructor can tell that from a
    // variable set to an empty text.
    if (const char* value = std::getenv("XDG_CONFIG_HOME"))
        saved_ = value;
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
}

TempHive::~TempHive()
{
    if (saved_)
        ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

bool TempHive::Exists() const
{
    return std::filesystem::exists(Path());
}

std::string TempHive::Text() const
{
    return Exists() ? config_.Read("quillory/user.reg") : std::string();
}

void TempHive::Write(std::string_view text) const
{
    config_.Write("quillory/user.reg", text);
}

} // namespace quillory::testing
