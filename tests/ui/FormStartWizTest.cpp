/*
 * Plays a user at the three-step wizard: mouse and key events go in, and labels, buttons, timers,
 * stored registry values and the written pages are checked. Folder dialogs and modal windows are
 * answered from queues that a test fills before the click that opens them, since such a click
 * returns only when the window is done. Derived fixtures add damaged settings, cancelled dialogs,
 * failing files and sites big enough to interrupt a run. FrameCounter is global and shared by
 * every wizard, so tests of the turning numbers set it first.
 */
#include "ui/ExamplesFolder.h"
#include "ui/FormStartWiz.h"

#include "components/Announcer.h"
#include "components/ArrowButton.h"
#include "components/UpDown.h"
#include "components/WebLinkLabel.h"
#include "engine/page/BuiltInScripts.h"
#include "engine/run/ConversionRun.h"
#include "engine/settings/EffectDefaults.h"
#include "engine/settings/EffectSettings.h"
#include "platform/files/RunClaim.h"
#include "platform/qt/Beep.h"
#include "platform/qt/ShellOpen.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/MessageSilencing.h"
#include "platform/registry/RegistryEnhanced.h"
#include "tests/components/Screenshot.h"
#include "tests/support/DamagedHives.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/SmallSite.h"
#include "tests/support/TableCase.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempHive.h"
#include "tests/ui/FolderAnswers.h"
#include "tests/ui/ModalAnswers.h"
#include "tests/ui/ShownWizard.h"
#include "ui/FormAbout.h"
#include "ui/FormProgress.h"
#include "ui/PathText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillory {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::PressEscape;
using testing::PressOk;
using testing::TempFolder;
using testing::TempHive;
using testing::TFolderAnswers;
using testing::TModalAnswers;

constexpr const char* kTipStart = "The first step is to select the location of you HTML files";
constexpr const char* kTipSettings =
    "The second step is to Select the Dynamic Html Settings that you would like your NEW Documents to have";
constexpr const char* kTipSaveLocation =
    "The Third and final step is to select a new Location to save the converted documents in.";
/// The help tip after a run that converted @p pages of @p files into @p dest.
QString CompleteTip(int pages, int files, const QString& dest)
{
    // Each arg() call fills the lowest-numbered marker still left, so the calls must come in the
    // order pages, dest, files, although the text names the files last.
    return QStringLiteral("Conversion Complete! %1 pages converted into %2 (%3 files in all). Repeat Step one if you "
                          "have any more web sites to convert.")
        .arg(pages)
        .arg(dest)
        .arg(files);
}

/// The help tip after a run cancelled with @p converted of @p found pages converted.
QString CancelledTip(std::size_t converted, std::size_t found)
{
    // The difference is unsigned, so converted must not exceed found. With 3 of 10 the tip reads
    // "3 of 10 pages converted, 7 not written."
    return QStringLiteral("Conversion Cancelled! %1 of %2 pages converted, %3 not written.")
        .arg(converted)
        .arg(found)
        .arg(found - converted);
}
constexpr const char* kSameFolderText =
    "Destination directory is the same as Source Directory.\nPlease select a seperate directory.";
constexpr const char* kRootWarning = "Warning: You have selected the ROOT directory.";

// The line break between the heading and the paragraph matters: pages for Internet Explorer 4 come
// out with a space there, pages for today's browsers keep the break, and tests look for both. The
// link gives the effects something to act on.
constexpr const char* kPage =
    "<html>\r\n<head><title>Home</title></head>\r\n<body>\r\n<h1>Welcome</h1>\r\n"
    "<p>See <a href=\"more.htm\">more</a>.</p>\r\n</body>\r\n</html>\r\n";

/// The registry value "Open" or "Save" as the wizard remembers it; empty when none.
std::string Remembered(const char* name)
{
    // A value of another type gives a marker text rather than an empty string, so a test that
    // expects nothing stored cannot pass on a value stored in the wrong form.
    TRegistryEnhanced registry;
    registry.Key = "\\Software";
    const TVariant value = registry.ReadValue(std::string("\\Tamberlow\\Lumivex\\Directory\\") + name);
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return std::holds_alternative<std::monostate>(value) ? std::string() : std::string("<not text>");
}

/// Records what the window asks of the desktop: sounds and opened pages.
class DesktopRecorder {
public:
    // Installing a recorder returns the one before it, which is kept for the destructor. The
    // recorders hold this object's address, which is why it cannot be copied.
    DesktopRecorder()
        : beeper_(SetBeepPlayer([this](TBeepKind kind) { beeps.push_back(kind); }))
        , opener_(SetShellOpener([this](const QString& target, const TOpenFailed&) {
            // The target is recorded even when opens is false. The failure callback is left
            // unused: the returned value alone tells the window that nothing opened.
            opened.push_back(target);
            return opens;
        }))
    {
    }
    ~DesktopRecorder()
    {
        // Puts the previous player and opener back before the vectors go away, so no later beep or
        // page can reach a destroyed recorder.
        SetBeepPlayer(beeper_);
        SetShellOpener(opener_);
    }
    DesktopRecorder(const DesktopRecorder&) = delete;
    DesktopRecorder& operator=(const DesktopRecorder&) = delete;

    std::vector<TBeepKind> beeps;
    std::vector<QString> opened;
    /// Whether the desktop manages to open what it is asked to.
    bool opens = true;

    /// Lets the desktop's own opener open what the window asks it to.
    void UseTheDesktopsOpener() const { SetShellOpener(opener_); }

private:
    TBeepPlayer beeper_;
    TShellOpener opener_;
};

/// The wizard shown on its own settings, registry and folders, with the
/// folder dialog answered by the test.
class Wizard : public testing::ShownWizard {
protected:
    void SetUp() override
    {
        // Three pages and one picture, one of the pages in a subfolder. The counts in the tips
        // follow from these: 3 pages converted, 4 files in all. They are written before the wizard
        // comes up.
        sites_.Write("source/index.htm", kPage);
        sites_.Write("source/more.htm", kPage);
        sites_.Write("source/sub/deep.html", kPage);
        sites_.Write("source/picture.gif", "GIF89a");
        ShowWizard();
    }

    // The fixed point near the left edge matters for the examples button: it hits the main part,
    // while its menu drops from the strip at the right edge. A click that starts a run comes back
    // only after the run has ended.
    void Click(const char* button) { QTest::mouseClick(&Child(button), Qt::LeftButton, {}, QPoint(10, 10)); }

    QString HelpTip() const { return Child<QLabel>("lblHelpTip").text(); }
    /// What a screen reader was last told.
    QString Announced() const { return Child<TAnnouncer>("announcer").Text(); }

    /// Expects the help tip, and what a screen reader heard, to say that the
    /// run converted @p pages of @p files into @p dest.
    void ExpectCompleteTip(int pages, int files, const std::string& dest) const
    {
        // The two texts differ on purpose: the announcer gets the whole path, while the label gets
        // the path shortened to its own width. For a short path both are the same.
        const QString path = QString::fromStdString(dest);
        EXPECT_EQ(Announced(), CompleteTip(pages, files, path));
        EXPECT_EQ(HelpTip(), CompleteTip(pages, files, FittedPath(path, Child<QLabel>("lblHelpTip"))));
    }

    /// The progress window of the run that goes on, or null.
    TfrmProgress* Progress() const { return window_->findChild<TfrmProgress*>(); }

    /// Has @p during run on the window's thread while the next run goes on,
    /// as soon as its progress window is up.
    void WhileRunning(std::function<void(TfrmProgress& progress)> during)
    {
        // Must be called before the click that starts the run. The timer fires once the event loop
        // turns, which happens inside that click, so the function is moved into the lambda and
        // owned by it. A failed assertion here leaves only the lambda; during is then not called,
        // and callers must notice that by a result that was never set.
        QTimer::singleShot(0, window_.get(), [this, during = std::move(during)] {
            ASSERT_TRUE(QTest::qWaitFor([this] { return Progress() != nullptr && Progress()->isVisible(); }));
            during(*Progress());
        });
    }

    /// Which of the three timers runs: 1, 2, 3, or 0 for none.
    int RunningStep() const
    {
        int running = 0;
        for (int step = 1; step <= 3; ++step) {
            // Gives -1 when more than one timer runs, so such a state matches no expected step.
            if (Child<QTimer>(("Timer" + std::to_string(step)).c_str()).isActive())
                running = running == 0 ? step : -1;
        }
        return running;
    }

    /// Which buttons of the steps are enabled.
    std::vector<std::string> EnabledButtons() const
    {
        // The names come out in this fixed order, which the callers' ElementsAre checks rely on.
        std::vector<std::string> enabled;
        for (const char* name : {"btnOpenFile", "btnSettings", "btnExamples", "btnSaveLocation", "btnClose"}) {
            if (Child(name).isEnabled())
                enabled.emplace_back(name);
        }
        return enabled;
    }

    std::string Source() const { return sites_ / "source"; }
    std::string Dest(const char* name = "dest") const { return sites_ / name; }

    /// Step 1 confirmed with @p folder.
    void OpenSource(const std::string& folder)
    {
        // The answer has to be queued first, because the click opens the folder dialog and does
        // not return before it is answered.
        folders_.Choose(folder);
        Click("btnOpenFile");
    }

