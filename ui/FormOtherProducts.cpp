/*
 * Shows a small window whose link label opens one product page, and turns the label's openFailed
 * signal into a message.
 */
#include "ui/FormOtherProducts.h"

#include "ui_FormOtherProducts.h"

#include "components/DesignScale.h"
#include "components/MessageDialogs.h"
#include "ui/KeyboardFocus.h"
#include "ui/WindowPlacement.h"

namespace quillory {

namespace {

constexpr const char* kProductPage = "https://www.example.com/tamberlow/pagemint/";

} // namespace

TfrmOtherProducts::TfrmOtherProducts(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfrmOtherProducts>())
{
    ui_->setupUi(this);
    ScaleToTextSize(*this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui_->webProduct->SetLinkTo(QLatin1String(kProductPage));
    // Queued, so the message opens from the event loop after the label's own code has returned.
    connect(ui_->webProduct, &TWebLinkLabel::openFailed, this, &ShowCannotOpen, Qt::QueuedConnection);
    PlaceDialog(*this);
    // Return closes the window; the link is a Tab away.
    ui_->btnOK->setFocus();
    ShowFocusRing(*this);
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
TfrmOtherProducts::~TfrmOtherProducts() = default;

} // namespace quillory
