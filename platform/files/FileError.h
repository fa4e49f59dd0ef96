#pragma once

#include <stdexcept>
#include <string>

namespace quillory {

/// Raised by the file services; its message is what the user sees
/// ("Cannot open file PATH", "Cannot create file PATH").
class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quillory
