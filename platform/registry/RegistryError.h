#pragma once

#include <stdexcept>
#include <string>

namespace quillory {

/// Raised by the registry accessor when a value cannot be stored, or cannot be
/// read as the kind asked for; its message names the value.
class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quillory
