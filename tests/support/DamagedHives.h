#pragma once

#include "tests/support/TempHive.h"

#include <ostream>
#include <vector>

namespace quillory::testing {

/// A settings file that the program cannot read as it was written: the
/// folders and the target it remembers are all lost to it.
struct TDamagedHive {
    const char* name;
    /// Puts the damage where @p hive keeps its file.
    void (*Damage)(const TempHive& hive);
    /// What THiveFile::Trouble says of it; empty when the file reads whole
    /// and only its values cannot be taken.
    const char* Trouble;
    /// Whether a choice can still be stored: only in a file that was read.
    bool Stores;

    friend void PrintTo(const TDamagedHive& hive, std::ostream* out) { *out << hive.name; }
};

/// Every kind of damage, from damaged text to things that are no file;
/// reading the file with no read permission needs a TPermissionsHold for the
/// tests that run as root.
const std::vector<TDamagedHive>& DamagedHives();

} // namespace quillory::testing
