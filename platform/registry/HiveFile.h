#pragma once

#include "platform/registry/RegistryHive.h"

#include <functional>
#include <string>

namespace quillory {

/// Where the current user's hive is kept: $XDG_CONFIG_HOME/quillory/user.reg,
/// or ~/.config/quillory/user.reg when the variable is unset or empty. Asked
/// afresh on every call. Empty when no home folder is known.
std::string CurrentUserHivePath();

/// A hive file on disk. Nothing is cached: every load reads the file afresh.
class THiveFile {
public:
    explicit THiveFile(std::string path);

    const std::string& Path() const { return path_; }

    /// The hive as the file holds it now. A missing or unreadable file gives an
    /// empty hive; a damaged one gives the lines that could be understood.
    THive Load() const;

    /// What keeps the file from being read whole, for the user to be told:
    /// "Cannot read settings file PATH: REASON" or "Settings file PATH is
    /// damaged". Empty when the file is sound or missing.
    std::string Trouble() const;

    /// Changes the hive without losing a concurrent writer's change: takes the
    /// lock on the hive (flock on PATH.lock), reads the file afresh, lets
    /// @p change edit it and, when @p change returns true, replaces the file
    /// atomically. A damaged file is first kept beside it as
    /// PATH.damaged-YYYYMMDD-HHMMSS (never overwriting an earlier one).
    /// Returns false, writing nothing, when the file exists but cannot be
    /// read or when the new one cannot be written.
    bool Update(const std::function<bool(THive&)>& change) const;

private:
    std::string path_;
};

} // namespace quillory