    /// Step 2 with the settings dialog closed by OK.
    void ChooseSettings()
    {
        // Presses OK without changing anything, so the run that follows uses the settings as they
        // stood.
        answers_.Then("TfrmDHTML", [](QWidget& dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        Click("btnSettings");
    }

    /// Steps 1 and 2, ready for step 3.
    void ReadyToSave()
    {
        OpenSource(Source());
        ChooseSettings();
    }

    /// Steps 1 to 3 into Dest() with the one error box that comes up
    /// answered; returns its message.
    std::string SaveThroughAnErrorBox()
    {
        // Uses two queued modal answers: the settings dialog in step 2, then the error box raised
        // by the click on the save button.
        ReadyToSave();
        folders_.Choose(Dest());
        answers_.Then("QMessageBox", PressOk);
        Click("btnSaveLocation");
        // The settings dialog, then the error box.
        if (answers_.Seen().size() != 2U) {
            // ASSERT macros need a function without a result, so the failure is added by hand.
            // Returning here also protects the index 1 used below.
            ADD_FAILURE() << answers_.Seen().size() << " windows came up";
            return {};
        }
        EXPECT_EQ(answers_.Seen()[1].Icon, QMessageBox::Critical);
        return answers_.Seen()[1].Text.toStdString();
    }

    // These exist before SetUp shows the wizard, so from its start it finds the test's own
    // settings file, folders and recorders.
    TempHive hive_;
    TempFolder sites_;
    TModalAnswers answers_;
    DesktopRecorder desktop_;
};

// ---- Layout and start state ----

struct Place {
    const char* Name;
    int Left, Top, Width, Height;
};

TEST_F(Wizard, OpensWithEveryControlInItsPlace)
{
    // The lines after the captions: WizardLook.KeepsAGapOfFourPixelsBeforeEachCaptionsLine.
    const Place places[] = {{"Panel1", 8, 8, 353, 49}, {"lblHelpTip", 8, 8, 337, 33},
        {"btnOpenFile", 88, 88, 113, 25}, {"btnSettings", 88, 160, 113, 25},
        {"btnExamples", 224, 160, 113, 25}, {"btnSaveLocation", 88, 240, 113, 25},
        {"btnClose", 272, 272, 83, 25}, {"Image1", 48, 64, 32, 32}, {"Image3", 48, 136, 32, 32},
        {"Image2", 48, 216, 32, 32}, {"imgNo10", 8, 64, 32, 32}, {"imgNo16", 8, 64, 32, 32},
        {"imgNo20", 8, 136, 32, 32}, {"imgNo25", 8, 136, 32, 32}, {"imgNo30", 8, 216, 32, 32},
        {"imgNo35", 8, 216, 32, 32}};
    // The first and last number frame of a step share one rectangle: the frames lie on top of each
    // other and the turning number comes from showing one at a time.
    for (const Place& place : places)
        EXPECT_EQ(Child(place.Name).geometry(), QRect(place.Left, place.Top, place.Width, place.Height)) << place.Name;
    // Only the position of a caption is fixed here; its size depends on the font, so the zeros are
    // not compared.
    for (const Place& label : {Place{"Label4", 88, 64, 0, 0}, Place{"Label5", 88, 136, 0, 0}, Place{"Label6", 88, 216, 0, 0}})
        EXPECT_EQ(Child(label.Name).pos(), QPoint(label.Left, label.Top)) << label.Name;

    EXPECT_EQ(Child("clientArea").size(), QSize(372, 308));
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
    EXPECT_FALSE(window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Centred as far as the frame, which the desktop adds later, allows.
    const QPoint screenCentre = window_->screen()->availableGeometry().center();
    const QSize frame = window_->frameGeometry().size() - window_->size();
    // The frame's width and height are allowed as an offset because the window is centred before
    // they are known; the 2 covers the rounding of both centres to whole pixels.
    EXPECT_LE((window_->geometry().center() - screenCentre).manhattanLength(), frame.width() + frame.height() + 2);
}

TEST_F(Wizard, OpensWithItsCaptionsAndOnlyStepOneOpen)
{
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Quillory"));
    EXPECT_EQ(HelpTip(), QLatin1String(kTipStart));
    EXPECT_EQ(Child<QLabel>("Label4").text(), QStringLiteral("Select location of HTML files to convert"));
    EXPECT_EQ(Child<QLabel>("Label5").text(), QStringLiteral("Select Dynamic HTML Settings"));
    EXPECT_EQ(Child<QLabel>("Label6").text(), QStringLiteral("Select location to Save documents"));
    EXPECT_EQ(Child<QPushButton>("btnOpenFile").text(), QStringLiteral("Open Location"));
    EXPECT_EQ(Child<QPushButton>("btnSettings").text(), QStringLiteral("Settings   "));
    EXPECT_EQ(Child<TArrowButton>("btnExamples").Caption(), QStringLiteral("View Examples"));
    EXPECT_FALSE(Child<TArrowButton>("btnExamples").PressBoth());
    EXPECT_EQ(Child<QPushButton>("btnSaveLocation").text(), QStringLiteral("Save Location"));
    EXPECT_EQ(Child<QPushButton>("btnClose").text(), QStringLiteral("Close"));
    EXPECT_THAT(EnabledButtons(), ElementsAre("btnOpenFile", "btnClose"));
    EXPECT_EQ(RunningStep(), 1);
    // All three share one interval even though only the first is running at the start.
    for (const char* timer : {"Timer1", "Timer2", "Timer3"})
        EXPECT_EQ(Child<QTimer>(timer).interval(), 200) << timer;
}

TEST_F(Wizard, CarriesTheMenusOfItsMenuBarAndTheExamplesMenu)
{
    // Separators appear as "-" and keep their place in the list. Their positions count in the item
    // indexes used elsewhere: in Options the shared style sheet is item 3, not 2.
    auto captions = [](const QList<QAction*>& actions) {
        std::vector<std::string> texts;
        for (const QAction* action : actions)
            texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return texts;
    };
    EXPECT_THAT(captions(Child<QMenuBar>("mnuMain").actions()), ElementsAre("&File", "&Options", "&Help"));
    EXPECT_THAT(captions(Child<QMenu>("mnuFile").actions()), ElementsAre("E&xit"));
    EXPECT_THAT(captions(Child<QMenu>("mnuOptions").actions()),
        ElementsAre("Pages for &Internet Explorer 4", "Pages for &today's browsers", "-",
            "&Shared style sheet and script", "&Where Effects Go..."));
    EXPECT_THAT(captions(Child<QMenu>("mnuAboutMenu").actions()),
        ElementsAre("&Other Tamberlow Software", "-", "&About"));
    EXPECT_THAT(captions(Child<QMenu>("PopupMenu1").actions()),
        ElementsAre("Example 1 - Links, Animation (Spiral)", "Example 2 - Links, Image Transition (Circle out)",
            "Example 3 - Links, Animation (Drop Down by Word)", "Example 4 - Links, Image Transition (Strips right up)",
            "-", "Preview (needs Pages for today's browsers, in Options)"));
    // The button drops the very menu object whose captions were just checked, not a copy.
    EXPECT_EQ(Child<TArrowButton>("btnExamples").DropDown(), &Child<QMenu>("PopupMenu1"));
}

TEST_F(Wizard, HandsTheEngineTheScriptTextsItHoldsHidden)
{
    const TScriptTexts held = window_->ScriptTexts();
    const TScriptTexts builtIn = BuiltInScriptTexts();
    // Compares the texts kept in the two hidden fields with the built-in ones. Other tests depend
    // on this equality when they compare the wizard's pages with a direct run that uses the
    // built-in texts.
    EXPECT_EQ(held.AnimationScript, builtIn.AnimationScript);
    EXPECT_EQ(held.BrowserCheck, builtIn.BrowserCheck);
    EXPECT_TRUE(Child("memAniScript").isHidden());
    EXPECT_TRUE(Child("memNavTest").isHidden());
}

/// Picks item @p index of a dropped menu with the arrow keys and Enter.
TModalAnswers::TAnswer PickItem(int index)
{
    // The index counts separators, but the Down key skips them. In Options, item 3 takes three
    // presses from a menu with nothing selected: items 0, 1, then 3. So the loop goes by the
    // active item and not by a number of presses. It gives up after one press per entry, which
    // keeps an item that cannot be reached from looping forever.
    return [index](QWidget& popup) {
        auto& menu = static_cast<QMenu&>(popup);
        QAction* wanted = menu.actions().at(index);
        for (int step = 0; step < menu.actions().size() && menu.activeAction() != wanted; ++step)
            QTest::keyClick(&menu, Qt::Key_Down);
        ASSERT_EQ(menu.activeAction(), wanted);
        QTest::keyClick(&menu, Qt::Key_Return);
    };
}

/// Opens the menu bar's @p menu with the mouse, picks its @p item and
/// answers the window that the item brings up, @p window, with @p then.
void PickFromMenu(QMenuBar& bar, TModalAnswers& answers, int menu, int item, const char* window = nullptr,
    TModalAnswers::TAnswer then = {})
{
    // Queued in the order in which the windows appear: first the menu, then whatever its item
    // opens. Both must be in place before the click.
    answers.Then("QMenu", PickItem(item));
    if (then)
        answers.Then(window, std::move(then));
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(bar.actions().at(menu)).center());
    // The menu bar's menus do not hold the caller up; wait until they are answered.
    EXPECT_TRUE(QTest::qWaitFor([&answers] { return answers.Waiting() == 0; }));
}

// Positions in the menu bar, counted from zero: File is 0, Options 1 and Help 2.
constexpr int kOptionsMenu = 1;
constexpr int kHelpMenu = 2;

/// The wizard started on a settings file that it cannot read as written.
class WizardOnDamagedSettings : public Wizard, public ::testing::WithParamInterface<testing::TDamagedHive> {
protected:
    void SetUp() override
    {
        // The damage comes before the base SetUp, because the wizard reads its settings as it
        // starts, and so does the answer to the warning. An empty Trouble marks damage that is to
        // be passed over without a message.
        GetParam().Damage(hive_);
        if (*GetParam().Trouble != '\0')
            answers_.Then("QMessageBox", PressOk);
        Wizard::SetUp();
    }

    const testing::TPermissionsHold permissions_;
};

TEST_P(WizardOnDamagedSettings, StartsOnItsDefaultsWithOneWarningAtMostAndKeepsEveryChoice)
{
    // The warning may come up only after the window is shown, so the checks wait until its answer
    // has been used.
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers_.Waiting() == 0; }));
    if (*GetParam().Trouble == '\0') {
        EXPECT_THAT(answers_.Seen(), IsEmpty());
    } else {
        ASSERT_EQ(answers_.Seen().size(), 1U);
        EXPECT_EQ(answers_.Seen()[0].Icon, QMessageBox::Warning);
        EXPECT_THAT(answers_.Seen()[0].Text.toStdString(), HasSubstr(hive_.Path()));
        EXPECT_THAT(answers_.Seen()[0].Text.toStdString(), HasSubstr(GetParam().Trouble));
    }
    EXPECT_EQ(settings_.Target, TOutputTarget::otIe4);
    folders_.Cancel();
    Click("btnOpenFile");
    ASSERT_EQ(folders_.Requests().size(), 1U);
    // With no readable settings there is no remembered source, and the dialog gets an empty start
    // folder.
    EXPECT_EQ(folders_.Requests()[0].Start, QString());

    // A choice that cannot be stored is not told of again.
    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kOptionsMenu, 1);
    EXPECT_EQ(settings_.Target, TOutputTarget::otCurrent);
    // No answer was queued for a second warning, so one would be counted here.
    EXPECT_EQ(answers_.Unexpected(), 0);
}

