#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QFileSystemModel;
class QTimer;

namespace Ui {
class TFolderDialog;
}

namespace quillory {

/// What the folder dialog lets the user do besides picking an existing folder.
struct TSelectDirOpts {
    bool AllowCreate = false;   ///< a path that does not exist may be typed
    bool Prompt = false;        ///< a typed path that does not exist is confirmed first
    bool PerformCreate = false; ///< a confirmed new folder is made, with its parents
};

/// Shows a folder dialog over @p parent that starts at @p start (the current
/// folder when @p start names no folder) and returns the folder the user
/// confirmed, or nothing when the dialog was cancelled. A @p helpContext of 0
/// hides the Help button. The wizard calls it through this type so that
/// tests can answer in the user's place.
using TSelectDirectory = std::function<std::optional<QString>(
    QWidget* parent, const QString& start, const TSelectDirOpts& options, int helpContext)>;

/// The folder dialog itself.
std::optional<QString> SelectDirectory(
    QWidget* parent, const QString& start, const TSelectDirOpts& options, int helpContext);

/// The window behind SelectDirectory: the folder tree and a box that holds
/// the chosen path, with the user's home and XDG folders (Desktop, Documents,
/// Downloads) as places to jump to. It opens with the start folder expanded,
/// selected and in view, and keeps it in view while the tree is still being
/// read, until the user takes over the tree.
///
/// The path may be typed; a typed folder that exists is selected in the tree
/// as it is typed. As the options say, a typed folder that does not exist is
/// refused, or confirmed and made with its parents, or handed back as typed.
/// Where the options let it make folders, "New Folder..." makes one, named
/// by the user, in the folder at hand and selects it.
class TFolderDialog : public QDialog {
    Q_OBJECT

public:
    TFolderDialog(QWidget* parent, const QString& start, const TSelectDirOpts& options, int helpContext);
    ~TFolderDialog() override;

    /// The folder in the path box, made absolute and without a trailing "/"
    /// (the root stays "/").
    QString Folder() const;

    /// The question asked before a typed folder that does not exist is made.
    static QString CreatePrompt(const QString& folder);

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AcceptFolder();
    /// Makes @p folder with its parents; says why where it cannot.
    bool MakeFolder(const QString& folder);
    void NewFolderClick();
    void AddPlaces();
    /// Puts @p folder into the path box and selects it, expanded, in the tree.
    void ShowFolder(const QString& folder);
    void SelectInTree(const QString& folder);
    void KeepSelectionInView();
    void FolderPicked();
    void FolderTyped();
    void ShowHelp();

    std::unique_ptr<Ui::TFolderDialog> ui_;
    QFileSystemModel* folders_;
    TSelectDirOpts options_;
    /// Whether the selected folder is kept in view as the tree fills in;
    /// the user's own scrolling, clicking or typing in the tree ends it.
    bool followSelection_ = true;
    /// Gathers the many changes of a tree being read into one scroll.
    QTimer* scrollLater_;
};

} // namespace quillory
