/*
 * Drives SelectDirectory through real windows. A test first queues what to do in each modal
 * window, by class name and in the order of their appearance, then calls SelectDirectory, which
 * blocks until the dialog has closed, and last looks at the folder returned, at what the windows
 * said and at the disk. The tree of folders is read in the background, so checks that depend on
 * its rows wait with a time limit, while the path box is read at once.
 */
#include "ui/FolderDialog.h"

#include "tests/components/Screenshot.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/ModalAnswers.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QFileSystemModel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace quillory {
namespace {

using testing::PressButton;
using testing::PressEscape;
using testing::ScopedVariable;
using testing::TempFolder;
using testing::TModalAnswers;

/// How long the tree may take to be read on a busy machine.
constexpr int kReadingMs = 20000;

QString Text(const std::string& path)
{
    return QString::fromStdString(path);
}

// Followed unchecked, so the dialog has to keep this object name, as it has to keep tvFolders for
// the tree.
QLineEdit& PathBox(QWidget& window)
{
    return *window.findChild<QLineEdit*>(QStringLiteral("edtFolder"));
}

QTreeView& Tree(QWidget& window)
{
    return *window.findChild<QTreeView*>(QStringLiteral("tvFolders"));
}

/// The folder selected in the tree; empty when none.
QString SelectedFolder(QWidget& window)
{
    QTreeView& tree = Tree(window);
    const QModelIndex current = tree.currentIndex();
    // A tree can have a current row that is not selected, so both are asked for. The cast below
    // relies on the tree showing a QFileSystemModel directly, with no proxy model in between.
    if (!current.isValid() || !tree.selectionModel()->isSelected(current))
        return {};
    return static_cast<QFileSystemModel*>(tree.model())->filePath(current);
}

/// Whether @p folder is selected, expanded and wholly in view, once every
/// folder beside it has been read into the tree, so that no later row can
/// push it away.
bool ShowsInView(QWidget& window, const QString& folder)
{
    QTreeView& tree = Tree(window);
    auto& model = static_cast<QFileSystemModel&>(*tree.model());
    const QModelIndex index = model.index(folder);
    const QModelIndex parent = index.parent();
    // Counts the rows read so far against the folders on disk: with 150 folders there and 60 rows
    // here, the tree is not ready. The model must list folders only, or the two numbers would
    // never meet in a parent that holds files as well.
    const bool read = model.rowCount(parent)
        == QDir(model.filePath(parent)).entryList(QDir::AllDirs | QDir::NoDotAndDotDot).size();
    return read && SelectedFolder(window) == folder && tree.isExpanded(index)
        && tree.viewport()->rect().contains(tree.visualRect(index));
}

void Choose(QWidget& window)
{
    auto* buttons = window.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // If OK leads to a question or a message, the next queued answer deals with that window.
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

/// Types @p folder into the dialog's path box and presses OK.
TModalAnswers::TAnswer TypeAndChoose(const QString& folder)
{
    // The path is captured by value because the answer runs later, inside SelectDirectory, when
    // the caller's string may be gone.
    return [folder](QWidget& window) {
        QLineEdit& path = PathBox(window);
        // The box opens with the start folder in it, so it is emptied first; the typed path would
        // otherwise be added to the old one.
        path.selectAll();
        QTest::keyClick(&path, Qt::Key_Delete);
        QTest::keyClicks(&path, folder);
        Choose(window);
    };
}

class FolderDialog : public ::testing::Test {
protected:
    TempFolder folders_;
    TModalAnswers answers_;
};

TEST_F(FolderDialog, ReturnsTheStartFolderWhenTheUserChoosesAtOnce)
{
    folders_.Write("site/index.htm", "<html>");
    answers_.Then("TFolderDialog", [this](QWidget& window) {
        // Waited for before the screenshot, so that the picture shows the tree filled and in
        // place.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsInView(window, Text(folders_ / "site")); }, kReadingMs));
        testing::SaveScreenshot(window, QStringLiteral("folder-dialog"));
        Choose(window);
    });
    const auto chosen = SelectDirectory(nullptr, Text(folders_ / "site"), {}, 1);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, Text(folders_ / "site"));
}

TEST_F(FolderDialog, ReturnsNothingWhenCancelled)
{
    answers_.Then("TFolderDialog", PressEscape);
    EXPECT_FALSE(SelectDirectory(nullptr, Text(folders_.Path().string()), {}, 1).has_value());
}

TEST_F(FolderDialog, StartsInTheCurrentFolderWhenTheStartNamesNoFolder)
{
    // An empty start and one that is not on disk have to end up in the same place.
    for (const QString& start : {QString(), Text(folders_ / "missing")}) {
        QString shown;
        answers_.Then("TFolderDialog", [&shown](QWidget& window) {
            // Taken while the dialog is open, as the window is out of reach once SelectDirectory
            // has returned.
            shown = PathBox(window).text();
            PressEscape(window);
        });
        SelectDirectory(nullptr, start, {}, 0);
        EXPECT_EQ(shown, QDir::currentPath()) << start.toStdString();
    }
}

TEST_F(FolderDialog, ShowsAHelpButtonOnlyForANonZeroHelpContext)
{
    for (const int context : {0, 1}) {
        // Begins as true so that, for context 0, an answer that never ran fails the test instead
        // of passing as a missing button.
        bool hasHelp = true;
        answers_.Then("TFolderDialog", [&hasHelp](QWidget& window) {
            const auto* buttons = window.findChild<QDialogButtonBox*>();
            hasHelp = buttons != nullptr && buttons->button(QDialogButtonBox::Help) != nullptr;
            PressEscape(window);
        });
        SelectDirectory(nullptr, Text(folders_.Path().string()), {}, context);
        EXPECT_EQ(hasHelp, context != 0);
    }
}

TEST_F(FolderDialog, AsksBeforeMakingATypedFolderAndStaysOpenOnNo)
{
    const QString folder = Text(folders_ / "new/deeper");
    // The folder dialog is queued twice because it is still open after No and has to be dealt with
    // again. The second time the same path is typed anew and the question comes once more.
    answers_.Then("TFolderDialog", TypeAndChoose(folder))
        .Then("QMessageBox", PressButton(QStringLiteral("&No")))
        .Then("TFolderDialog", [&folder](QWidget& window) {
            EXPECT_FALSE(QDir(folder).exists());
            TypeAndChoose(folder)(window);
        })
        .Then("QMessageBox", PressButton(QStringLiteral("&Yes")));
    // With these options a folder that is not there leads to a question, and Yes makes it along
    // with its missing parent: first new, then new/deeper.
    const TSelectDirOpts options{.AllowCreate = true, .Prompt = true, .PerformCreate = true};
    const auto chosen = SelectDirectory(nullptr, Text(folders_.Path().string()), options, 0);

    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, folder);
    EXPECT_TRUE(QDir(folder).exists());
    ASSERT_EQ(answers_.Seen().size(), 4U);
    // Seen() lists the windows in the order they came, so number 1 is the question that was
    // answered with No.
    EXPECT_EQ(answers_.Seen()[1].Text, TFolderDialog::CreatePrompt(folder));
}

