#pragma once

#include "platform/registry/Registry.h"

namespace quillory {

/// The one registry accessor of the whole program, made on first use (the
/// start-up asks for it before the main window) and freed when the program
/// ends. It keeps the last key it opened. User-interface thread only.
TRegistry& SharedRegistry();

} // namespace quillory
