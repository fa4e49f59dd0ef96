#include "components/MessageDialogs.h"

#include "components/ApplicationTitle.h"
#include "platform/qt/Beep.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace quillory {

namespace {

/// Puts the plain arrow up for as long as it lives, then the pointer that
/// was in force before.
class TArrowPointer {
public:
    TArrowPointer() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~TArrowPointer() { QGuiApplication::restoreOverrideCursor(); }
    TArrowPointer(const TArrowPointer&) = delete;
    TArrowPointer& operator=(const TArrowPointer&) = delete;
};

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

QString CaptionOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QMessageBox::tr("Warning");
    case mtError:
        // Every error box of the program, also the one a failed handler
        // brings up, carries the program's name.
        break;
    case mtInformation:
        return QMessageBox::tr("Information");
    case mtConfirmation:
        return QMessageBox::tr("Confirm");
    case mtCustom:
        break;
    }
    return ApplicationTitle();
}

/// Shows @p text modally over the window in front, with the plain arrow;
/// @p details, when given, behind the box's button that shows them.
void ShowMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text, const QString& details = {})
{
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr)
        owner = QApplication::activeWindow();
    // Messages carry CR LF between their lines; a label breaks at LF.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(icon, caption, shown, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setDetailedText(details);
    const TArrowPointer arrow;
    box.exec();
}

} // namespace

void ShowMessageDialog(const QString& text, TMsgDlgType type)
{
    ShowMessageBox(IconOf(type), CaptionOf(type), text);
}

void WarnWithBeep(const QString& text)
{
    Beep(kBeepExclamation);
    ShowMessageDialog(text, mtWarning);
}

void ShowCannotOpen(const QString& target)
{
    ShowMessageDialog(
        QMessageBox::tr("Cannot open %1.\r\nThe desktop has no program for it, or the program did not start.")
            .arg(target),
        mtError);
}

void ShowErrorBox(const QString& text, const QString& details)
{
    ShowMessageBox(QMessageBox::Critical, ApplicationTitle(), text, details);
}

} // namespace quillory
