#pragma once

#include <QString>

namespace quillory {

/// The kinds of message dialog: they choose the icon and the caption (the
/// application's title for errors and custom dialogs).
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

/// Shows @p text in a modal message dialog of kind @p type with one OK button.
/// The pointer is the plain arrow while the dialog is up; whatever pointer was
/// in force before comes back afterwards.
void ShowMessageDialog(const QString& text, TMsgDlgType type);

/// Plays the exclamation sound, then shows @p text as a warning.
void WarnWithBeep(const QString& text);

/// Tells the user that the desktop could not open @p target, a page or a web
/// address, and names it.
void ShowCannotOpen(const QString& target);

/// The program's error box: @p text with the error icon under the
/// application's title and one OK button, for a failure that ended a window
/// handler; @p details, when given, behind a button that shows them, where
/// they can be selected and copied.
void ShowErrorBox(const QString& text, const QString& details = {});

} // namespace quillory