TEST_F(FolderDialog, ReturnAnswersYesToTheCreationQuestion)
{
    const QString folder = Text(folders_ / "made/by/return");
    answers_.Then("TFolderDialog", TypeAndChoose(folder)).Then("QMessageBox", [](QWidget& box) {
        // The key goes to the box and not to a button, so it is the default button that answers.
        // The folder is made only if that is Yes.
        QTest::keyClick(&box, Qt::Key_Return);
    });
    const TSelectDirOpts options{.AllowCreate = true, .Prompt = true, .PerformCreate = true};
    const auto chosen = SelectDirectory(nullptr, Text(folders_.Path().string()), options, 0);

    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, folder);
    EXPECT_TRUE(QDir(folder).exists());
}

TEST_F(FolderDialog, SaysWhyAFolderCannotBeMadeAndStaysOpen)
{
    folders_.Write("page.htm", "<html>");
    // page.htm is a file, so nothing can be made below it; the system refuses with ENOTDIR, and
    // the message has to pass that reason on.
    const QString folder = Text(folders_ / "page.htm/new");
    answers_.Then("TFolderDialog", TypeAndChoose(folder))
        .Then("QMessageBox", PressButton(QStringLiteral("&Yes")))
        .Then("QMessageBox", testing::PressOk)
        .Then("TFolderDialog", PressEscape);
    const TSelectDirOpts options{.AllowCreate = true, .Prompt = true, .PerformCreate = true};
    EXPECT_FALSE(SelectDirectory(nullptr, Text(folders_.Path().string()), options, 0).has_value());

    ASSERT_EQ(answers_.Seen().size(), 4U);
    // Built from strerror in the same way as the message should be, since the wording depends on
    // the system and its language. Number 2 is the third window, after the dialog and the
    // question.
    EXPECT_EQ(answers_.Seen()[2].Text,
        QStringLiteral("Cannot create the directory %1.\n%2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(ENOTDIR))));
}

/// Clicks "New Folder..." in the folder dialog.
void PressNewFolder(QWidget& window)
{
    auto* button = window.findChild<QPushButton*>(QStringLiteral("btnNewFolder"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

/// Names the new folder @p name in the question that asks for it.
TModalAnswers::TAnswer NameFolder(const QString& name)
{
    return [name](QWidget& question) {
        auto* box = question.findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        // Selected first, so that the typing replaces any name that the question suggests.
        box->selectAll();
        QTest::keyClicks(box, name);
        QTest::keyClick(box, Qt::Key_Return);
    };
}

TEST_F(FolderDialog, MakesANewFolderNamedByTheUserInTheFolderAtHandAndSelectsIt)
{
    folders_.Write("site/index.htm", "<html>");
    const QString made = Text(folders_ / "site/Converted pages");
    answers_.Then("TFolderDialog", PressNewFolder)
        .Then("QInputDialog", NameFolder(QStringLiteral("Converted pages")))
        .Then("TFolderDialog", [&made](QWidget& window) {
            // The path box has the new folder at once, but the tree can select it only when its
            // model has taken it in, so only the tree is waited for.
            EXPECT_EQ(PathBox(window).text(), made);
            EXPECT_TRUE(QTest::qWaitFor([&] { return SelectedFolder(window) == made; }, kReadingMs));
            testing::SaveScreenshot(window, QStringLiteral("folder-dialog-new-folder"));
            Choose(window);
        });
    const TSelectDirOpts options{.AllowCreate = true, .Prompt = true, .PerformCreate = true};
    const auto chosen = SelectDirectory(nullptr, Text(folders_ / "site"), options, 0);

    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, made);
    EXPECT_TRUE(QDir(made).exists());
    // Dialog, name, dialog: naming the folder is consent enough, and no further question comes
    // although Prompt is set.
    ASSERT_EQ(answers_.Seen().size(), 3U);
    EXPECT_EQ(answers_.Seen()[1].Title, QStringLiteral("New Folder"));
}

TEST_F(FolderDialog, RefusesAFolderNameWithASlashAndStaysOpen)
{
    answers_.Then("TFolderDialog", PressNewFolder)
        .Then("QInputDialog", NameFolder(QStringLiteral("a/b")))
        .Then("QMessageBox", testing::PressOk)
        .Then("TFolderDialog", PressEscape);
    const TSelectDirOpts options{.AllowCreate = true, .Prompt = true, .PerformCreate = true};
    EXPECT_FALSE(SelectDirectory(nullptr, Text(folders_.Path().string()), options, 0).has_value());
    // Not even the first part of "a/b" may have been made.
    EXPECT_FALSE(QDir(Text(folders_ / "a")).exists());
    ASSERT_EQ(answers_.Seen().size(), 4U);
    EXPECT_EQ(answers_.Seen()[2].Text, QStringLiteral("\"a/b\" cannot be the name of a folder."));
}

TEST_F(FolderDialog, OffersNoNewFolderWhereItMayNotMakeOne)
{
    // True to begin with, so the test fails if the answer never ran.
    bool offered = true;
    answers_.Then("TFolderDialog", [&offered](QWidget& window) {
        offered = window.findChild<QPushButton*>(QStringLiteral("btnNewFolder")) != nullptr;
        PressEscape(window);
    });
    SelectDirectory(nullptr, Text(folders_.Path().string()), {}, 1);
    EXPECT_FALSE(offered);
}

TEST_F(FolderDialog, KeepsATypedFolderThatDoesNotExistOutWithoutCreateOptions)
{
    const QString folder = Text(folders_ / "absent");
    // Without create options there is no question to say Yes to, only a message; the dialog stays
    // open behind it and has to be cancelled.
    answers_.Then("TFolderDialog", TypeAndChoose(folder))
        .Then("QMessageBox", testing::PressOk)
        .Then("TFolderDialog", PressEscape);
    EXPECT_FALSE(SelectDirectory(nullptr, Text(folders_.Path().string()), {}, 1).has_value());
    EXPECT_FALSE(QDir(folder).exists());
    ASSERT_EQ(answers_.Seen().size(), 3U);
    EXPECT_EQ(answers_.Seen()[1].Text, QStringLiteral("The directory %1 does not exist.").arg(folder));
}

TEST_F(FolderDialog, OpensWithAStartFolderFarDownAListSelectedExpandedAndInView)
{
    // Far more sibling folders than the tree has rows, read after it opens.
    for (int folder = 0; folder < 150; ++folder)
        folders_.Write(QStringLiteral("f%1/page.htm").arg(folder, 3, 10, QLatin1Char('0')).toStdString(), "<html>");
    // Gives f120 a folder inside, as the test wants to see it expanded.
    folders_.Write("f120/sub/page.htm", "<html>");
    // The numbers are padded to three digits, so the names sort like the numbers and 120 folders,
    // f000 to f119, stand above this one.
    const QString start = Text(folders_ / "f120");
    answers_.Then("TFolderDialog", [&start](QWidget& window) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsInView(window, start); }, kReadingMs))
            << SelectedFolder(window).toStdString();
        PressEscape(window);
    });
    SelectDirectory(nullptr, start, {}, 0);
}