TEST_F(Wizard, GoesOnWithAChoiceWhoseSettingsFileAnotherProgramHoldsAndSaysSoOnce)
{
    // Writing something first makes the lock file exist; the open below does not create it.
    ASSERT_TRUE(THiveFile(hive_.Path()).Update([](THive& hive) { return hive.CreateKey("HKEY_CURRENT_USER\\Held"); }));
    const int held = ::open((hive_.Path() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    // A flock belongs to the open file description, so this lock also shuts out the wizard's own
    // attempt within the same process, just as another program's lock would.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kOptionsMenu, 1, "QMessageBox", PressOk);
    ASSERT_EQ(answers_.Seen().size(), 2U) << "the menu and one warning";
    EXPECT_EQ(answers_.Seen()[1].Icon, QMessageBox::Warning);
    EXPECT_THAT(answers_.Seen()[1].Text.toStdString(),
        HasSubstr("Cannot store settings in " + hive_.Path() + ": another program holds its lock"));
    EXPECT_EQ(settings_.Target, TOutputTarget::otCurrent);
    // The store fails again, but only the menu has a queued answer: a second warning would count
    // as unexpected. The setting in memory follows the choice all the same.
    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kOptionsMenu, 0);
    EXPECT_EQ(settings_.Target, TOutputTarget::otIe4);
    EXPECT_EQ(answers_.Unexpected(), 0);
    ::close(held);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, WizardOnDamagedSettings, ::testing::ValuesIn(testing::DamagedHives()), testing::CaseName);

// ---- Step-number frames ----

/// The frames F0 to F5 of @p step that are not hidden.
std::vector<int> ShownFrames(const QWidget& window, int step)
{
    // Step 1 has no frame called imgNo11, so its second frame is imgNo12 and its names run to 16;
    // the other two steps count straight from 0 to 5. The table hides that difference and callers
    // deal only in frame numbers.
    static const char* const names[3][6] = {{"imgNo10", "imgNo12", "imgNo13", "imgNo14", "imgNo15", "imgNo16"},
        {"imgNo20", "imgNo21", "imgNo22", "imgNo23", "imgNo24", "imgNo25"},
        {"imgNo30", "imgNo31", "imgNo32", "imgNo33", "imgNo34", "imgNo35"}};
    std::vector<int> shown;
    for (int frame = 0; frame < 6; ++frame) {
        // Asks for the frame's own hidden flag instead of its visibility: in a window that was
        // never shown nothing is visible, yet the flags still tell which frame is chosen.
        if (!window.findChild<QLabel*>(QLatin1String(names[step - 1][frame]))->isHidden())
            shown.push_back(frame);
    }
    return shown;
}

// Fires the timer's signal by name at once, so a test steps the number without waiting 200 ms.
// Invoking by name is needed because QTimer's timeout signal cannot be emitted from outside.
void Tick(const QWidget& window, int step)
{
    auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer%1").arg(step));
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
}

TEST(WizardFrames, TurnOnceRoundAFullCycleOfSixTicks)
{
    TEffectSettings settings;
    TFolderAnswers folders;
    // Left at a value in the middle of a cycle to show that making a wizard resets the shared
    // counter to 0.
    FrameCounter = 3;
    // The window is not shown and no event loop runs in this test, so the only ticks are those
    // made below.
    const TfrmStartWiz window(settings, folders.Dialog());
    EXPECT_EQ(FrameCounter, 0);
    EXPECT_THAT(ShownFrames(window, 1), IsEmpty());
    EXPECT_THAT(ShownFrames(window, 2), ElementsAre(0));
    EXPECT_THAT(ShownFrames(window, 3), ElementsAre(0));

    const std::vector<std::vector<int>> expected{{0}, {1}, {2}, {3}, {4}, {5}, {0}, {1}};
    for (std::size_t tick = 0; tick < expected.size(); ++tick) {
        Tick(window, 1);
        EXPECT_EQ(ShownFrames(window, 1), expected[tick]) << "tick " << tick + 1;
        // The counter stands one past the frame just shown and runs from 1 to 6: after the sixth
        // tick it is 6 with frame 5 on show, and the seventh shows frame 0 and leaves 1.
        EXPECT_EQ(FrameCounter, static_cast<int>(tick % 6) + 1);
    }
    // Step 2's number has not moved, since only the first timer was fired.
    EXPECT_THAT(ShownFrames(window, 2), ElementsAre(0));
}

TEST_F(Wizard, HandsTheTurningNumberToStepTwoWithoutResettingTheCounter)
{
    OpenSource(Source());
    ASSERT_EQ(RunningStep(), 2);
    EXPECT_THAT(ShownFrames(*window_, 1), ElementsAre(0));

    // Starting in mid-cycle shows how a frame is replaced. Each tick hides only the frame before
    // its own, so frame 0, on show from the start, stays beside frames 4 and 5. The third tick
    // swaps 5 for 0, and the fourth at last hides 0 and shows 1.
    FrameCounter = 4;
    const std::vector<std::vector<int>> expected{{0, 4}, {0, 5}, {0}, {1}, {2}};
    for (std::size_t tick = 0; tick < expected.size(); ++tick) {
        Tick(*window_, 2);
        EXPECT_EQ(ShownFrames(*window_, 2), expected[tick]) << "tick " << tick + 1;
    }
}

// ---- Step 1 ----

TEST_F(Wizard, StepOneRemembersTheSourceAndOpensStepTwo)
{
    OpenSource(Source());

    EXPECT_EQ(settings_.SourceDir, Source());
    // The source is stored as soon as it is confirmed; the destination stays unset until step 3.
    EXPECT_EQ(Remembered("Open"), Source());
    EXPECT_EQ(Remembered("Save"), "");
    EXPECT_EQ(HelpTip(), QLatin1String(kTipSettings));
    // The longer tip wraps inside the tip's fixed place.
    EXPECT_TRUE(Child<QLabel>("lblHelpTip").wordWrap());
    EXPECT_EQ(Child("lblHelpTip").geometry(), QRect(8, 8, 337, 33));
    EXPECT_THAT(EnabledButtons(), ElementsAre("btnOpenFile", "btnSettings", "btnExamples", "btnClose"));
    EXPECT_EQ(RunningStep(), 2);
    EXPECT_THAT(ShownFrames(*window_, 1), ElementsAre(0));
    ASSERT_EQ(folders_.Requests().size(), 1U);
    EXPECT_EQ(folders_.Requests()[0].Start, QString());
    EXPECT_EQ(folders_.Requests()[0].HelpContext, 1);
    // Step 1 asks for a folder that exists, so everything to do with creating one is off. Step 3
    // asks with all three options on.
    EXPECT_FALSE(folders_.Requests()[0].Options.AllowCreate);
    EXPECT_FALSE(folders_.Requests()[0].Options.Prompt);
    EXPECT_FALSE(folders_.Requests()[0].Options.PerformCreate);
    EXPECT_THAT(answers_.Seen(), IsEmpty());
}

/// A destination whose path is wider than any label of the window.
constexpr const char* kLongDest = "a folder with a rather long name/that goes on/and on and on/to the very end";

TEST_F(Wizard, ShowsTheChosenFoldersBesideTheirButtonsAndTellsThemWithTheButtons)
{
    EXPECT_EQ(Child<QLabel>("lblSourceDir").text(), QString());
    EXPECT_EQ(Child<QLabel>("lblDestDir").text(), QString());
    // The visible text is shortened to the label's width, while the tool tip and both accessible
    // texts carry the whole path. The button has it too, so someone who moves by keyboard from
    // button to button still hears the chosen folder.
    const auto expectShown = [this](const char* label, const char* button, const std::string& folder) {
        const QString path = QString::fromStdString(folder);
        const auto& shown = Child<QLabel>(label);
        EXPECT_EQ(shown.text(), FittedPath(path, shown)) << label;
        EXPECT_LE(shown.fontMetrics().horizontalAdvance(shown.text()), shown.width()) << label;
        EXPECT_EQ(shown.toolTip(), path) << label;
        EXPECT_EQ(shown.accessibleName(), path) << label;
        EXPECT_EQ(Child(button).accessibleDescription(), path) << button;
    };
    ReadyToSave();
    expectShown("lblSourceDir", "btnOpenFile", Source());
    folders_.Choose(Dest(kLongDest));
    Click("btnSaveLocation");
    expectShown("lblDestDir", "btnSaveLocation", Dest(kLongDest));
    // The ellipsis proves that this path really was too wide; otherwise the comparison with the
    // fitted text would also hold for a path shown whole.
    EXPECT_TRUE(Child<QLabel>("lblDestDir").text().contains(QChar(0x2026)));
}

TEST_F(Wizard, TheHelpTipGrowsWithItsTextAndTheWindowWithItAndBothShrinkBack)
{
    ReadyToSave();
    // Both sizes are taken while the short tip of step 3 is up, as the measure for growing and for
    // shrinking back.
    const QSize designSize = window_->size();
    const QRect closeButton = Child("btnClose").geometry();
    auto& tip = Child<QLabel>("lblHelpTip");
    folders_.Choose(Dest(kLongDest));
    Click("btnSaveLocation");

    // 33 is the tip's designed height. Whatever the tip gains is passed on unchanged: with 26 more
    // pixels the panel goes from 49 to 75, the Close button moves 26 down and the window gets 26
    // higher.
    const int growth = tip.height() - 33;
    EXPECT_GT(growth, 0);
    EXPECT_GE(tip.height(), tip.heightForWidth(tip.width())) << "every line of the tip shows";
    EXPECT_EQ(Child("Panel1").height(), 49 + growth);
    EXPECT_EQ(Child("btnClose").geometry(), closeButton.translated(0, growth));
    // The children move at once, but the resize of a top-level window may come through later,
    // hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->size() == designSize + QSize(0, growth); }))
        << window_->height() << " for " << designSize.height() << " + " << growth;

    // Back at step 1 the tip is short again, and every size must return exactly, with nothing left
    // over from the growth.
    OpenSource(Source());
    EXPECT_EQ(tip.height(), 33);
    EXPECT_EQ(Child("btnClose").geometry(), closeButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->size() == designSize; }));
}

TEST_F(Wizard, StepOneStartsAtTheSourceConfirmedBefore)
{
    OpenSource(Source());
    OpenSource(Dest());
    ASSERT_EQ(folders_.Requests().size(), 2U);
    // The second request starts at the folder confirmed by the first, and the second choice then
    // replaces it in the registry.
    EXPECT_EQ(folders_.Requests()[1].Start.toStdString(), Source());
    EXPECT_EQ(Remembered("Open"), Dest());
}

TEST_F(Wizard, CancellingStepOneOnlyReturnsTheNumberToStepOne)
{
    ReadyToSave();
    folders_.Cancel();
    Click("btnOpenFile");

    EXPECT_EQ(settings_.SourceDir, Source());
    EXPECT_EQ(Remembered("Open"), Source());
    EXPECT_EQ(HelpTip(), QLatin1String(kTipSaveLocation));
    EXPECT_THAT(EnabledButtons(),
        ElementsAre("btnOpenFile", "btnSettings", "btnExamples", "btnSaveLocation", "btnClose"));
    // Only the turning number moves back. Step 3's number comes to rest on frame 0, while its
    // button stays enabled, because the source and the settings confirmed before are still in
    // force.
    EXPECT_EQ(RunningStep(), 1);
    EXPECT_THAT(ShownFrames(*window_, 3), ElementsAre(0));
}

TEST_F(Wizard, CancellingTheFirstDialogChangesNothing)
{
    folders_.Cancel();
    Click("btnOpenFile");
    EXPECT_EQ(settings_.SourceDir, "");
    EXPECT_EQ(Remembered("Open"), "");
    EXPECT_EQ(HelpTip(), QLatin1String(kTipStart));
    EXPECT_THAT(EnabledButtons(), ElementsAre("btnOpenFile", "btnClose"));
    EXPECT_EQ(RunningStep(), 1);
}

TEST_F(Wizard, WarnsOnceAboutTheRootUntilTheUserSilencesIt)
{
    // Closing the box by OK leaves its check box alone, so the next choice of the root warns
    // again. The root is accepted as a source in either case.
    answers_.Then("TMsgBoxOnce", PressOk);
    OpenSource("/");
    ASSERT_EQ(answers_.Seen().size(), 1U);
    EXPECT_EQ(answers_.Seen()[0].Text, QLatin1String(kRootWarning));
    EXPECT_EQ(settings_.SourceDir, "/");
    EXPECT_EQ(Remembered("Open"), "/");
    EXPECT_EQ(RunningStep(), 2);

    // Shown again, and this time silenced.
    answers_.Then("TMsgBoxOnce", [](QWidget& box) {
        QTest::mouseClick(box.findChild<QCheckBox*>(QStringLiteral("cbNeedToShow")), Qt::LeftButton);
        QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    });
    OpenSource("/");
    EXPECT_EQ(answers_.Seen().size(), 2U);
    // The silence is kept under this name; the next choice of the root finds it.
    EXPECT_TRUE(IsSilenced("Lumivex\\Open"));

    // No answer is queued this time. The count staying at 2 shows that the box was left out, while
    // the step still goes on to step 2.
    OpenSource("/");
    EXPECT_EQ(answers_.Seen().size(), 2U);
    EXPECT_EQ(RunningStep(), 2);
    EXPECT_EQ(HelpTip(), QLatin1String(kTipSettings));
}

TEST_F(Wizard, DoesNotWarnAboutAFolderBelowTheRoot)
{
    OpenSource(Source());
    EXPECT_THAT(answers_.Seen(), IsEmpty());
}

// ---- Step 2 ----

TEST_F(Wizard, StepTwoOpensStepThreeHoweverTheSettingsDialogCloses)
{
    OpenSource(Source());
    // Escape counts as finishing step 2: the wizard moves on and keeps the settings it had, here
    // the defaults.
    answers_.Then("TfrmDHTML", PressEscape);
    Click("btnSettings");

    ASSERT_EQ(answers_.Seen().size(), 1U);
    EXPECT_EQ(answers_.Seen()[0].Title, QStringLiteral("Dynamic HTML Options"));
    EXPECT_EQ(HelpTip(), QLatin1String(kTipSaveLocation));
    EXPECT_THAT(EnabledButtons(),
        ElementsAre("btnOpenFile", "btnSettings", "btnExamples", "btnSaveLocation", "btnClose"));
    EXPECT_EQ(RunningStep(), 3);
    EXPECT_THAT(ShownFrames(*window_, 2), ElementsAre(0));
    // The settings hold the defaults from the start.
    EXPECT_TRUE(settings_.LinksOn);
    EXPECT_EQ(settings_.LinkColor, "Navy");
}

