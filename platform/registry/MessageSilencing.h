#pragma once

#include <string>

namespace quillory {

/// The key under HKEY_CURRENT_USER that holds one REG_DWORD per silenced message.
inline constexpr const char* kDontNotifyKey = "\\Software\\Tamberlow\\DontNotify";

/// Whether the user has silenced the message @p messageKey: its value under
/// kDontNotifyKey is a non-zero REG_DWORD. Creates the key when it is missing
/// and leaves it open in SharedRegistry. Never raises: whatever cannot be read
/// counts as not silenced.
bool IsSilenced(const std::string& messageKey);

/// Silences the message @p messageKey for good: stores the REG_DWORD 1 under
/// kDontNotifyKey, creating the key when missing. Raises ERegistryException
/// when the flag cannot be stored.
void SilenceMessage(const std::string& messageKey);

} // namespace quillory