TEST_F(FolderDialog, SelectsAFolderInTheTreeAsItsPathIsTypedAndKeepsTheTyping)
{
    for (const char* folder : {"site/a/page.htm", "site/b/page.htm"})
        folders_.Write(folder, "<html>");
    // The slash at the end is the point: selecting site/b in the tree must not write the tree's
    // own path, which has no slash, back over what is being typed.
    const QString typed = Text(folders_ / "site/b") + QLatin1Char('/');
    answers_.Then("TFolderDialog", [&typed, this](QWidget& window) {
        QLineEdit& path = PathBox(window);
        path.selectAll();
        QTest::keyClicks(&path, typed);
        // Not waited for: the selection has to follow the keys directly. Only bringing the row
        // into view, checked further down, may take until the tree has been read.
        EXPECT_EQ(SelectedFolder(window), Text(folders_ / "site/b"));
        EXPECT_EQ(path.text(), typed);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QTreeView& tree = Tree(window);
            return tree.viewport()->rect().contains(tree.visualRect(tree.currentIndex()));
        }, kReadingMs));

        // A folder that is not there moves nothing.
        QTest::keyClicks(&path, QStringLiteral("new"));
        EXPECT_EQ(SelectedFolder(window), Text(folders_ / "site/b"));
        EXPECT_EQ(path.text(), typed + QStringLiteral("new"));
        PressEscape(window);
    });
    SelectDirectory(nullptr, Text(folders_ / "site/a"), {}, 0);
}

