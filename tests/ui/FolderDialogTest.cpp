#include "ui/FolderDialog.h"

#include "tests/components/Screenshot.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/ModalAnswers.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace quillory {
namespace {

using testing::PressButton;
using testing::PressEscape;
using testing::TempFolder;
using testing::TModalAnswers;

QString Text(const std::string& path)
{
    return QString::fromStdString(path);
}

QLineEdit& PathBox(QWidget& window)
{
    return *window.findChild<QLineEdit*>(QStringLiteral("edtFolder"));
}

void Choose(QWidget& window)
{
    auto* buttons = window.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

/// Types @p folder into the dialog's path box and presses OK.
TModalAnswers::TAnswer TypeAndChoose(const QString& folder)
{
    return [folder](QWidget& window) {
        QLineEdit& path = PathBox(window);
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
    answers_.Then("TFolderDialog", [](QWidget& window) {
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
    for (const QString& start : {QString(), Text(folders_ / "missing")}) {
        QString shown;
        answers_.Then("TFolderDialog", [&shown](QWidget& window) {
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
    answers_.Then("TFolderDialog", TypeAndChoose(folder))
        .Then("QMessageBox", PressButton(QStringLiteral("&No")))
        .Then("TFolderDialog", [&folder](QWidget& window) {
            EXPECT_FALSE(QDir(folder).exists());
            TypeAndChoose(folder)(window);
        })
        .Then("QMessageBox", PressButton(QStringLiteral("&Yes")));
    const TSelectDirOpts options{.AllowCreate = true, .Prompt = true, .PerformCreate = true};
    const auto chosen = SelectDirectory(nullptr, Text(folders_.Path().string()), options, 0);

    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, folder);
    EXPECT_TRUE(QDir(folder).exists());
    ASSERT_EQ(answers_.Seen().size(), 4U);
    EXPECT_EQ(answers_.Seen()[1].Text, TFolderDialog::CreatePrompt(folder));
}

TEST_F(FolderDialog, KeepsATypedFolderThatDoesNotExistOutWithoutCreateOptions)
{
    const QString folder = Text(folders_ / "absent");
    answers_.Then("TFolderDialog", TypeAndChoose(folder))
        .Then("QMessageBox", testing::PressOk)
        .Then("TFolderDialog", PressEscape);
    EXPECT_FALSE(SelectDirectory(nullptr, Text(folders_.Path().string()), {}, 1).has_value());
    EXPECT_FALSE(QDir(folder).exists());
    ASSERT_EQ(answers_.Seen().size(), 3U);
    EXPECT_EQ(answers_.Seen()[1].Text, QStringLiteral("The directory %1 does not exist.").arg(folder));
}

TEST_F(FolderDialog, HandsBackAFolderPickedInTheTree)
{
    folders_.Write("site/pages/index.htm", "<html>");
    answers_.Then("TFolderDialog", [](QWidget& window) {
        auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvFolders"));
        QAbstractItemModel& model = *tree->model();
        const QModelIndex site = tree->currentIndex();
        tree->expand(site);
        // The folder tree is read in the background.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount(site) > 0; }));
        const QModelIndex pages = model.index(0, 0, site);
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
