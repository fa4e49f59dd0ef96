/*
 * Lets the user choose a folder in a dialog that keeps a path field and a folder tree in step. The
 * field holds the answer: picking in the tree writes to it, typing in it moves the tree, and
 * Folder() reads it for all later steps. Accepting checks that folder and, as the options allow,
 * asks about a missing one and creates it. As the tree fills in the background, a timer keeps
 * scrolling to the selection until the user works in the tree.
 */
#include "ui/FolderDialog.h"

#include "ui_FolderDialog.h"

#include "components/HandlerGuard.h"
#include "components/MessageDialogs.h"
#include "ui/KeyboardFocus.h"
#include "ui/WindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <system_error>

namespace quillory {

// Gives nullopt when the dialog is cancelled. Otherwise the path is absolute and not empty, since
// AcceptFolder does not close the dialog on an empty field.
std::optional<QString> SelectDirectory(
    QWidget* parent, const QString& start, const TSelectDirOpts& options, int helpContext)
{
    TFolderDialog dialog(parent, start, options, helpContext);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Folder();
}

TFolderDialog::TFolderDialog(QWidget* parent, const QString& start, const TSelectDirOpts& options, int helpContext)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::TFolderDialog>())
    , folders_(new QFileSystemModel(this))
    , options_(options)
    , scrollLater_(new QTimer(this))
{
    ui_->setupUi(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QDir::rootPath());
    ui_->tvFolders->setModel(folders_);
    for (int column = 1; column < folders_->columnCount(); ++column)
        ui_->tvFolders->hideColumn(column);
    // Connected after setModel, which gives the view a new selection model; a connection to the
    // earlier one would stay silent.
    connect(ui_->tvFolders->selectionModel(), &QItemSelectionModel::currentChanged, this,
        Guarded(this, &TFolderDialog::FolderPicked));
    // textEdited comes from the user's typing alone, so the setText calls in ShowFolder and
    // FolderPicked do not lead back into FolderTyped.
    connect(ui_->edtFolder, &QLineEdit::textEdited, this, Guarded(this, &TFolderDialog::FolderTyped));

    // The tree is read in the background: rows come in and get sorted after
    // the folder has been selected.
    scrollLater_->setSingleShot(true);
    // Each start begins the wait anew, so a burst of model signals ends in one scroll when the
    // event loop gets round to it.
    scrollLater_->setInterval(0);
    connect(scrollLater_, &QTimer::timeout, this, Guarded(this, &TFolderDialog::KeepSelectionInView));
    connect(folders_, &QFileSystemModel::rowsInserted, scrollLater_, qOverload<>(&QTimer::start));
    connect(folders_, &QFileSystemModel::layoutChanged, scrollLater_, qOverload<>(&QTimer::start));
    connect(folders_, &QFileSystemModel::directoryLoaded, scrollLater_, qOverload<>(&QTimer::start));
    ui_->tvFolders->installEventFilter(this);
    // Mouse and wheel events go to the viewport, key presses to the tree itself, so both are
    // watched.
    ui_->tvFolders->viewport()->installEventFilter(this);
    // The scroll bar is a widget of its own that the filter does not see. actionTriggered stands
    // for the user's actions; the setValue behind scrollTo does not emit it, so the dialog's own
    // scrolling leaves the flag alone.
    connect(ui_->tvFolders->verticalScrollBar(), &QScrollBar::actionTriggered, this,
        [this] { followSelection_ = false; });
    AddPlaces();

    // Where folders may be made, a new one is a click away, named first.
    if (options_.AllowCreate && options_.PerformCreate) {
        // ActionRole neither accepts nor rejects, so the dialog stays open after a click.
        QPushButton* newFolder = ui_->buttons->addButton(tr("&New Folder..."), QDialogButtonBox::ActionRole);
        newFolder->setObjectName(QStringLiteral("btnNewFolder"));
        connect(newFolder, &QPushButton::clicked, this, Guarded(this, &TFolderDialog::NewFolderClick));
    }
    if (helpContext != 0) {
        ui_->buttons->addButton(QDialogButtonBox::Help);
        connect(ui_->buttons, &QDialogButtonBox::helpRequested, this, Guarded(this, &TFolderDialog::ShowHelp));
    }
    ShowFolder(!start.isEmpty() && QFileInfo(start).isDir() ? start : QDir::currentPath());
    FitOnScreen(*this);
    ShowFocusRing(*this);
}

// Defined here, where ui_FolderDialog.h makes Ui::TFolderDialog a complete type that ui_ can
// delete.
TFolderDialog::~TFolderDialog() = default;

void TFolderDialog::AddPlaces()
{
    struct TPlace {
        QStandardPaths::StandardLocation Location;
        QStyle::StandardPixmap Icon;
    };
    const TPlace places[] = {{QStandardPaths::HomeLocation, QStyle::SP_DirHomeIcon},
        {QStandardPaths::DesktopLocation, QStyle::SP_DesktopIcon},
        {QStandardPaths::DocumentsLocation, QStyle::SP_DirIcon},
        {QStandardPaths::DownloadLocation, QStyle::SP_DirIcon}};
    QStringList shown;
    for (const TPlace& place : places) {
        // A user folder that XDG does not know is the home folder itself: one
        // button a folder, and none for a folder that is not there.
        const QString folder = QStandardPaths::writableLocation(place.Location);
        if (folder.isEmpty() || shown.contains(folder) || !QFileInfo(folder).isDir())
            continue;
        shown << folder;
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("place") + QStandardPaths::displayName(place.Location));
        button->setText(QStandardPaths::displayName(place.Location));
        button->setToolTip(QDir::toNativeSeparators(folder));
        button->setIcon(style()->standardIcon(place.Icon, nullptr, this));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, folder] { RunHandler([&] { ShowFolder(folder); }); });
        ui_->placesRow->addWidget(button);
    }
    ui_->placesRow->addStretch();
}