/// A home folder with the XDG user folders of a German desktop, of which
/// Downloads was never made.
class FolderDialogPlaces : public FolderDialog {
protected:
    void SetUp() override
    {
        // Found through XDG_CONFIG_HOME, which points at this config folder; $HOME in it stands
        // for the home folder set below.
        folders_.Write("config/user-dirs.dirs",
            "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
            "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
        for (const char* folder : {"home/Schreibtisch/page.htm", "home/Dokumente/page.htm", "elsewhere/page.htm"})
            folders_.Write(folder, "<html>");
    }

    // The order of these members matters. The paths need folders_ from the base class, which is
    // built first, and the two variables take their text from the paths, so they have to come
    // after them.
    const std::string home_ = folders_ / "home";
    const std::string config_ = folders_ / "config";
    const ScopedVariable homeVariable_{"HOME", home_.c_str()};
    const ScopedVariable configVariable_{"XDG_CONFIG_HOME", config_.c_str()};
};

TEST_F(FolderDialogPlaces, JumpToHomeAndTheUserFoldersThatExist)
{
    const std::vector<std::pair<QString, QString>> expected{{QStringLiteral("Home"), Text(home_)},
        {QStringLiteral("Desktop"), Text(folders_ / "home/Schreibtisch")},
        {QStringLiteral("Documents"), Text(folders_ / "home/Dokumente")}};
    answers_.Then("TFolderDialog", [&expected](QWidget& window) {
        std::vector<QString> places;
        // The window may hold other tool buttons, so those for places are told by the start of
        // their object names. Downloads must be missing, and the order counts too.
        for (const auto* place : window.findChildren<QToolButton*>()) {
            if (place->objectName().startsWith(QStringLiteral("place")))
                places.push_back(place->text());
        }
        EXPECT_EQ(places, (std::vector<QString>{QStringLiteral("Home"), QStringLiteral("Desktop"),
                              QStringLiteral("Documents")}));
        for (const auto& [place, folder] : expected) {
            // The object name is "place" followed by the label, as in placeHome.
            QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("place") + place), Qt::LeftButton);
            EXPECT_EQ(PathBox(window).text(), folder) << place.toStdString();
            EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsInView(window, folder); }, kReadingMs))
                << place.toStdString();
        }
        testing::SaveScreenshot(window, QStringLiteral("folder-dialog-places"));
        Choose(window);
    });
    const auto chosen = SelectDirectory(nullptr, Text(folders_ / "elsewhere"), {}, 0);
    ASSERT_TRUE(chosen.has_value());
    // Documents was the last place clicked, so its folder is what OK hands back, not the start
    // folder.
    EXPECT_EQ(*chosen, Text(folders_ / "home/Dokumente"));
}

TEST_F(FolderDialog, HandsBackAFolderPickedInTheTree)
{
    folders_.Write("site/pages/index.htm", "<html>");
    answers_.Then("TFolderDialog", [](QWidget& window) {
        auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvFolders"));
        QAbstractItemModel& model = *tree->model();
        // The start folder is the current row as soon as the dialog is open.
        const QModelIndex site = tree->currentIndex();
        tree->expand(site);
        // The folder tree is read in the background.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount(site) > 0; }));
        // pages is the only folder in site, so it is row 0.
        const QModelIndex pages = model.index(0, 0, site);
        // Scrolled to first, because a row out of view has no place to click. visualRect counts
        // from the viewport, which is why the click goes there and not to the tree itself.
        tree->scrollTo(pages);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(pages).center());
        Choose(window);
    });
    const auto chosen = SelectDirectory(nullptr, Text(folders_ / "site"), {}, 1);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, Text(folders_ / "site/pages"));
}

} // namespace
} // namespace quillory
