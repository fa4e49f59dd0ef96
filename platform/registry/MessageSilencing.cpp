/*
 * Reads and sets per-message flags through the accessor that SharedRegistry returns, moving its
 * root and current key, so callers cannot count on a key they had open there.
 */
#include "platform/registry/MessageSilencing.h"

#include "platform/registry/SharedRegistry.h"

#include <exception>

namespace quillory {

bool IsSilenced(const std::string& messageKey)
{
    try {
        TRegistry& registry = SharedRegistry();
        // This also closes the current key, so after a failed open the read cannot hit a value of
        // some other key.
        registry.SetRootKey(winreg::HKEY_CURRENT_USER);
        // Whether the key opened does not matter: the read below then fails.
        registry.OpenKey(kDontNotifyKey, true);
        return registry.ReadInteger(messageKey) != 0;
    } catch (const std::exception&) {
        return false;
    }
}

void SilenceMessage(const std::string& messageKey)
{
    TRegistry& registry = SharedRegistry();
    registry.SetRootKey(winreg::HKEY_CURRENT_USER);
    registry.OpenKey(kDontNotifyKey, true);
    registry.WriteInteger(messageKey, 1);
    registry.CloseKey();
}

} // namespace quillory