/// Picks item @p item of the dialog's list @p name from the keyboard.
void PickFromList(QWidget& dialog, const char* name, int item)
{
    auto* list = dialog.findChild<QComboBox*>(QLatin1String(name));
    ASSERT_NE(list, nullptr) << name;
    list->setFocus();
    // Home first makes the starting point the same whatever was selected, so item is the distance
    // from the top: item 10 means Home and then ten times Down.
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < item; ++step)
        QTest::keyClick(list, Qt::Key_Down);
}

/// Changes every control of the settings dialog from the keyboard: the
/// other state of each check box, another end of each list (the next item
/// of one that can be typed into), a step up of each duration.
void ChangeEveryControl(QWidget& dialog)
{
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
        list->setFocus();
        // Goes to the far end of the list, or to the first item if it is already there, so a list
        // with at least two items always changes. In a list that can be typed into, Home and End
        // move the text cursor instead, so Down is used.
        const bool atEnd = list->currentIndex() == list->count() - 1;
        QTest::keyClick(list, list->isEditable() ? Qt::Key_Down : (atEnd ? Qt::Key_Home : Qt::Key_End));
    }
    for (TUpDown* spinner : dialog.findChildren<TUpDown*>()) {
        // The key goes to the edit field that belongs to the spinner, as it would for a user
        // typing there.
        spinner->buddy()->setFocus();
        QTest::keyClick(spinner->buddy(), Qt::Key_Up);
    }
}

/// The three ways to leave the settings dialog without OK.
struct SettingsCancelCase {
    const char* name;
    void (*Close)(QWidget& dialog);
};

class SettingsCancelled : public Wizard, public ::testing::WithParamInterface<SettingsCancelCase> {
protected:
    /// Step 2 with every control changed and the dialog then left this way.
    void ChangeEverythingAndCancel()
    {
        answers_.Then("TfrmDHTML", [this](QWidget& dialog) {
            ChangeEveryControl(dialog);
            // A copy is taken while the dialog is still open. It shows that the controls write
            // straight into the wizard's settings, so leaving without OK has something to undo.
            changed_ = settings_;
            GetParam().Close(dialog);
        });
        Click("btnSettings");
        // Proves that the keys really reached the controls. Without it the later checks for
        // restored settings would also pass if nothing had changed.
        ASSERT_EQ(changed_.LinkColor, "White");
        ASSERT_EQ(changed_.LinkSize, "8");
        ASSERT_FALSE(changed_.AnimationOn);
        ASSERT_EQ(changed_.OtherTrans, "23");
    }

    /// The settings just before the dialog was left.
    TEffectSettings changed_;

    /// Every page of the run into @p dest, by its path below it.
    std::vector<std::pair<std::string, std::string>> PagesOf(const char* dest) const
    {
        // Every page is paired with its path, so a mismatch between two runs shows which page
        // differs.
        std::vector<std::pair<std::string, std::string>> pages;
        for (const char* page : {"index.htm", "more.htm", "sub/deep.html"})
            pages.emplace_back(page, sites_.Read(std::string(dest) + "/" + page));
        return pages;
    }
};

TEST_P(SettingsCancelled, BeforeAnyOkConvertsWithTheDefaultsAndWritesNoEmptyValue)
{
    OpenSource(Source());
    ChangeEverythingAndCancel();
    folders_.Choose(Dest("cancelled"));
    Click("btnSaveLocation");

    // The reference is a direct run with the default settings over the same source. Equal pages
    // mean that nothing of the cancelled changes got into the conversion.
    TEffectSettings defaults;
    ApplyEffectDefaults(defaults);
    ASSERT_EQ(RunConversion(defaults, Source(), Dest("defaults"), BuiltInScriptTexts()).Stop, TRunStop::None);
    EXPECT_EQ(PagesOf("cancelled"), PagesOf("defaults"));
    for (const auto& [name, page] : PagesOf("cancelled")) {
        EXPECT_THAT(page, HasSubstr("color: Navy;font-weight: bolder;font-style: normal}")) << name;
        // An empty setting would leave a style property with nothing after its colon, ended by a
        // semicolon or by the closing brace; both forms are ruled out.
        EXPECT_THAT(page, Not(HasSubstr(": ;"))) << name;
        EXPECT_THAT(page, Not(HasSubstr(": }"))) << name;
    }
}

