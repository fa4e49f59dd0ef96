#pragma once

#include "tests/support/TempFolder.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillory::testing {

/// Points the current user's hive at a fresh temporary folder
/// (XDG_CONFIG_HOME) for as long as the object lives, then puts the variable
/// back as it was.
class TempHive {
public:
    TempHive();
    ~TempHive();
    TempHive(const TempHive&) = delete;
    TempHive& operator=(const TempHive&) = delete;

    /// The folder that XDG_CONFIG_HOME names.
    const TempFolder& Config() const { return config_; }
    /// The path of the hive file.
    std::string Path() const { return config_ / "quillory/user.reg"; }
    /// Whether the hive file exists.
    bool Exists() const;
    /// The bytes of the hive file; empty when it does not exist.
    std::string Text() const;
    /// Replaces the hive file with @p text.
    void Write(std::string_view text) const;

private:
    TempFolder config_;
    std::optional<std::string> saved_;
};

} // namespace quillory::testing