void TFolderDialog::ShowFolder(const QString& folder)
{
    // The text goes first: when the selection then changes, FolderPicked finds the same path in
    // the field and leaves it.
    ui_->edtFolder->setText(QDir::cleanPath(folder));
    SelectInTree(folder);
    ui_->tvFolders->expand(ui_->tvFolders->currentIndex());
}

void TFolderDialog::SelectInTree(const QString& folder)
{
    ui_->tvFolders->setCurrentIndex(folders_->index(folder));
    followSelection_ = true;
    KeepSelectionInView();
}

void TFolderDialog::KeepSelectionInView()
{
    if (followSelection_)
        ui_->tvFolders->scrollTo(ui_->tvFolders->currentIndex(), QAbstractItemView::PositionAtCenter);
}

// Turns following off at the first sign that the user works in the tree, so that rows still coming
// in do not pull the view away. The event is only noted and goes on to the tree; SelectInTree
// turns following on again.
bool TFolderDialog::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        followSelection_ = false;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TFolderDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only now has the tree the height that it scrolls in.
    scrollLater_->start();
}

void TFolderDialog::FolderPicked()
{
    const QModelIndex index = ui_->tvFolders->currentIndex();
    // A folder being typed stays as typed ("/srv/" is not cut to "/srv").
    if (index.isValid() && folders_->filePath(index) != Folder())
        ui_->edtFolder->setText(folders_->filePath(index));
}

void TFolderDialog::FolderTyped()
{
    const QString folder = Folder();
    // A half-typed path that is no folder yet leaves the tree where it is.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        SelectInTree(folder);
}

QString TFolderDialog::Folder() const
{
    const QString typed = ui_->edtFolder->text().trimmed();
    // A relative entry counts from the current directory: with /home/u as current, "a/../b" gives
    // /home/u/b. An empty field stays empty instead of turning into the current directory, and
    // callers test for that.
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
        // Qualified on purpose: a plain accept() would come back to AcceptFolder.
        QDialog::accept();
        return;
    }
    if (!options_.AllowCreate) {
        ShowMessageDialog(tr("The directory %1 does not exist.").arg(QDir::toNativeSeparators(folder)), mtError);
        return;
    }
    // A typed folder that does not exist: a No keeps the dialog open. Return
    // answers Yes whatever order the desktop's theme puts the buttons in.
    if (options_.Prompt
        && QMessageBox::question(
               this, windowTitle(), CreatePrompt(folder), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            != QMessageBox::Yes)
        return;
    // Without PerformCreate a missing folder is accepted as it is, so SelectDirectory can return a
    // path that does not exist yet.
    if (options_.PerformCreate && !MakeFolder(folder))
        return;
    QDialog::accept();
}

bool TFolderDialog::MakeFolder(const QString& folder)
{
    std::error_code failure;
    // Makes missing parents too, and a folder that is already there is no failure. With the error
    // code passed in, a refusal by the file system arrives in failure and not as an exception.
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), failure);
    if (failure) {
        ShowMessageDialog(tr("Cannot create the directory %1.\r\n%2")
                              .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(failure.message())),
            mtError);
        return false;
    }
    return true;
}

void TFolderDialog::NewFolderClick()
{
    // Made in the folder at hand: the one typed or picked, or the nearest
    // folder above a typed one that does not exist yet.
    QString parent = Folder();
    // With only /srv present, "/srv/a/b" goes to "/srv/a" and then "/srv". The root ends the
    // climb, as its parent is the root again.
    while (!parent.isEmpty() && !QFileInfo(parent).isDir() && parent != QDir::rootPath())
        parent = QFileInfo(parent).path();
    if (parent.isEmpty())
        parent = QDir::currentPath();
    bool named = false;
    const QString typed = QInputDialog::getText(this, tr("New Folder"),
        tr("Name of the new folder in %1:").arg(QDir::toNativeSeparators(parent)), QLineEdit::Normal, tr("New Folder"),
        &named);
    const QString name = typed.trimmed();
    if (!named)
        return;
    // A slash would place the folder somewhere other than directly in parent, and the two dot
    // names stand for folders that exist.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/'))) {
        ShowMessageDialog(tr("\"%1\" cannot be the name of a folder.").arg(name), mtError);
        return;
    }
    const QString folder = QDir(parent).filePath(name);
    // A name already taken by a folder also succeeds, and that folder is then shown.
    if (MakeFolder(folder))
        ShowFolder(folder);
}

void TFolderDialog::ShowHelp()
{
    ShowMessageDialog(tr("No help is available for choosing a folder."), mtInformation);
}

} // namespace quillory
