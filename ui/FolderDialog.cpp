#include "ui/FolderDialog.h"

#include "ui_FolderDialog.h"

#include "components/HandlerGuard.h"
#include "components/MessageDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>

namespace quillory {

std::optional<QString> SelectDirectory(
    QWidget* parent, const QString& start, const TSelectDirOpts& options, int helpContext)
{
    TFolderDialog dialog(parent, start, options, helpContext);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Folder();
}

TFolderDialog::TFolderDialog(QWidget* parent, const QString& start, const TSelectDirOpts& options, int helpContext)
    : QDialog(parent), ui_(std::make_unique<Ui::TFolderDialog>()), folders_(new QFileSystemModel(this)), options_(options)
{
    ui_->setupUi(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QDir::rootPath());
    ui_->tvFolders->setModel(folders_);
    for (int column = 1; column < folders_->columnCount(); ++column)
        ui_->tvFolders->hideColumn(column);
    connect(ui_->tvFolders->selectionModel(), &QItemSelectionModel::currentChanged, this,
        Guarded(this, &TFolderDialog::FolderPicked));

    if (helpContext != 0) {
        ui_->buttons->addButton(QDialogButtonBox::Help);
        connect(ui_->buttons, &QDialogButtonBox::helpRequested, this, Guarded(this, &TFolderDialog::ShowHelp));
    }
    ShowFolder(!start.isEmpty() && QFileInfo(start).isDir() ? start : QDir::currentPath());
}

TFolderDialog::~TFolderDialog() = default;

void TFolderDialog::ShowFolder(const QString& folder)
{
    const QModelIndex index = folders_->index(folder);
    ui_->tvFolders->setCurrentIndex(index);
    ui_->tvFolders->scrollTo(index);
    ui_->edtFolder->setText(QDir::cleanPath(folder));
}

void TFolderDialog::FolderPicked()
{
    const QModelIndex index = ui_->tvFolders->currentIndex();
    if (index.isValid())
        ui_->edtFolder->setText(folders_->filePath(index));
}

QString TFolderDialog::Folder() const
{
    const QString typed = ui_->edtFolder->text().trimmed();
    return typed.isEmpty() ? QString() : QDir::cleanPath(QDir::current().absoluteFilePath(typed));
}

QString TFolderDialog::CreatePrompt(const QString& folder)
{
    return tr("The directory %1 does not exist. Create it?").arg(QDir::toNativeSeparators(folder));
}

void TFolderDialog::accept()
{
    RunHandler([this] { AcceptFolder(); });
}

void TFolderDialog::AcceptFolder()
{
    const QString folder = Folder();
    if (folder.isEmpty())
        return;
    if (QFileInfo(folder).isDir()) {
        QDialog::accept();
        return;
    }
    if (!options_.AllowCreate) {
        ShowMessageDialog(tr("The directory %1 does not exist.").arg(QDir::toNativeSeparators(folder)), mtError);
        return;
    }
    // A typed folder that does not exist: a No keeps the dialog open.
    if (options_.Prompt
        && QMessageBox::question(this, windowTitle(), CreatePrompt(folder), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    if (options_.PerformCreate && !QDir().mkpath(folder)) {
        ShowMessageDialog(tr("Cannot create the directory %1.").arg(QDir::toNativeSeparators(folder)), mtError);
        return;
    }
    QDialog::accept();
}

void TFolderDialog::ShowHelp()
{
    ShowMessageDialog(tr("No help is available for choosing a folder."), mtInformation);
}

} // namespace quillory
