#pragma once

namespace quillory {

/// Teaches the accessibility layer about the program's own controls and
/// names combo boxes by their labels rather than by their current item:
///
/// - a combo box is named by its accessible name (its label), its value is
///   the item shown, which it also offers as text and tells anew when it
///   changes;
/// - a TArrowButton is a push button whose arrow part is a menu button;
/// - a TUpDown is a spin box with the value, ends and step of its number,
///   and so is the box it writes into, a TUpDownEdit;
/// - a TWebLinkLabel is a link that opens with the press action;
/// - a TAnnouncer is a notification named by the text it announced last.
///
/// Call once the application object exists; later calls do nothing.
void InstallAccessibleInterfaces();

} // namespace quillory
