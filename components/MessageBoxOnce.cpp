/*
 * Shows a message that the user can switch off by its key. ShowMessageOnce sets the key before it
 * asks IsSilenced, because the answer depends on it, and a silenced box is destroyed unseen.
 */
#include "components/MessageBoxOnce.h"

#include "components/ApplicationTitle.h"
#include "components/DesignScale.h"
#include "components/HandlerGuard.h"
#include "platform/qt/Beep.h"
#include "platform/registry/MessageSilencing.h"
#include "ui_MessageBoxOnce.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

namespace quillory {

TMsgBoxOnce::TMsgBoxOnce(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
              | Qt::WindowCloseButtonHint)
    , ui_(std::make_unique<Ui::TMsgBoxOnce>())
{
    ui_->setupUi(this);
    ScaleToTextSize(*this);
    // Freezes the size reached so far, so scaling has to come first; the centring below uses this
    // final size too.
    setFixedSize(size());
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ui_->Image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
    setWindowTitle(ApplicationTitle());
    if (const QScreen* shownOn = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen())
        move(shownOn->availableGeometry().center() - rect().center());
    connect(ui_->btnClose, &QPushButton::clicked, this, Guarded(this, &TMsgBoxOnce::btnCloseClick));
}

// Defined here, where Ui::TMsgBoxOnce is complete, as unique_ptr needs for deleting it.
TMsgBoxOnce::~TMsgBoxOnce() = default;

QString TMsgBoxOnce::Message() const
{
    return ui_->lMessage->text();
}

void TMsgBoxOnce::SetMessage(const QString& message)
{
    ui_->lMessage->setText(message);
}

bool TMsgBoxOnce::IsSilenced() const
{
    // The qualification picks the free function; the plain name would find this member.
    return quillory::IsSilenced(messageKey_.toStdString());
}

void TMsgBoxOnce::btnCloseClick()
{
    // Stored before accept(): if storing throws, the box stays open and Guarded shows the failure.
    if (ui_->cbNeedToShow->isChecked())
        SilenceMessage(messageKey_.toStdString());
    accept();
}

void ShowMessageOnce(const QString& message, const QString& messageKey)
{
    TMsgBoxOnce box(QApplication::activeWindow());
    box.SetMessageKey(messageKey);
    box.SetMessage(message);
    if (box.IsSilenced())
        return;
    Beep(kBeepDefault);
    box.exec();
}

} // namespace quillory
