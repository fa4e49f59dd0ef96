#pragma once

#include "engine/settings/OutputTarget.h"
#include "engine/page/ScriptTexts.h"
#include "platform/registry/RegistryEnhanced.h"
#include "ui/FolderDialog.h"

#include <QMainWindow>
#include <QTemporaryDir>

#include <array>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace Ui {
class TfrmStartWiz;
}

namespace quillory {

struct TEffectSettings;
class TAnnouncer;

/// The number (0 to 6) of the step-number frame that the next tick of any of
/// the three step timers shows. Shared by the timers: a step that takes over
/// goes on from where the last one stopped.
extern int FrameCounter;

/// The wizard: three numbered steps, each with a step number that turns
/// while it is the current step, a caption and a button, under a help tip
/// that says what to do next and, after a run, how it went; a screen reader
/// hears each new help tip. The folders of steps 1 and 3 show beside their
/// buttons once chosen.
///
/// 1. "Open Location" picks the source folder and remembers it;
/// 2. "Settings" opens the effects dialog;
/// 3. "Save Location" picks the destination, copies the source into it and
///    converts every page there.
///
/// "View Examples" opens the example pages beside the program file in the
/// desktop's browser, those for today's browsers from the folder "current"
/// when the Options menu chooses them. The last folders are kept in the
/// current user's registry under Software\Tamberlow\Lumivex\Directory, the
/// chosen target as the value Software\Tamberlow\Lumivex\Target.
class TfrmStartWiz : public QMainWindow {
    Q_OBJECT

public:
    /// Builds the window in its start state: step 1 open and animating.
    /// @p settings must outlive the window; @p selectDirectory shows the
    /// folder dialog of steps 1 and 3.
    explicit TfrmStartWiz(
        TEffectSettings& settings, TSelectDirectory selectDirectory = SelectDirectory, QWidget* parent = nullptr);
    ~TfrmStartWiz() override;

    /// The two script texts as the window's hidden holders keep them, one
    /// entry a line, ready for the engine.
    TScriptTexts ScriptTexts() const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void btnOpenFileClick();
    void btnSettingsClick();
    void btnSaveLocationClick();
    void btnCloseClick();
    void btnExamplesClick();
    void mnuExample1Click();
    void mnuExample2Click();
    void mnuExample3Click();
    void mnuExample4Click();
    void mnuTargetIe4Click();
    void mnuTargetCurrentClick();
    void mnuSharedAssetsClick();
    void mnuEffectScopeClick();
    void mnuPreviewClick();
    void mnuExitClick();
    void mnuOtherClick();
    void mnuAboutClick();

    /// The step frames F0 to F5 of one step.
    using TStepFrames = std::array<QLabel*, 6>;

    /// Names every frame of a step's number after the step, for screen readers.
    void NameStepNumbers();
    /// Draws the step numbers and icons for the palette and the screen.
    void DrawPictures();
    void TurnStepNumber(const TStepFrames& frames);
    static void ShowPlainDigit(const TStepFrames& frames);
    /// Points Reg1 at the current user's Software key with @p access.
    void UseSoftwareKey(TAccess access);
    /// Stores @p value at @p valuePath of the Software key; a choice that
    /// cannot be stored is told of once, and the wizard goes on with it.
    void Remember(std::string_view valuePath, const TVariant& value);
    /// Shows @p text in the help tip, the tip growing downwards where the
    /// text needs more lines, and has a screen reader say @p spoken (the
    /// text itself when empty).
    void SetHelpTip(const QString& text, const QString& spoken = {});
    /// Lets the help tip, and the window with it, grow by what its text
    /// needs beyond the design's height, and shrink back to it.
    void FitHelpTip();
    /// Shows the folder @p path beside @p button in @p label, and tells it
    /// to a screen reader with the button.
    static void ShowFolder(const std::string& path, QLabel& label, QPushButton& button);
    void OpenExamplePage(const char* fileName);
    /// Makes @p target the settings' target and remembers it in the registry.
    void ChooseTarget(TOutputTarget target);
    /// The target remembered in the registry; Internet Explorer 4 when none
    /// or an unknown one is.
    TOutputTarget RememberedTarget();
    /// Reads where the effects go from the registry; a list a browser would
    /// not take is read as none.
    void ReadEffectScope();
    /// Offers Preview only for today's pages of a chosen source folder, and
    /// says in its text what it waits for.
    void UpdatePreviewItem();

    std::unique_ptr<Ui::TfrmStartWiz> ui_;
    TEffectSettings& settings_;
    TSelectDirectory selectDirectory_;
    TRegistryEnhanced Reg1;
    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;
    QMenu* PopupMenu1;
    TAnnouncer* announcer_ = nullptr;
    /// The last preview's folder, removed with the next preview or the window.
    std::unique_ptr<QTemporaryDir> previewFolder_;
    /// How much taller than the design the help tip is now.
    int helpTipGrowth_ = 0;
    TStepFrames step1Frames_;
    TStepFrames step2Frames_;
    TStepFrames step3Frames_;
    /// Whether the user knows that choices are not stored.
    bool storeTroubleTold_ = false;
};

} // namespace quillory
