#include "ui/FormProgress.h"

#include "ui_FormProgress.h"

#include "components/DesignScale.h"
#include "components/HandlerGuard.h"
#include "ui/PathText.h"

#include <algorithm>

namespace quillory {

namespace {

// The bar's steps, and those of them that the copy fills.
constexpr int kBarSteps = 1000;
constexpr int kCopySteps = kBarSteps / 4;

// How far @p done of @p total fills @p steps of the bar.
int Filled(std::size_t done, std::size_t total, int steps)
{
    if (total == 0)
        return steps;
    return static_cast<int>(static_cast<double>(std::min(done, total)) / static_cast<double>(total) * steps);
}

} // namespace

TfrmProgress::TfrmProgress(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TfrmProgress>())
{
    ui_->setupUi(this);
    ScaleToTextSize(*this);
    ui_->pbProgress->setRange(0, kBarSteps);
    ui_->pbProgress->setValue(0);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui_->btnCancel, &QPushButton::clicked, this, Guarded(this, &TfrmProgress::btnCancelClick));
}

TfrmProgress::~TfrmProgress() = default;

void TfrmProgress::ShowCopying(const QString& file, std::size_t done, std::size_t total)
{
    ShowStep(
        tr("Copying file %1 of %2").arg(std::min(done + 1, total)).arg(total), file, Filled(done, total, kCopySteps));
}

void TfrmProgress::ShowConverting(const QString& page, std::size_t done, std::size_t total)
{
    ShowStep(tr("Converting page %1 of %2").arg(std::min(done + 1, total)).arg(total), page,
        kCopySteps + Filled(done, total, kBarSteps - kCopySteps));
}

void TfrmProgress::ShowStep(const QString& action, const QString& item, int barValue)
{
    if (!cancelAsked_)
        ui_->lblAction->setText(action);
    ui_->lblItem->setText(FittedPath(item, *ui_->lblItem));
    ui_->pbProgress->setValue(barValue);
}

void TfrmProgress::btnCancelClick()
{
    reject();
}

void TfrmProgress::reject()
{
    // The window stays until the run has stopped; the page at hand is finished first.
    if (cancelAsked_)
        return;
    cancelAsked_ = true;
    ui_->btnCancel->setEnabled(false);
    ui_->lblAction->setText(tr("Cancelling..."));
    emit CancelRequested();
}

} // namespace quillory