TEST_P(SettingsCancelled, AfterAnOkLeavesTheSettingsAndThePagesOfThatOk)
{
    OpenSource(Source());
    answers_.Then("TfrmDHTML", [](QWidget& dialog) {
        // Item 10 of the colours is Red and item 1 of the weights is bold, as the checks at the
        // end confirm.
        PickFromList(dialog, "cboColor", 10);
        PickFromList(dialog, "cbFontWeight", 1);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    Click("btnSettings");
    folders_.Choose(Dest("first"));
    Click("btnSaveLocation");
    // The state to return to is the one left by the last OK, not the defaults. The copy is taken
    // before the cancelled round changes every control.
    const TEffectSettings afterOk = settings_;

    ChangeEverythingAndCancel();
    folders_.Choose(Dest("second"));
    Click("btnSaveLocation");

    EXPECT_EQ(settings_.LinkColor, "Red");
    EXPECT_EQ(settings_.FontWeight, "bold");
    // These were not picked in the confirmed dialog but were changed in the cancelled one, so they
    // show that the whole set is restored and not just the two chosen values.
    EXPECT_EQ(settings_.Animation, afterOk.Animation);
    EXPECT_EQ(settings_.AniImages, afterOk.AniImages);
    EXPECT_EQ(settings_.EnterTransOn, afterOk.EnterTransOn);
    EXPECT_EQ(settings_.EnterDur, afterOk.EnterDur);
    EXPECT_EQ(PagesOf("second"), PagesOf("first"));
    EXPECT_THAT(PagesOf("second")[0].second, HasSubstr("color: Red;font-weight: bold;font-style: normal}"));
    EXPECT_EQ(answers_.Unexpected(), 0);
}

// Escape is sent to the widget that has the focus, as a real key press would be. The last control
// changed still holds it, so a field that kept the key for itself would fail this case.
INSTANTIATE_TEST_SUITE_P(Ways, SettingsCancelled,
    ::testing::Values(SettingsCancelCase{"CancelButton",
                          [](QWidget& dialog) {
                              QTest::mouseClick(
                                  dialog.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
                          }},
        SettingsCancelCase{"EscapeKey", [](QWidget&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        SettingsCancelCase{"CloseButton", [](QWidget& dialog) { dialog.close(); }}),
    [](const auto& instance) { return std::string(instance.param.name); });

// ---- Step 3 ----

TEST_F(Wizard, StepThreeCopiesAndConvertsTheSourceIntoANewFolder)
{
    // A page that is already in the destination. It must stay as it is and is not counted: the tip
    // still says 3 pages and 4 files.
    sites_.Write("new/dest/earlier.htm", kPage);
    ReadyToSave();
    folders_.Choose(Dest("new/dest"));
    Click("btnSaveLocation");

    EXPECT_EQ(Remembered("Save"), Dest("new/dest"));
    ExpectCompleteTip(3, 4, Dest("new/dest"));
    EXPECT_EQ(RunningStep(), 1);
    EXPECT_THAT(ShownFrames(*window_, 3), ElementsAre(0));
    ASSERT_EQ(folders_.Requests().size(), 2U);
    const auto& request = folders_.Requests()[1];
    // No destination is remembered yet, so the dialog has no folder to start from.
    EXPECT_EQ(request.Start, QString());
    EXPECT_EQ(request.HelpContext, 0);
    EXPECT_TRUE(request.Options.AllowCreate && request.Options.Prompt && request.Options.PerformCreate);

    for (const char* page : {"new/dest/index.htm", "new/dest/more.htm", "new/dest/sub/deep.html"}) {
        const std::string converted = sites_.Read(page);
        EXPECT_THAT(converted, HasSubstr("onMouseOver")) << page;
        // The source has a line break between these two tags; in the converted page a space takes
        // its place.
        EXPECT_THAT(converted, HasSubstr("<h1>Welcome</h1> <p>See")) << page;
    }
    EXPECT_EQ(sites_.Read("new/dest/picture.gif"), "GIF89a");
    EXPECT_EQ(sites_.Read("new/dest/earlier.htm"), kPage);
    EXPECT_EQ(sites_.Read("source/index.htm"), kPage);
    // The settings dialog from step 2 is the only window that came up, so a run without errors
    // ends with no message box.
    EXPECT_EQ(answers_.Seen().size(), 1U);
    EXPECT_THAT(desktop_.beeps, IsEmpty());
}

TEST_F(Wizard, SaveLocationCanRunAgainWithTheSameSettings)
{
    ReadyToSave();
    folders_.Choose(Dest("first"));
    Click("btnSaveLocation");
    folders_.Choose(Dest("second"));
    Click("btnSaveLocation");

    ASSERT_EQ(folders_.Requests().size(), 3U);
    // The third request is the second for a destination, and it starts at the folder of the first
    // run.
    EXPECT_EQ(folders_.Requests()[2].Start.toStdString(), Dest("first"));
    EXPECT_EQ(Remembered("Save"), Dest("second"));
    // Neither a page nor a setting is altered by a run, so the second one must give the same
    // bytes.
    EXPECT_EQ(sites_.Read("second/index.htm"), sites_.Read("first/index.htm"));
    EXPECT_EQ(sites_.Read("second/sub/deep.html"), sites_.Read("first/sub/deep.html"));
    ExpectCompleteTip(3, 4, Dest("second"));
}

TEST_F(Wizard, CancellingStepThreeKeepsTheRememberedDestination)
{
    ReadyToSave();
    folders_.Choose(Dest("first"));
    Click("btnSaveLocation");
    folders_.Cancel();
    answers_.Then("TfrmDHTML", PressEscape);
    // After the first run the wizard stood at step 1 with its completion tip. Going through step 2
    // again brings step 3 back, so the tip checked below is the one that the cancelled dialog left
    // alone.
    Click("btnSettings");
    Click("btnSaveLocation");

    EXPECT_EQ(settings_.DestDir, Dest("first"));
    EXPECT_EQ(Remembered("Save"), Dest("first"));
    EXPECT_EQ(HelpTip(), QLatin1String(kTipSaveLocation));
    EXPECT_EQ(RunningStep(), 3);
}

TEST_F(Wizard, CancellingTheFirstSaveDialogWritesNothing)
{
    ReadyToSave();
    folders_.Cancel();
    Click("btnSaveLocation");
    EXPECT_EQ(settings_.DestDir, "");
    EXPECT_EQ(Remembered("Save"), "");
    // Cancelling comes before anything is created, the destination folder included.
    EXPECT_FALSE(fs::exists(Dest()));
    EXPECT_EQ(RunningStep(), 3);
}

struct SameFolderCase {
    const char* Name;
    // A function and not a fixed text, since the paths lie below a temporary folder that is known
    // only when the test runs. It may also prepare something there, such as a link.
    std::string (*Destination)(const TempFolder& sites);
    const char* Warning;
    static constexpr auto kShownAs = &SameFolderCase::Name;
};

class SameFolderRefusal : public Wizard, public ::testing::WithParamInterface<SameFolderCase> {};

TEST_P(SameFolderRefusal, BeepsWarnsAndLeavesStepThreeOpen)
{
    ReadyToSave();
    folders_.Choose(GetParam().Destination(sites_));
    answers_.Then("QMessageBox", PressOk);
    Click("btnSaveLocation");

    EXPECT_THAT(desktop_.beeps, ElementsAre(kBeepExclamation));
    ASSERT_EQ(answers_.Seen().size(), 2U);
    EXPECT_EQ(answers_.Seen()[1].Text, QLatin1String(GetParam().Warning));
    EXPECT_EQ(answers_.Seen()[1].Icon, QMessageBox::Warning);
    // A refused folder is not remembered, so the next save dialog does not start there.
    EXPECT_EQ(Remembered("Save"), "");
    EXPECT_EQ(HelpTip(), QLatin1String(kTipSaveLocation));
    EXPECT_EQ(RunningStep(), 3);
    EXPECT_EQ(sites_.Read("source/index.htm"), kPage);
    // Matters for the case that picks the folder above the source: a run that went ahead would
    // have put index.htm directly there.
    EXPECT_FALSE(fs::exists(sites_ / "index.htm"));
}

INSTANTIATE_TEST_SUITE_P(Folders, SameFolderRefusal,
    ::testing::Values(
        SameFolderCase{"SameText", [](const TempFolder& sites) { return sites / "source"; }, kSameFolderText},
        SameFolderCase{"TrailingSlash", [](const TempFolder& sites) { return sites / "source/"; }, kSameFolderText},
        SameFolderCase{"DotSegments",
            [](const TempFolder& sites) { return sites / "source/sub/.."; }, kSameFolderText},
        SameFolderCase{"ThroughALink",
            [](const TempFolder& sites) {
                // The link has a path of its own, so comparing texts would let it through. The
                // refusal has to see which folder the path leads to.
                fs::create_directory_symlink(sites / "source", sites / "link");
                return sites / "link";
            },
            kSameFolderText},
        SameFolderCase{"FolderAboveTheSource", [](const TempFolder& sites) { return sites.Path().string(); },
            "Destination directory holds the Source Directory.\nPlease select a separate directory."}),
    testing::CaseName);

TEST_F(Wizard, AcceptsADestinationInsideTheSource)
{
    ReadyToSave();
    folders_.Choose(Source() + "/out");
    Click("btnSaveLocation");
    ExpectCompleteTip(3, 4, Source() + "/out");
    EXPECT_THAT(sites_.Read("source/out/index.htm"), HasSubstr("onMouseOver"));
    EXPECT_EQ(sites_.Read("source/index.htm"), kPage);
    // The destination lies inside the folder being read. The run must not take its own output as
    // further source, which would nest out inside out.
    EXPECT_FALSE(fs::exists(sites_ / "source/out/out"));
}

TEST_F(Wizard, GoesOnPastAFileItCannotCopyAndTellsItOnceAfterTheRun)
{
    sites_.Write("source/notes.txt", "notes");
    // A folder already sits where the file should go, so the copy fails whatever the permissions
    // are. A failed copy does not stop the run: all three pages still convert.
    fs::create_directories(Dest() + "/notes.txt");
    EXPECT_THAT(SaveThroughAnErrorBox(), HasSubstr("Cannot write " + Dest() + "/notes.txt: Is a directory"));
    EXPECT_THAT(sites_.Read("dest/sub/deep.html"), HasSubstr("onMouseOver"));
    EXPECT_EQ(HelpTip(),
        QStringLiteral("Conversion finished with errors: 1 file could not be copied. 3 of 3 pages converted."));
    EXPECT_EQ(RunningStep(), 3);
}

/// A file as the error box names it: "Cannot read " or "Cannot write ", and
/// its path below the sites' folder.
struct NamedFile {
    const char* Failed;
    const char* Path;
};

struct RunFailureCase {
    const char* name;
    void (*Prepare)(const TempFolder& sites);
    std::vector<NamedFile> Named;
    const char* Tip;
};

class RunFailures : public Wizard, public ::testing::WithParamInterface<RunFailureCase> {};

TEST_P(RunFailures, LeaveStepThreeOpenAndAreListedInOneBoxAfterTheRun)
{
    GetParam().Prepare(sites_);
    const testing::TPermissionsHold permissions;
    ReadyToSave();
    folders_.Choose(Dest());
    // Starts as true, so the check below also fails if the box never came up to set it.
    bool progressShown = true;
    answers_.Then("QMessageBox", [this, &progressShown](QWidget& box) {
        // Read at the moment the box opens: by then the progress window must be gone, so that the
        // message does not compete with it.
        progressShown = Progress() != nullptr && Progress()->isVisible();
        PressOk(box);
    });
    Click("btnSaveLocation");

    ASSERT_EQ(answers_.Seen().size(), 2U);
    EXPECT_FALSE(progressShown);
    const std::string box = answers_.Seen()[1].Text.toStdString();
    EXPECT_EQ(answers_.Seen()[1].Icon, QMessageBox::Critical);
    // Each case names only some of its failures; the total is covered by the tip. The colon after
    // the path makes sure that the file itself is named and not one further below.
    for (const auto& [failed, path] : GetParam().Named)
        EXPECT_THAT(box, HasSubstr(failed + (sites_ / path) + ": ")) << box;
    EXPECT_EQ(HelpTip(), QLatin1String(GetParam().Tip));
    EXPECT_EQ(RunningStep(), 3);
    EXPECT_EQ(answers_.Unexpected(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, RunFailures,
    ::testing::Values(
        RunFailureCase{"UnwritableDestination",
            [](const TempFolder& sites) {
                fs::create_directories(sites / "dest");
                // The folder can be listed and entered, but nothing can be created in it.
                fs::permissions(sites / "dest", fs::perms::owner_read | fs::perms::owner_exec);
            },
            {{"Cannot write ", "dest/picture.gif"}, {"Cannot write ", "dest/sub"}, {"Cannot write ", "dest/index.htm"}},
            "Conversion finished with errors: 5 files could not be copied. 0 of 2 pages converted."},
        RunFailureCase{"UnreadableSourceFiles",
            [](const TempFolder& sites) {
                // A page that cannot be read still counts as found, so the tip says 2 of 3. In the
                // unreadable folder case the page inside is not found at all, and the tip says 2
                // of 2.
                fs::permissions(sites / "source/more.htm", fs::perms::none);
                fs::permissions(sites / "source/picture.gif", fs::perms::none);
            },
            {{"Cannot read ", "source/more.htm"}, {"Cannot read ", "source/picture.gif"}},
            "Conversion finished with errors: 2 files could not be copied. 2 of 3 pages converted."},
        RunFailureCase{"UnreadableSourceFolder",
            [](const TempFolder& sites) { fs::permissions(sites / "source/sub", fs::perms::none); },
            {{"Cannot read folder ", "source/sub"}},
            "Conversion finished with errors: 1 folder could not be read. 2 of 2 pages converted."},
        RunFailureCase{"UnwritablePages",
            [](const TempFolder& sites) {
                // The subfolder is there before the run but takes no new file, so deep.html fails
                // while the pages beside it convert.
                fs::create_directories(sites / "dest/sub");
                fs::permissions(sites / "dest/sub", fs::perms::owner_read | fs::perms::owner_exec);
            },
            {{"Cannot write ", "dest/sub/deep.html"}},
            "Conversion finished with errors: 1 file could not be copied. 2 of 2 pages converted."}),
    testing::CaseName);

TEST_F(Wizard, ListsTheFirstFailuresAndKeepsEveryOneInTheDetails)
{
    // Eight files, each blocked by a folder of the same name. The text of the box lists the first
    // five, note0 to note4, and sums up the rest as 8 - 5 = 3 more.
    for (int file = 0; file < 8; ++file) {
        const std::string name = "note" + std::to_string(file) + ".txt";
        sites_.Write("source/" + name, "note");
        fs::create_directories(Dest() + "/" + name);
    }
    QString details;
    ReadyToSave();
    folders_.Choose(Dest());
    answers_.Then("QMessageBox", [&details](QWidget& box) {
        // Read before OK is pressed, while the box is sure to exist.
        details = static_cast<QMessageBox&>(box).detailedText();
        PressOk(box);
    });
    Click("btnSaveLocation");

    ASSERT_EQ(answers_.Seen().size(), 2U);
    const std::string text = answers_.Seen()[1].Text.toStdString();
    EXPECT_THAT(text, HasSubstr("8 files could not be copied."));
    EXPECT_THAT(text, HasSubstr("note4.txt"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("note5.txt")));
    EXPECT_THAT(text, HasSubstr("and 3 more, listed under Show Details."));
    for (int file = 0; file < 8; ++file)
        EXPECT_THAT(details.toStdString(), HasSubstr(Dest() + "/note" + std::to_string(file) + ".txt: Is a directory"));
}

TEST_F(Wizard, ShowsControlCharactersOfAFailedFilesNameAsEscapes)
{
    // A name that would clear a terminal and split the box's line.
    const std::string name = "odd\033[2J\nname.txt";
    sites_.Write("source/" + name, "note");
    fs::create_directories(Dest() + "/" + name);
    const std::string box = SaveThroughAnErrorBox();
    // The escape character turns into the four characters \033 and the line break into \n, so the
    // name stays on one line and can still be recognised.
    EXPECT_THAT(box, HasSubstr("Cannot write " + Dest() + "/odd\\033[2J\\nname.txt: Is a directory"));
    EXPECT_THAT(box, ::testing::Not(HasSubstr("\033")));
}

TEST_F(Wizard, ShowsOneBoxAfterTheRunWithThePageErrorAndTheFilesNotCopied)
{
    sites_.Write("source/a.txt", "a");
    sites_.Write("source/b.txt", "b");
    // These two only fail to copy, and the run goes on past them. The page below is a different
    // kind of failure, one that ends the run, and both kinds must share a single box.
    fs::create_directories(Dest() + "/a.txt");
    fs::create_directories(Dest() + "/b.txt");
    sites_.Write("source/locked.htm", kPage);
    // Nothing can replace a folder of the page's name.
    fs::create_directories(Dest() + "/locked.htm/inside");
    ReadyToSave();
    folders_.Choose(Dest());
    answers_.Then("QMessageBox", PressOk);
    Click("btnSaveLocation");

    ASSERT_EQ(answers_.Seen().size(), 2U);
    const std::string box = answers_.Seen()[1].Text.toStdString();
    EXPECT_THAT(box, HasSubstr("Cannot create file " + Dest() + "/locked.htm"));
    EXPECT_THAT(box, HasSubstr("2 files could not be copied."));
    EXPECT_THAT(box, HasSubstr("Cannot write " + Dest() + "/a.txt"));
    EXPECT_THAT(box, HasSubstr("Cannot write " + Dest() + "/b.txt"));
    // Four pages were found: one converted, locked.htm failed and counts as not written, and the
    // other two were not begun. So the two numbers do not add up to four.
    EXPECT_EQ(HelpTip(),
        QStringLiteral("Conversion stopped by a page error. 2 files could not be copied. "
                       "1 of 4 pages converted, 1 not written."));
}

TEST_F(Wizard, RefusesADestinationThatAnotherConversionIsWriting)
{
    // Held until the end of the test, it stands for another run that writes into the same folder.
    const TRunClaim otherRun(Dest());
    EXPECT_EQ(SaveThroughAnErrorBox(), "Destination directory is in use by another conversion, into " + Dest() + ".");
    // The refusal comes before the first write, and the tip stays that of step 3, as if the run
    // had not been tried.
    EXPECT_FALSE(fs::exists(Dest() + "/index.htm"));
    EXPECT_EQ(HelpTip(), QLatin1String(kTipSaveLocation));
}

TEST_F(Wizard, ShowsAConversionErrorOnceAndLeavesStepThreeAsItWas)
{
    sites_.Write("source/locked.htm", kPage);
    // Nothing can replace a folder of the page's name.
    fs::create_directories(Dest() + "/locked.htm/inside");
    const std::string error = SaveThroughAnErrorBox();
    EXPECT_THAT(error, HasSubstr("Cannot create file"));
    EXPECT_THAT(error, HasSubstr("locked.htm"));
    // The destination is remembered although the run failed; it was accepted before the conversion
    // began.
    EXPECT_EQ(Remembered("Save"), Dest());
    EXPECT_EQ(HelpTip(), QStringLiteral("Conversion stopped by a page error. 1 of 4 pages converted, 1 not written."));
    EXPECT_EQ(RunningStep(), 3);
    // The user can put the cause right and save again without going back through the earlier
    // steps.
    EXPECT_TRUE(Child("btnSaveLocation").isEnabled());
}

// ---- A run that takes a while ----

/// A page of some 20 KB with headings, links and pictures for the effects.
std::string LongPage()
{
    std::string page = "<html>\r\n<head><title>Long</title></head>\r\n<body>\r\n";
    for (int part = 0; part < 120; ++part) {
        // Every part carries both a link and a picture, so each gives the conversion some work and
        // a page takes noticeable time.
        page += "<h2>Part</h2>\r\n<p>Some words with <a href=\"more.htm\">a link</a> and "
                "<img src=\"picture.gif\"> a picture.</p>\r\n";
    }
    return page + "</body>\r\n</html>\r\n";
}

constexpr int kLongRunPages = 1500;
/// A cap for waits on a run of the long site, however busy the machine.
constexpr int kLongRunLimitMs = 120000;

/// Page @p index of the long site; the walk takes them in this order.
std::string LongRunPage(int index)
{
    // Twelve characters and the closing zero fit into the 16. The padding makes the order of names
    // the order of numbers: without it page10 would come before page2. Four digits are enough for
    // the 1500 pages.
    char name[16];
    std::snprintf(name, sizeof name, "page%04d.htm", index);
    return name;
}

/// Counts the paint events of a widget while it lives.
class PaintCount : public QObject {
public:
    // The widget has to outlive the counter, which takes itself off again in its destructor.
    explicit PaintCount(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintCount() override { widget_.removeEventFilter(this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;

    int Count() const { return count_; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count_;
        // Returning false passes the event on, so the widget still paints as usual.
        return false;
    }

private:
    QWidget& widget_;
    int count_ = 0;
};

/// The wizard with a site of many pages beside the small one.
class WizardOnALongSite : public Wizard {
protected:
    void SetUp() override
    {
        const std::string page = LongPage();
        // The pages are identical, so one converted copy can serve as the expected text for all of
        // them.
        for (int index = 0; index < kLongRunPages; ++index)
            sites_.Write("long/" + LongRunPage(index), page);
        Wizard::SetUp();
    }

    /// The long page as a run converts it with the wizard's settings, once
    /// the wizard's own run is over.
    std::string ConvertedLongPage()
    {
        sites_.Write("one/page.htm", LongPage());
        // Uses the settings as the wizard holds them after step 2, which makes the result
        // comparable byte for byte with what the wizard wrote.
        EXPECT_EQ(RunConversion(settings_, sites_ / "one", sites_ / "one-converted", BuiltInScriptTexts()).Stop,
            TRunStop::None);
        return sites_.Read("one-converted/page.htm");
    }
};

TEST_F(WizardOnALongSite, RunsWhileTheWindowPaintsAndStopsAfterThePageAtHand)
{
    OpenSource(sites_ / "long");
    ChooseSettings();
    folders_.Choose(Dest());
    // Stays at -1 if an assertion inside the lambda ends it early; the check after the click
    // catches that.
    int doneAtCancel = -1;
    WhileRunning([this, &doneAtCancel](TfrmProgress& progress) {
        auto* bar = progress.findChild<QProgressBar*>(QStringLiteral("pbProgress"));
        auto* action = progress.findChild<QLabel*>(QStringLiteral("lblAction"));
        auto* cancel = progress.findChild<QPushButton*>(QStringLiteral("btnCancel"));

        // Counts rise, in whichever stage the run is when the window first gets round to look.
        ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->value() > 0; }, kLongRunLimitMs));
        const PaintCount paints(*window_);
        // Asks for a repaint of the main window. The request can only be served if the event loop
        // turns during the run, so a paint event shows that the work does not block the window.
        window_->update();
        ASSERT_TRUE(QTest::qWaitFor([&paints] { return paints.Count() > 0; }, kLongRunLimitMs));
        EXPECT_TRUE(progress.isVisible());

        // Pressed the moment the window shows the conversion.
        ASSERT_TRUE(QTest::qWaitFor(
            [action] { return action->text().startsWith(QLatin1String("Converting page ")); }, kLongRunLimitMs));
        // Takes the third word of a text such as "Converting page 5 of 1500": page 5 is at hand,
        // so 4 are done.
        doneAtCancel = action->text().section(QLatin1Char(' '), 2, 2).toInt() - 1;
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    Click("btnSaveLocation");

    ASSERT_GE(doneAtCancel, 0);
    EXPECT_EQ(RunningStep(), 3);
    // The pages before the one at hand converted, no later one written at
    // all; none half written.
    const std::string converted = ConvertedLongPage();
    // Makes sure that a converted page differs from its source; if not, a page merely copied would
    // pass as converted.
    ASSERT_NE(converted, LongPage());
    int convertedPages = 0;
    for (int index = 0; index < kLongRunPages; ++index) {
        const std::string path = "dest/" + LongRunPage(index);
        if (!fs::exists(sites_ / path))
            continue;
        // Both numbers rise together as long as no page is missing. If page 6 were absent and page
        // 7 present, the index would be 7 and the count 6, and the gap would show.
        EXPECT_EQ(index, convertedPages) << path << " written after a page that was not";
        EXPECT_TRUE(sites_.Read(path) == converted) << path << " is not converted";
        ++convertedPages;
    }
    // Not an exact match, because more pages may be finished between reading the label and the
    // click taking effect. The upper bound shows that the run really was cut short.
    EXPECT_GE(convertedPages, doneAtCancel);
    EXPECT_LT(convertedPages, kLongRunPages);
    EXPECT_EQ(HelpTip(), CancelledTip(convertedPages, kLongRunPages));
}

/// The wizard with a generated site of many small pages beside the small one.
class WizardOnAGeneratedSite : public Wizard {
protected:
    static constexpr std::size_t kPages = 20000;
    /// How long the progress window may stay up after Cancel, on a busy machine.
    static constexpr int kCancelLimitMs = 3000;

    // The site is built once and shared, since making 20000 pages for each test would be slow. The
    // tests only read its src folder and write into destinations of their own.
    static void SetUpTestSuite() { site_ = new testing::TSmallSite(kPages); }
    static void TearDownTestSuite()
    {
        delete site_;
        site_ = nullptr;
    }

    /// Runs the site into @p dest and presses Cancel once the run is in its
    /// @p stage, known by the first file of that stage, ending in @p ending,
    /// in @p dest: the progress window tells of it only twice a second, and
    /// a quick run may be through by then. Returns how long the window
    /// stayed up after the click.
    qint64 CancelWhile(const std::string& dest, const char* stage, const char* ending)
    {
        OpenSource(*site_ / "src");
        ChooseSettings();
        folders_.Choose(dest);
        qint64 closedAfterMs = -1;
        // The ending tells the stages apart: pictures appear while files are copied, but a page
        // appears in the destination only when it has been converted. So .gif means the copy has
        // begun and .htm the conversion.
        const fs::path first = fs::path(dest) / "part0" / (std::string("page0") + ending);
        WhileRunning([&first, &closedAfterMs](TfrmProgress& progress) {
            // Watches the disk and not the labels, so the click comes soon after the stage has
            // begun.
            ASSERT_TRUE(QTest::qWaitFor([&first] { return fs::exists(first); }, kLongRunLimitMs));
            QElapsedTimer clock;
            clock.start();
            QTest::mouseClick(progress.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&progress] { return !progress.isVisible(); }, kCancelLimitMs));
            // Set even if the wait before it ran out, so the callers see the time measured. It
            // stays at -1 only when the click was not reached.
            closedAfterMs = clock.elapsed();
        });
        Click("btnSaveLocation");
        RecordProperty(std::string("CancelledAfterMs-") + stage, static_cast<int>(closedAfterMs));
        std::printf("%s cancelled on %zu pages: window closed %lld ms after the click\n", stage, kPages,
            static_cast<long long>(closedAfterMs));
        return closedAfterMs;
    }

    /// The pages in @p dest and below.
    static std::size_t PagesIn(const std::string& dest)
    {
        std::size_t pages = 0;
        // Goes through all subfolders and counts by extension, so copied pictures do not matter.
        for (const auto& entry : fs::recursive_directory_iterator(dest))
            pages += entry.path().extension() == ".htm" ? 1 : 0;
        return pages;
    }

    static testing::TSmallSite* site_;
};

testing::TSmallSite* WizardOnAGeneratedSite::site_ = nullptr;

TEST_F(WizardOnAGeneratedSite, CancellingTheCopyAnswersAtOnceAndWritesNoPage)
{
    const std::string dest = *site_ / "dest-copying";
    fs::create_directories(dest);
    // A page put there before the run. It must survive the cancelled copy, and it shows that the
    // count below does find pages.
    fs::copy_file(*site_ / "src/part0/page0.htm", dest + "/earlier.htm");

    const qint64 closedAfterMs = CancelWhile(dest, "Copying", ".gif");
    EXPECT_GE(closedAfterMs, 0);
    EXPECT_LE(closedAfterMs, kCancelLimitMs);
    EXPECT_EQ(PagesIn(dest), 1U) << "only the page that was there before";
    const QString tip = HelpTip();
    // Only the beginning is compared: none converted is certain, but how many pages were found by
    // the time of the click is not.
    EXPECT_TRUE(tip.startsWith(QLatin1String("Conversion Cancelled! 0 of "))) << tip.toStdString();
    EXPECT_EQ(RunningStep(), 3);
    EXPECT_EQ(Progress(), nullptr);
}

TEST_F(WizardOnAGeneratedSite, CancellingTheConversionAnswersAtOnceAndCountsThePages)
{
    const std::string dest = *site_ / "dest-converting";
    const qint64 closedAfterMs = CancelWhile(dest, "Converting", ".htm");
    EXPECT_GE(closedAfterMs, 0);
    EXPECT_LE(closedAfterMs, kCancelLimitMs);
    // The tip has to agree with the pages really on disk, so the expected text is built from this
    // count.
    const std::size_t converted = PagesIn(dest);
    EXPECT_LT(converted, kPages);
    EXPECT_EQ(HelpTip(), CancelledTip(converted, kPages));
    EXPECT_EQ(RunningStep(), 3);
}

// ---- Examples, menus and closing ----

TEST_F(Wizard, OpensTheExamplePagesBesideTheProgram)
{
    const QString folder = ExamplesFolder(QCoreApplication::applicationDirPath()) + QLatin1Char('/');
    auto& examples = Child<TArrowButton>("btnExamples");
    // Disabled, neither part reacts (a dropped menu would be an unexpected window).
    QTest::mouseClick(&examples, Qt::LeftButton, {}, QPoint(10, 10));
    // Four pixels from the right edge lies the part that drops the menu; the point used before it
    // lies on the main part.
    QTest::mouseClick(&examples, Qt::LeftButton, {}, QPoint(examples.width() - 4, 10));
    EXPECT_THAT(desktop_.opened, IsEmpty());
    EXPECT_THAT(answers_.Seen(), IsEmpty());

    OpenSource(Source());
    // Another current folder changes nothing about where the pages are.
    const QString current = QDir::currentPath();
    // The program's folder and the current folder differ from here on. A path built relative to
    // the current one would lead into the source folder.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(Source())));
    QTest::mouseClick(&examples, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(QDir::setCurrent(current));
    EXPECT_THAT(desktop_.opened, ElementsAre(folder + QStringLiteral("index.htm")));

    for (int item = 1; item <= 4; ++item) {
        answers_.Then("QMenu", PickItem(item - 1));
        QTest::mousePress(&examples, Qt::LeftButton, {}, QPoint(examples.width() - 4, 10));
        QTest::mouseRelease(&examples, Qt::LeftButton, {}, QPoint(examples.width() - 4, 10));
        // The click on the main part opened one page already, so after menu item 1 there are two,
        // and in general item + 1.
        ASSERT_EQ(desktop_.opened.size(), static_cast<std::size_t>(item) + 1);
        EXPECT_EQ(desktop_.opened.back(), folder + QStringLiteral("example%1.htm").arg(item));
    }
}

TEST_F(Wizard, PreviewsAPageOfTheSourceWithTheCurrentSettingsAndRemovesItWithTheWindow)
{
    auto& examples = Child<TArrowButton>("btnExamples");
    // Item 5, because the separator before it counts as item 4.
    auto& previewItem = *Child<QMenu>("PopupMenu1").actions().at(5);
    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kOptionsMenu, 1);
    // The preview needs both conditions: the target for today's browsers has just been chosen, but
    // there is no source to take a page from yet.
    EXPECT_FALSE(previewItem.isEnabled());
    OpenSource(Source());
    EXPECT_TRUE(previewItem.isEnabled());
    // Runs one whole preview: picks the menu item, confirms the file dialog and gives back the
    // path last handed to the desktop. Both answers must be queued before the press, because the
    // menu opens within it.
    const auto preview = [&] {
        answers_.Then("QMenu", PickItem(5));
        // The folder's index page is chosen already.
        answers_.Then("QFileDialog", [](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
        QTest::mousePress(&examples, Qt::LeftButton, {}, QPoint(examples.width() - 4, 10));
        QTest::mouseRelease(&examples, Qt::LeftButton, {}, QPoint(examples.width() - 4, 10));
        EXPECT_TRUE(QTest::qWaitFor([this] { return answers_.Waiting() == 0; }));
        return desktop_.opened.empty() ? std::string() : desktop_.opened.back().toStdString();
    };

    const std::string first = preview();
    ASSERT_EQ(desktop_.opened.size(), 1U);
    EXPECT_EQ(fs::path(first).filename(), "index.htm");
    // An absolute path reads as itself.
    const std::string page = sites_.Read(first);
    // The preview lies in a folder of its own, so a base address that points back to the source
    // keeps the page's relative links and pictures working. The source page itself is not touched.
    EXPECT_THAT(page, HasSubstr("<head><base href=\"file://" + Source() + "/\"><title>"));
    EXPECT_THAT(page, HasSubstr("color:Navy !important"));
    EXPECT_EQ(sites_.Read("source/index.htm"), kPage);

    // Changed directly and not by the dialog, to show that each preview reads the settings afresh.
    settings_.LinkColor = "Red";
    const std::string second = preview();
    ASSERT_EQ(desktop_.opened.size(), 2U);
    EXPECT_THAT(sites_.Read(second), HasSubstr("color:Red !important"));
    // The second preview clears away the folder of the first, so at most one is left at a time;
    // closing the window removes that one too.
    EXPECT_FALSE(fs::exists(fs::path(first).parent_path()));

    Click("btnClose");
    EXPECT_FALSE(fs::exists(fs::path(second).parent_path()));
    EXPECT_EQ(answers_.Unexpected(), 0);
}

TEST_F(Wizard, KeyboardReachesTheExamplesAfterSettingsAndOpensThem)
{
    const QString folder = ExamplesFolder(QCoreApplication::applicationDirPath()) + QLatin1Char('/');
    OpenSource(Source());
    // Only the active window can have a widget with the keyboard focus, so it is activated and
    // waited for first.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    Child("btnSettings").setFocus();
    // Keys go to the window as a whole, not to a chosen widget. Qt then passes them to whatever
    // has the focus, which is what makes this a test of the tab order.
    QTest::keyClick(window_->windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(Child("btnExamples").hasFocus());
    testing::SaveScreenshot(*window_, QStringLiteral("wizard-examples-focused"));

    QTest::keyClick(window_->windowHandle(), Qt::Key_Space);
    // F4 and Alt with Down each drop the menu, while the Space before them acts like a click on
    // the main part. The answers are queued ahead of the keys that need them.
    answers_.Then("QMenu", PickItem(0));
    QTest::keyClick(window_->windowHandle(), Qt::Key_F4);
    answers_.Then("QMenu", PickItem(3));
    QTest::keyClick(window_->windowHandle(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_THAT(desktop_.opened, ElementsAre(folder + QStringLiteral("index.htm"),
                                     folder + QStringLiteral("example1.htm"), folder + QStringLiteral("example4.htm")));
    EXPECT_EQ(answers_.Unexpected(), 0);
}

/// The registry value "Target" as the wizard remembers it; empty when none.
std::string RememberedTarget()
{
    TRegistryEnhanced registry;
    registry.Key = "\\Software";
    const TVariant value = registry.ReadValue("\\Tamberlow\\Lumivex\\Target");
    // A value that is not text also reads as empty here, unlike in the function for the folders.
    const auto* text = std::get_if<std::string>(&value);
    return text == nullptr ? std::string() : *text;
}

/// Which target the Options menu ticks: 0 for Internet Explorer 4, 1 for
/// today's browsers, -1 for not exactly one.
int TickedTarget(const QMenu& options)
{
    const bool ie4 = options.actions().at(0)->isChecked();
    const bool current = options.actions().at(1)->isChecked();
    // Equal flags mean that both or neither are ticked, and either is wrong for a choice of
    // exactly one.
    return ie4 == current ? -1 : (current ? 1 : 0);
}

TEST_F(Wizard, TakesWhereTheEffectsGoOnlyAsSelectorsABrowserTakesAndRemembersThem)
{
    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kOptionsMenu, 1);
    const auto fill = [](const char* only, const char* skip) {
        // Gives back an answer for the dialog that types both lists and confirms with Return. It
        // is used twice: once as a queued answer and once called directly.
        return [only, skip](QWidget& dialog) {
            for (const auto& [name, text] : {std::pair{"edtOnlyInside", only}, std::pair{"edtSkipInside", skip}}) {
                auto* field = dialog.findChild<QLineEdit*>(QLatin1String(name));
                // Selecting everything first makes the typed text replace the old one, which
                // matters on the second try when the rejected list is still there.
                field->selectAll();
                QTest::keyClicks(field, QLatin1String(text));
            }
            QTest::keyClick(&dialog, Qt::Key_Return);
        };
    };
    // A list a browser would reject is named, and the dialog stays for another try.
    answers_.Then("QMenu", PickItem(4));
    // A selector cannot end in ">", so this list is to be refused while the second one is in
    // order.
    answers_.Then("TfrmEffectScope", fill("main >", "nav"));
    answers_.Then("QMessageBox", [&fill](QWidget& box) {
        QWidget* dialog = box.parentWidget()->window();
        PressOk(box);
        // The second try has to wait until the message box has closed and the dialog has control
        // again, so it is put off to the next turn of the event loop. fill is held by reference,
        // which works because the test waits below until the try is through.
        QTimer::singleShot(0, dialog, [dialog, &fill] { fill("main, article", "nav, footer, .sidebar")(*dialog); });
    });
    auto& bar = Child<QMenuBar>("mnuMain");
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(bar.actions().at(kOptionsMenu)).center());
    // All queued answers are used up as soon as the box is answered, yet the second try is still
    // to come. So the wait is for the setting itself and not for an empty queue.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !settings_.OnlyInside.empty(); }));
    // The four are the menu from the first choice, the menu again, the dialog and the message box,
    // which puts the message at index 3.
    ASSERT_EQ(answers_.Seen().size(), 4U);
    EXPECT_THAT(answers_.Seen()[3].Text.toStdString(), HasSubstr("Effects only inside takes CSS selectors"));
    EXPECT_EQ(settings_.OnlyInside, "main, article");
    EXPECT_EQ(settings_.SkipInside, "nav, footer, .sidebar");

    TRegistryEnhanced registry;
    registry.Key = "\\Software";
    EXPECT_EQ(registry.ReadValue("\\Tamberlow\\Lumivex\\OnlyInside"), TVariant{std::string("main, article")});
    EXPECT_EQ(registry.ReadValue("\\Tamberlow\\Lumivex\\SkipInside"), TVariant{std::string("nav, footer, .sidebar")});
    EXPECT_EQ(answers_.Unexpected(), 0);
}

TEST_F(Wizard, ChoosesTheTargetFromTheOptionsMenuAndRemembersIt)
{
    const QString folder = ExamplesFolder(QCoreApplication::applicationDirPath()) + QLatin1Char('/');
    auto& options = Child<QMenu>("mnuOptions");
    // A new start has pages for Internet Explorer 4 ticked.
    EXPECT_EQ(TickedTarget(options), 0);
    EXPECT_EQ(settings_.Target, TOutputTarget::otIe4);

    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kOptionsMenu, 1);
    EXPECT_EQ(TickedTarget(options), 1);
    EXPECT_EQ(settings_.Target, TOutputTarget::otCurrent);
    EXPECT_EQ(RememberedTarget(), "current");

    OpenSource(Source());
    // The choice also decides which examples open: both the main part and the menu now lead into
    // the folder current.
    Click("btnExamples");
    answers_.Then("QMenu", PickItem(2));
    auto& examples = Child<TArrowButton>("btnExamples");
    QTest::mousePress(&examples, Qt::LeftButton, {}, QPoint(examples.width() - 4, 10));
    QTest::mouseRelease(&examples, Qt::LeftButton, {}, QPoint(examples.width() - 4, 10));
    EXPECT_THAT(desktop_.opened,
        ElementsAre(folder + QStringLiteral("current/index.htm"), folder + QStringLiteral("current/example3.htm")));

    // The next start of the program finds the choice.
    TEffectSettings later;
    // A second wizard over fresh settings stands for a restart: it can know the choice only from
    // the registry.
    TfrmStartWiz again(later, folders_.Dialog());
    EXPECT_EQ(later.Target, TOutputTarget::otCurrent);
    EXPECT_EQ(TickedTarget(*again.findChild<QMenu*>(QStringLiteral("mnuOptions"))), 1);

    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kOptionsMenu, 0);
    EXPECT_EQ(TickedTarget(options), 0);
    EXPECT_EQ(settings_.Target, TOutputTarget::otIe4);
    EXPECT_EQ(RememberedTarget(), "ie4");
}

// Counted with the separator: the two targets are items 0 and 1, the line is 2 and this is 3.
constexpr int kSharedAssetsItem = 3;

TEST_F(Wizard, OffersSharedAssetsForTodaysBrowsersAndRemembersTheChoice)
{
    QAction& shared = *Child<QMenu>("mnuOptions").actions().at(kSharedAssetsItem);
    EXPECT_EQ(shared.text(), QStringLiteral("&Shared style sheet and script"));
    // The item is bound to the target: it can be used only with pages for today's browsers, and
    // going back at the end disables it again.
    EXPECT_FALSE(shared.isEnabled()) << "pages for Internet Explorer 4 hold their scripts";
    EXPECT_FALSE(shared.isChecked());

    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kOptionsMenu, 1);
    ASSERT_TRUE(shared.isEnabled());
    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kOptionsMenu, kSharedAssetsItem);
    EXPECT_TRUE(shared.isChecked());
    EXPECT_TRUE(settings_.SharedAssets);

    // The next start of the program finds the choice.
    TEffectSettings later;
    TfrmStartWiz again(later, folders_.Dialog());
    EXPECT_TRUE(later.SharedAssets);
    QAction& sharedAgain = *again.findChild<QMenu*>(QStringLiteral("mnuOptions"))->actions().at(kSharedAssetsItem);
    EXPECT_TRUE(sharedAgain.isChecked());
    EXPECT_TRUE(sharedAgain.isEnabled());

    // The same item works as a switch, so picking it again takes the tick away. The third wizard
    // shows that this is stored too and not just the switching on.
    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kOptionsMenu, kSharedAssetsItem);
    EXPECT_FALSE(settings_.SharedAssets);
    TEffectSettings third;
    TfrmStartWiz once(third, folders_.Dialog());
    EXPECT_FALSE(third.SharedAssets);

    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kOptionsMenu, 0);
    EXPECT_FALSE(shared.isEnabled());
}

TEST_F(Wizard, StartsForInternetExplorer4WhenTheRememberedTargetIsUnknown)
{
    TRegistryEnhanced registry;
    registry.Key = "\\Software";
    registry.WriteValue("\\Tamberlow\\Lumivex\\Target", TVariant{std::string("netscape")});
    TEffectSettings later;
    // Set to the other target beforehand. Otherwise the expected result could be nothing more than
    // the value the settings started with.
    later.Target = TOutputTarget::otCurrent;
    TfrmStartWiz again(later, folders_.Dialog());
    EXPECT_EQ(later.Target, TOutputTarget::otIe4);
    EXPECT_EQ(TickedTarget(*again.findChild<QMenu*>(QStringLiteral("mnuOptions"))), 0);
}

TEST_F(Wizard, StartsWithTheRememberedScopeAndReadsAListABrowserRejectsAsNone)
{
    TRegistryEnhanced registry;
    registry.Key = "\\Software";
    registry.WriteValue("\\Tamberlow\\Lumivex\\OnlyInside", TVariant{std::string("main, article")});
    // An open brace has no place in a selector list, so this value reads as empty. The two lists
    // are judged separately: the good one beside it is kept.
    registry.WriteValue("\\Tamberlow\\Lumivex\\SkipInside", TVariant{std::string("nav {")});
    TEffectSettings later;
    TfrmStartWiz again(later, folders_.Dialog());
    EXPECT_EQ(later.OnlyInside, "main, article");
    EXPECT_EQ(later.SkipInside, "");
}

TEST_F(Wizard, ConvertsForTodaysBrowsersWhenChosen)
{
    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kOptionsMenu, 1);
    ReadyToSave();
    folders_.Choose(Dest());
    Click("btnSaveLocation");
    const std::string converted = sites_.Read("dest/index.htm");
    // A hover rule and an event listener mark pages for today's browsers, in place of the
    // onMouseOver attributes of the other target.
    EXPECT_THAT(converted, HasSubstr("a[href]:hover{"));
    EXPECT_THAT(converted, HasSubstr("addEventListener"));
    // Here the line break from the source is kept, where the other target puts a space.
    EXPECT_THAT(converted, HasSubstr("<h1>Welcome</h1>\r\n<p>See"));
}

/// Clicks the web link @p name of the window in front.
TModalAnswers::TAnswer ClickLink(const char* name)
{
    return [name](QWidget& window) {
        auto* link = window.findChild<TWebLinkLabel*>(QLatin1String(name));
        ASSERT_NE(link, nullptr) << name;
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    };
}

TEST_F(Wizard, NamesEachPageOrAddressThatTheDesktopCouldNotOpen)
{
    // From here on each attempt is recorded but reported as failed, so every one of them must
    // bring up a message.
    desktop_.opens = false;
    OpenSource(Source());
    auto& examples = Child<TArrowButton>("btnExamples");
    answers_.Then("QMessageBox", [](QWidget& box) {
        testing::SaveScreenshot(box, QStringLiteral("cannot-open"));
        PressOk(box);
    });
    QTest::mouseClick(&examples, Qt::LeftButton, {}, QPoint(10, 10));
    // Two windows for one click: the menu, whose item 1 is the second example, and then the
    // message about it.
    answers_.Then("QMenu", PickItem(1)).Then("QMessageBox", PressOk);
    QTest::mouseClick(&examples, Qt::LeftButton, {}, QPoint(examples.width() - 4, 10));
    // A link's window stays open after the message.
    auto& bar = Child<QMenuBar>("mnuMain");
    struct LinkWindow {
        int Item;
        const char* Window;
        const char* Link;
    };
    for (const auto& [item, window, link] :
        {LinkWindow{2, "TfrmAbout", "webHomePage"}, LinkWindow{0, "TfrmOtherProducts", "webProduct"}}) {
        // The link's window is answered twice. The first answer clicks the link, which brings up
        // the message; after that the window is still open and the second answer closes it.
        answers_.Then("QMenu", PickItem(item))
            .Then(window, ClickLink(link))
            .Then("QMessageBox", PressOk)
            .Then(window, PressEscape);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(bar.actions().at(kHelpMenu)).center());
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers_.Waiting() == 0; }));
    }

    ASSERT_EQ(desktop_.opened.size(), 4U);
    std::vector<QString> messages;
    // The list also holds the menus and the link windows, so the message boxes are picked out in
    // the order they came.
    for (const auto& seen : answers_.Seen()) {
        if (seen.ClassName == QLatin1String("QMessageBox")) {
            EXPECT_EQ(seen.Icon, QMessageBox::Critical);
            messages.push_back(seen.Text);
        }
    }
    ASSERT_EQ(messages.size(), 4U);
    // The messages and the recorded targets are in step: the first message names the first target,
    // and so on for all four.
    for (std::size_t open = 0; open < messages.size(); ++open)
        EXPECT_THAT(messages[open].toStdString(), HasSubstr("Cannot open " + desktop_.opened[open].toStdString()));
    EXPECT_THAT(desktop_.opened[0].toStdString(), HasSubstr("index.htm"));
    EXPECT_THAT(desktop_.opened[1].toStdString(), HasSubstr("example2.htm"));
    EXPECT_EQ(answers_.Unexpected(), 0);
}

