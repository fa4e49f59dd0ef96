#pragma once

#include <QPoint>

#include <optional>

class QWidget;

namespace quillory {

/// Places the top-level @p window, at its present size, in the middle of
/// the screen it is on.
void CenterOnScreen(QWidget& window);

/// Shrinks the top-level @p window where it, with its frame, is larger than
/// the area of the screen left free by the desktop's panels, so that no edge
/// is cut off.
void FitOnScreen(QWidget& window);

/// Gives @p dialog its own size and places it, its owner being its parent's
/// window, at its design
/// position @p designPosition (the middle of the screen when none) while
/// there it meets the owner; where it would open on another part of a large
/// screen, away from the owner, it opens centred on the owner instead.
/// Either way it ends wholly on the screen.
void PlaceDialog(QWidget& dialog, std::optional<QPoint> designPosition = std::nullopt);

} // namespace quillory
