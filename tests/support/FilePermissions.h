#pragma once

#include <string>
#include <vector>

namespace quillory::testing {

/// While it lives, file permission bits hold for the calling thread, and for
/// the threads it starts, even when the tests run as root: the rights to
/// read and write past them are set aside and given back afterwards.
class TPermissionsHold {
public:
    TPermissionsHold();
    ~TPermissionsHold();
    TPermissionsHold(const TPermissionsHold&) = delete;
    TPermissionsHold& operator=(const TPermissionsHold&) = delete;

private:
    unsigned saved_[2] = {};
    bool dropped_ = false;
};

/// A program with its arguments.
struct TCommand {
    std::string Program;
    std::vector<std::string> Args;
};

/// The command that runs @p program with @p args so that file permission
/// bits hold for it even when it starts as root.
TCommand HoldingPermissions(const std::string& program, std::vector<std::string> args);

} // namespace quillory::testing