TEST_F(Wizard, NamesTheExamplePageThatTheDesktopsOpenerFailedToOpen)
{
    // An opener that starts, finds no program for the page and says so by its status.
    TempFolder bin;
    bin.Write("xdg-open", "#!/bin/sh\nexit 3\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // The script's folder goes in front, so it is found before an opener installed on the machine;
    // the rest of the path stays for the other programs.
    const std::string path = bin.Path().string() + ":" + std::getenv("PATH");
    const testing::ScopedVariable searched("PATH", path.c_str());
    // Takes the recorder out of the way, so the script really is started and its exit status is
    // what reports the failure.
    desktop_.UseTheDesktopsOpener();
    OpenSource(Source());

    answers_.Then("QMessageBox", PressOk);
    Click("btnExamples");
    // The script's status may arrive only after the click has returned, so the test waits for the
    // message.
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers_.Waiting() == 0; }));
    ASSERT_EQ(answers_.Seen().size(), 1U);
    EXPECT_EQ(answers_.Seen()[0].Icon, QMessageBox::Critical);
    EXPECT_THAT(answers_.Seen()[0].Text.toStdString(),
        HasSubstr("Cannot open " + ExamplesFolder(QCoreApplication::applicationDirPath()).toStdString() + "/index.htm"));
}

