#include "ui/FormAbout.h"

#include "ui_FormAbout.h"

#include "components/DesignScale.h"
#include "components/MessageDialogs.h"
#include "ui/KeyboardFocus.h"
#include "ui/WindowPlacement.h"

#include <QStyle>

#include <algorithm>

namespace quillory {

namespace {

constexpr const char* kHomePage = "https://www.example.com/tamberlow/";

} // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TfrmAbout>())
{
    ui_->setupUi(this);
    ScaleToTextSize(*this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    ui_->webHomePage->SetLinkTo(QLatin1String(kHomePage));
    connect(ui_->webHomePage, &TWebLinkLabel::openFailed, this, &ShowCannotOpen, Qt::QueuedConnection);
    ui_->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));

    // One-line texts fit themselves, whatever the desktop's font; the address
    // follows its caption.
    for (QLabel* text : {static_cast<QLabel*>(ui_->VersionLabel1), ui_->Label2, ui_->lblCopyright, ui_->Label4,
             ui_->Label5, static_cast<QLabel*>(ui_->webHomePage)})
        text->adjustSize();
    ui_->Label5->move(std::max(ui_->Label5->x(), ui_->Label4->geometry().right() + 1), ui_->Label5->y());

    PlaceDialog(*this);
    // Return closes the window; the link is a Tab away.
    ui_->BitBtn1->setFocus();
    ShowFocusRing(*this);
}

TfrmAbout::~TfrmAbout() = default;

} // namespace quillory
