#include "ui/FormProgress.h"

#include "ui_FormProgress.h"

#include "components/HandlerGuard.h"

#include <QDir>
#include <QFontMetrics>

#include <algorithm>
#include <climits>

namespace quillory {

namespace {

int BarNumber(std::size_t count)
{
    return static_cast<int>(std::min<std::size_t>(count, INT_MAX));
}

} // namespace

TfrmProgress::TfrmProgress(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TfrmProgress>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui_->btnCancel, &QPushButton::clicked, this, Guarded(this, &TfrmProgress::btnCancelClick));
}

TfrmProgress::~TfrmProgress() = default;

void TfrmProgress::ShowCopying(const QString& file, std::size_t done, std::size_t total)
{
    ShowStep(tr("Copying file %1 of %2").arg(std::min(done + 1, total)).arg(total), file, done, total);
}

void TfrmProgress::ShowConverting(const QString& page, std::size_t done, std::size_t total)
{
    ShowStep(tr("Converting page %1 of %2").arg(std::min(done + 1, total)).arg(total), page, done, total);
}

void TfrmProgress::ShowStep(const QString& action, const QString& item, std::size_t done, std::size_t total)
{
    if (!cancelAsked_)
        ui_->lblAction->setText(action);
    QLabel& label = *ui_->lblItem;
    label.setText(label.fontMetrics().elidedText(QDir::toNativeSeparators(item), Qt::ElideMiddle, label.width()));
    ui_->pbProgress->setMaximum(BarNumber(total));
    ui_->pbProgress->setValue(BarNumber(done));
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