TEST_F(Wizard, ShowsTheAboutWindowWithTheFileVersion)
{
    QString version;
    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kHelpMenu, 2, "TfrmAbout", [&version](QWidget& about) {
        // Read while the window is open and copied out, because the label belongs to a window that
        // is gone once Return has closed it.
        version = about.findChild<QLabel*>(QStringLiteral("VersionLabel1"))->text();
        QTest::keyClick(&about, Qt::Key_Return);
    });
    ASSERT_EQ(answers_.Seen().size(), 2U);
    EXPECT_EQ(answers_.Seen()[1].Title, QStringLiteral("About Quillory"));
    EXPECT_EQ(version, QStringLiteral("File Version: 1.0.0.4"));
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(Wizard, ShowsTheOtherProductsWindow)
{
    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kHelpMenu, 0, "TfrmOtherProducts", [](QWidget& other) {
        QTest::mouseClick(other.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    ASSERT_EQ(answers_.Seen().size(), 2U);
    EXPECT_EQ(answers_.Seen()[1].Title, QStringLiteral("Also by Tamberlow Software"));
}

TEST_F(Wizard, ClosesFromTheFileMenuAndFromTheCloseButton)
{
    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, 0, 0);
    EXPECT_FALSE(window_->isVisible());

    // Closing from the menu only took the window off the screen. The object is still there and can
    // be shown again for the second way out.
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    Click("btnClose");
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(Wizard, ScreenshotsOfEveryStepAndOfItsWindows)
{
    using testing::SaveScreenshot;
    SaveScreenshot(*window_, QStringLiteral("wizard-1-start"));
    answers_.Then("TMsgBoxOnce", [](QWidget& box) {
        SaveScreenshot(box, QStringLiteral("message-once-root"));
        PressOk(box);
    });
    // The root is chosen first just to bring up its warning for a picture; the real source then
    // replaces it, so that the run below has a small site to convert.
    OpenSource("/");
    OpenSource(Source());
    // Setting the counter picks the frame to be seen: this tick shows frame 2 of step 2's number.
    FrameCounter = 2;
    Tick(*window_, 2);
    SaveScreenshot(*window_, QStringLiteral("wizard-2-settings-step"));
    answers_.Then("TfrmDHTML", [](QWidget& dialog) {
        SaveScreenshot(dialog, QStringLiteral("wizard-settings-dialog"));
        PressEscape(dialog);
    });
    Click("btnSettings");
    SaveScreenshot(*window_, QStringLiteral("wizard-3-save-step"));
    folders_.Choose(Dest());
    Click("btnSaveLocation");
    SaveScreenshot(*window_, QStringLiteral("wizard-4-complete"));

    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kHelpMenu, 2, "TfrmAbout", [](QWidget& about) {
        SaveScreenshot(about, QStringLiteral("about"));
        QTest::keyClick(&about, Qt::Key_Return);
    });
    PickFromMenu(Child<QMenuBar>("mnuMain"), answers_, kHelpMenu, 0, "TfrmOtherProducts", [](QWidget& other) {
        SaveScreenshot(other, QStringLiteral("other-products"));
        QTest::keyClick(&other, Qt::Key_Return);
    });
    EXPECT_EQ(answers_.Unexpected(), 0);
}

TEST(AboutWindow, IsMadeAfreshWithItsTextsAndLink)
{
    // The second round shows that a later window starts out just like the first, with nothing
    // carried over from the one before.
    for (int opening = 0; opening < 2; ++opening) {
        TfrmAbout about;
        EXPECT_EQ(about.size(), QSize(298, 317));
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
            QStringLiteral("Quillory for Windows 95 and ie 4.0"));
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("Contact us at "));
        const auto* link = about.findChild<TWebLinkLabel*>(QStringLiteral("webHomePage"));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->text(), QStringLiteral("Tamberlow On The Internet"));
        EXPECT_THAT(link->LinkTo().toStdString(), HasSubstr("example.com"));
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("VersionLabel1"))->text(),
            QStringLiteral("File Version: 1.0.0.4"));
        // The default button is the one that Return presses, and that key is how the other tests
        // close this window.
        EXPECT_TRUE(about.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isDefault());
    }
}

} // namespace
} // namespace quillory
