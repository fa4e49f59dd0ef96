#pragma once

#include "platform/registry/RegistryHive.h"

#include <functional>
#include <string>

namespace quillory {

/// Where the current user's hive is kept: $XDG_CONFIG_HOME/quillory/user.reg,
/// or ~/.config/quillory/user.reg when the variable is unset or empty. Asked
/// afresh on every call. Empty when no home folder is known.
std::string CurrentUserHivePath();

/// What keeps a settings file from being read as written, for the user.
struct THiveTrouble {
    /// "Cannot read settings file PATH: REASON" (also "not a plain file" or
    /// "larger than 1 MB") or "Settings file PATH is damaged"; empty when
    /// the file is sound or missing.
    std::string Message;
    /// Whether choices can still be stored in it: a damaged file is kept
    /// beside the new one, a file that cannot be read is never replaced.
    bool Stores = true;
};

/// Why the last change of a settings file could not be stored ("Cannot
/// store settings in PATH: REASON", or what kept it from being read); empty
/// once a change was stored.
std::string LastHiveStoreTrouble();

/// A hive file on disk. Nothing is cached: every load reads the file afresh,
/// and only from a plain file of at most 1 MB, never waiting on a FIFO or a
/// device in its place.
class THiveFile {
public:
    explicit THiveFile(std::string path);

    const std::string& Path() const { return path_; }

    /// The hive as the file holds it now. A missing or unreadable file gives an
    /// empty hive; a damaged one gives the lines that could be understood.
    THive Load() const;

    /// What keeps the file from being read whole, for the user to be told.
    THiveTrouble Trouble() const;

    /// Changes the hive without losing a concurrent writer's change: takes the
    /// lock on the hive (flock on PATH.lock, waited for two seconds at most),
    /// reads the file afresh, lets @p change edit it and, when @p change
    /// returns true, replaces the file atomically. A damaged file is first
    /// kept beside it as PATH.damaged-YYYYMMDD-HHMMSS (never overwriting an
    /// earlier one). Returns false, writing nothing and leaving the reason in
    /// LastHiveStoreTrouble, when the file exists but cannot be read, when
    /// the lock is not had or when the new file cannot be written.
    bool Update(const std::function<bool(THive&)>& change) const;

private:
    std::string path_;
};

} // namespace quillory
