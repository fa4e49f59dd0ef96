#pragma once

#include <functional>

namespace quillory {

/// The system sounds that message boxes play.
enum TBeepKind : unsigned {
    kBeepDefault = 0x00,     // the default sound
    kBeepExclamation = 0x30, // the exclamation sound
};

/// Plays the system sound @p kind (the desktop's bell).
void Beep(TBeepKind kind);

/// What Beep() does; tests put a recorder in place of the bell.
using TBeepPlayer = std::function<void(TBeepKind kind)>;

/// Makes @p player the one Beep() calls; returns the one before.
TBeepPlayer SetBeepPlayer(TBeepPlayer player);

} // namespace quillory
