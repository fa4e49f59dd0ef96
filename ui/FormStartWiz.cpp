/*
 * Leads the user through three steps: pick a source folder, choose the effects, pick a destination
 * and run the conversion. The handlers write what was chosen into settings_, which the effects
 * dialog, the preview and the run all read, and store the folders and menu choices in the registry
 * through Reg1. Each step's button enables what comes next, so a new window has to be worked
 * through in order. A timer per step turns that step's number to show where the user is, and the
 * tip below is both displayed and announced to screen readers.
 */
#include "ui/FormStartWiz.h"

#include "ui_FormStartWiz.h"

#include "components/Announcer.h"
#include "components/DesignScale.h"
#include "components/HandlerGuard.h"
#include "components/MessageBoxOnce.h"
#include "components/MessageDialogs.h"
#include "engine/page/BuiltInScripts.h"
#include "engine/run/ConversionRun.h"
#include "engine/run/PagePreview.h"
#include "engine/settings/EffectDefaults.h"
#include "engine/settings/EffectSettings.h"
#include "engine/settings/SelectorList.h"
#include "platform/files/FolderIdentity.h"
#include "platform/qt/ShellOpen.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/RegistryError.h"
#include "ui/ExamplesFolder.h"
#include "ui/FormAbout.h"
#include "ui/FormDHTML.h"
#include "ui/FormEffectScope.h"
#include "ui/FormOtherProducts.h"
#include "ui/InkedPicture.h"
#include "ui/KeyboardFocus.h"
#include "ui/PathText.h"
#include "ui/RunReport.h"
#include "ui/RunWithProgress.h"
#include "ui/WindowPlacement.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTimer>

#include <exception>

namespace quillory {

// The frame that the next tick shows, shared by the three step timers. It runs from 0 to 6, where
// 6 means that the next tick starts again at 0.
int FrameCounter = 0;

namespace {

// With six frames to a step, one full turn of a number takes 6 * 200 = 1200 ms.
constexpr int kFrameTickMs = 200;
/// Room between a step's caption and the divider line after it.
constexpr int kCaptionGap = 4;

// Where the folders of steps 1 and 3 are remembered: below Key, one value
// path each (both "Save" paths name the same value).
constexpr const char* kSoftwareKey = "\\Software";
constexpr const char* kOpenValue = "\\Tamberlow\\Lumivex\\Directory\\Open\\";
constexpr const char* kSaveValueRead = "\\Tamberlow\\Lumivex\\Directory\\Save";
constexpr const char* kSaveValueWrite = "\\Tamberlow\\Lumivex\\Directory\\Save\\";
constexpr const char* kTargetValue = "\\Tamberlow\\Lumivex\\Target";
constexpr const char* kSharedAssetsValue = "\\Tamberlow\\Lumivex\\SharedAssets";
constexpr const char* kOnlyInsideValue = "\\Tamberlow\\Lumivex\\OnlyInside";
constexpr const char* kSkipInsideValue = "\\Tamberlow\\Lumivex\\SkipInside";

/// Where the example pages for today's browsers lie, beside the others.
constexpr const char* kCurrentExamplesFolder = "current/";

/// Step 1 shows a Help button in its folder dialog, step 3 none.
constexpr int kOpenHelpContext = 1;
constexpr int kSaveHelpContext = 0;

constexpr const char* kRootWarning = "Warning: You have selected the ROOT directory.";
constexpr const char* kRootWarningKey = "Lumivex\\Open";
constexpr const char* kSameFolderWarning =
    "Destination directory is the same as Source Directory.\r\nPlease select a seperate directory.";
constexpr const char* kSourceInsideWarning =
    "Destination directory holds the Source Directory.\r\nPlease select a separate directory.";

// These endings follow a trouble text from the settings file and supply its full stop, so each has
// to begin with one.
constexpr const char* kSettingsTroubleSuffix =
    ".\r\nQuillory starts with its default settings for everything that could not be read.";
constexpr const char* kSettingsNotStoredSuffix =
    ".\r\nQuillory starts with its default settings and keeps your choices only until it closes.";
constexpr const char* kChoicesKeptSuffix = ".\r\nQuillory keeps your choices only until it closes.";

constexpr const char* kTipSettings =
    "The second step is to Select the Dynamic Html Settings that you would like your NEW Documents to have";
constexpr const char* kTipSaveLocation =
    "The Third and final step is to select a new Location to save the converted documents in.";

/// The text of a value read from the registry: ReadValue gives text, an
/// integer or nothing.
std::string ValueText(const TVariant& value)
{
    // Text comes back as it is and an integer as its decimal digits, so the 1 that
    // mnuSharedAssetsClick stores reads as "1", the text FormCreate compares with. A missing value
    // gives an empty string.
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return std::to_string(*number);
    return {};
}

/// Lets @p line give way to a caption that the desktop's font makes longer
/// than the layout has room for; its right end stays.
void KeepGapBeforeLine(const QLabel& caption, QFrame& line)
{
    // QRect counts its right edge as the last pixel inside. A line at x 100 and 200 wide has right
    // 299; a caption whose right is 119 moves the line to 119 + 1 + 4 = 124 with a width of 299 -
    // 124 + 1 = 176, so it still ends at 299. A caption that reaches past the end leaves a width
    // of 0.
    const int right = line.geometry().right();
    const int left = std::max(line.x(), caption.geometry().right() + 1 + kCaptionGap);
    line.setGeometry(left, line.y(), std::max(0, right - left + 1), line.height());
}

void Enable(QTimer& timer)
{
    // Calling start() on a running timer begins its interval anew, so a number that is already
    // turning is left alone to keep its pace.
    if (!timer.isActive())
        timer.start();
}

void AddLines(QPlainTextEdit& holder, const std::vector<std::string>& lines)
{
    // Latin-1 maps each byte to one character and back, so Lines returns the bytes put in here.
    // Each "\n" starts a new text block, which is why a line must not hold a line break of its
    // own.
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& line : lines)
        text << QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    holder.setPlainText(text.join(QLatin1Char('\n')));
}

std::vector<std::string> Lines(const QPlainTextEdit& holder)
{
    std::vector<std::string> lines;
    // One block is one line. An empty document still has one block, so a holder without text gives
    // a single empty line and not an empty list.
    for (QTextBlock block = holder.document()->begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toLatin1().toStdString());
    return lines;
}

} // namespace

TfrmStartWiz::TfrmStartWiz(TEffectSettings& settings, TSelectDirectory selectDirectory, QWidget* parent)
    : QMainWindow(parent)
    , ui_(std::make_unique<Ui::TfrmStartWiz>())
    , settings_(settings)
    , selectDirectory_(std::move(selectDirectory))
    , Timer1(new QTimer(this))
    , Timer2(new QTimer(this))
    , Timer3(new QTimer(this))
    , PopupMenu1(new QMenu(this))
{
    ui_->setupUi(this);
    ScaleToTextSize(*this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Holds the window at its layout's size hint: the user cannot resize it, and it follows when
    // that hint changes.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Captions fit their text, whatever the desktop's font.
    const std::array<std::pair<QLabel*, QFrame*>, 3> captions{
        {{ui_->Label4, ui_->Bevel1}, {ui_->Label5, ui_->Bevel2}, {ui_->Label6, ui_->Bevel3}}};
    for (const auto& [caption, line] : captions) {
        // The caption must have its final width before the line is moved out of its way.
        caption->adjustSize();
        KeepGapBeforeLine(*caption, *line);
    }

    announcer_ = new TAnnouncer(ui_->clientArea);
    announcer_->setObjectName(QStringLiteral("announcer"));
    // A screen reader reads the first step's instructions with the window.
    setAccessibleDescription(ui_->lblHelpTip->text());

    // The position in the array is the frame number, whatever the label is called: DrawPictures
    // picks the picture by it, and ShowPlainDigit takes entry 0 for the resting digit. The arrays
    // must be filled before NameStepNumbers and DrawPictures walk them.
    step1Frames_ = {ui_->imgNo10, ui_->imgNo12, ui_->imgNo13, ui_->imgNo14, ui_->imgNo15, ui_->imgNo16};
    step2Frames_ = {ui_->imgNo20, ui_->imgNo21, ui_->imgNo22, ui_->imgNo23, ui_->imgNo24, ui_->imgNo25};
    step3Frames_ = {ui_->imgNo30, ui_->imgNo31, ui_->imgNo32, ui_->imgNo33, ui_->imgNo34, ui_->imgNo35};
    NameStepNumbers();
    DrawPictures();

    // The script holders are no controls: out of the tab chain and of what a
    // screen reader walks, in a window that never shows.
    auto* holders = new QWidget(this, Qt::Window);
    for (QPlainTextEdit* holder : {ui_->memAniScript, ui_->memNavTest}) {
        holder->setParent(holders);
        holder->setFocusPolicy(Qt::NoFocus);
    }
    const TScriptTexts scripts = BuiltInScriptTexts();
    AddLines(*ui_->memAniScript, scripts.AnimationScript);
    AddLines(*ui_->memNavTest, scripts.BrowserCheck);

    const std::array<std::pair<QTimer*, const char*>, 3> timers{
        {{Timer1, "Timer1"}, {Timer2, "Timer2"}, {Timer3, "Timer3"}}};
    for (const auto& [timer, name] : timers) {
        timer->setObjectName(QLatin1String(name));
        timer->setInterval(kFrameTickMs);
    }

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({ui_->mnuExample1, ui_->mnuExample2, ui_->mnuExample3, ui_->mnuExample4});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ui_->mnuPreview);
    ui_->btnExamples->SetCaption(QStringLiteral("View Examples"));
    ui_->btnExamples->SetDropDown(PopupMenu1);
    ui_->btnExamples->SetPressBoth(false);

    // Guarded catches what a handler throws and shows it, since Qt does not support exceptions
    // that leave a slot through its signal code.
    connect(Timer1, &QTimer::timeout, this, Guarded(this, &TfrmStartWiz::Timer1Timer));
    connect(Timer2, &QTimer::timeout, this, Guarded(this, &TfrmStartWiz::Timer2Timer));
    connect(Timer3, &QTimer::timeout, this, Guarded(this, &TfrmStartWiz::Timer3Timer));
    connect(ui_->btnOpenFile, &QPushButton::clicked, this, Guarded(this, &TfrmStartWiz::btnOpenFileClick));
    connect(ui_->btnSettings, &QPushButton::clicked, this, Guarded(this, &TfrmStartWiz::btnSettingsClick));
    connect(ui_->btnSaveLocation, &QPushButton::clicked, this, Guarded(this, &TfrmStartWiz::btnSaveLocationClick));
    connect(ui_->btnClose, &QPushButton::clicked, this, Guarded(this, &TfrmStartWiz::btnCloseClick));
    connect(ui_->btnExamples, &TArrowButton::clicked, this, Guarded(this, &TfrmStartWiz::btnExamplesClick));
    connect(ui_->mnuExample1, &QAction::triggered, this, Guarded(this, &TfrmStartWiz::mnuExample1Click));
    connect(ui_->mnuExample2, &QAction::triggered, this, Guarded(this, &TfrmStartWiz::mnuExample2Click));
    connect(ui_->mnuExample3, &QAction::triggered, this, Guarded(this, &TfrmStartWiz::mnuExample3Click));
    connect(ui_->mnuExample4, &QAction::triggered, this, Guarded(this, &TfrmStartWiz::mnuExample4Click));
    // An action group is exclusive unless told otherwise, so ticking one target clears the other.
    auto* targets = new QActionGroup(this);
    targets->addAction(ui_->mnuTargetIe4);
    targets->addAction(ui_->mnuTargetCurrent);
    connect(ui_->mnuTargetIe4, &QAction::triggered, this, Guarded(this, &TfrmStartWiz::mnuTargetIe4Click));
    connect(ui_->mnuTargetCurrent, &QAction::triggered, this, Guarded(this, &TfrmStartWiz::mnuTargetCurrentClick));
    connect(ui_->mnuSharedAssets, &QAction::triggered, this, Guarded(this, &TfrmStartWiz::mnuSharedAssetsClick));
    connect(ui_->mnuEffectScope, &QAction::triggered, this, Guarded(this, &TfrmStartWiz::mnuEffectScopeClick));
    connect(ui_->mnuPreview, &QAction::triggered, this, Guarded(this, &TfrmStartWiz::mnuPreviewClick));
    connect(ui_->mnuExit, &QAction::triggered, this, Guarded(this, &TfrmStartWiz::mnuExitClick));
    connect(ui_->mnuOther, &QAction::triggered, this, Guarded(this, &TfrmStartWiz::mnuOtherClick));
    connect(ui_->mnuAbout, &QAction::triggered, this, Guarded(this, &TfrmStartWiz::mnuAboutClick));

    // The window comes up on its defaults whatever the settings file holds.
    RunHandler([this] { FormCreate(); });
    // Started outside FormCreate, so step 1 turns even when reading the stored choices failed.
    Timer1->start();
    CenterOnScreen(*this);
    ShowFocusRing(*this);
}

TfrmStartWiz::~TfrmStartWiz() = default;

// Starts from the built-in texts so that the parts without a holder are filled too, then takes the
// two held scripts from their text boxes. Both the preview and the run get their scripts here.
TScriptTexts TfrmStartWiz::ScriptTexts() const
{
    TScriptTexts texts = BuiltInScriptTexts();
    texts.AnimationScript = Lines(*ui_->memAniScript);
    texts.BrowserCheck = Lines(*ui_->memNavTest);
    return texts;
}

void TfrmStartWiz::NameStepNumbers()
{
    // All frames of a step share one name, because whichever of them is visible stands for that
    // step.
    const std::array<const TStepFrames*, 3> steps{&step1Frames_, &step2Frames_, &step3Frames_};
    for (std::size_t step = 0; step < steps.size(); ++step) {
        for (QLabel* frame : *steps[step])
            frame->setAccessibleName(tr("Step %1").arg(step + 1));
    }
}

void TfrmStartWiz::DrawPictures()
{
    // Pictures are rendered in the current text colour and at the screen's pixel ratio, so they
    // have to be drawn again when the palette changes. The name counts steps from 1 and frames
    // from 0: the last frame of the first step is ":/pictures/step1-5.svg".
    const QColor ink = palette().color(QPalette::WindowText);
    const qreal ratio = devicePixelRatioF();
    const auto draw = [ink, ratio](QLabel& label, const QString& name) {
        label.setPixmap(InkedPicture(QStringLiteral(":/pictures/%1.svg").arg(name), ink, ratio));
    };
    draw(*ui_->Image1, QStringLiteral("open-folder"));
    draw(*ui_->Image3, QStringLiteral("switch-panel"));
    draw(*ui_->Image2, QStringLiteral("save-folder"));
    const std::array<const TStepFrames*, 3> steps{&step1Frames_, &step2Frames_, &step3Frames_};
    for (std::size_t step = 0; step < steps.size(); ++step) {
        for (std::size_t frame = 0; frame < steps[step]->size(); ++frame)
            draw(*(*steps[step])[frame], QStringLiteral("step%1-%2").arg(step + 1).arg(frame));
    }
}

void TfrmStartWiz::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The step numbers are drawn in the palette's text colour.
    if (event->type() == QEvent::PaletteChange)
        DrawPictures();
}

void TfrmStartWiz::FormCreate()
{
    // The defaults go in before any stored choice, so a registry read that throws part of the way
    // leaves settings_ usable.
    FrameCounter = 0;
    // What the effects dialog opened and closed with OK leaves: a dialog
    // that is cancelled before any OK keeps them, so no page gets an empty
    // value.
    ApplyEffectDefaults(settings_);
    settings_.Target = RememberedTarget();
    (settings_.Target == TOutputTarget::otCurrent ? ui_->mnuTargetCurrent : ui_->mnuTargetIe4)->setChecked(true);
    // Ticking a menu action from code emits toggled but not triggered, so restoring the choices
    // here does not run the click handlers and writes nothing back to the registry.
    UseSoftwareKey(kRead);
    settings_.SharedAssets = ValueText(Reg1.ReadValue(kSharedAssetsValue)) == "1";
    ui_->mnuSharedAssets->setChecked(settings_.SharedAssets);
    ui_->mnuSharedAssets->setEnabled(settings_.Target == TOutputTarget::otCurrent);
    ui_->mnuEffectScope->setEnabled(settings_.Target == TOutputTarget::otCurrent);
    ReadEffectScope();
    UpdatePreviewItem();
    // Told once the window is up, over it.
    const THiveTrouble trouble = THiveFile(CurrentUserHivePath()).Trouble();
    // When the settings file cannot store at all, this message already says so, and setting
    // storeTroubleTold_ keeps Remember from repeating it at the first choice. When it can store, a
    // later failure is still news and will be told.
    if (!trouble.Message.empty()) {
        storeTroubleTold_ = !trouble.Stores;
        const QString text = QString::fromLocal8Bit(trouble.Message)
            + QLatin1String(trouble.Stores ? kSettingsTroubleSuffix : kSettingsNotStoredSuffix);
        QTimer::singleShot(0, this, [text] { RunHandler([&text] { ShowMessageDialog(text, mtWarning); }); });
    }
}

TOutputTarget TfrmStartWiz::RememberedTarget()
{
    UseSoftwareKey(kRead);
    // A stored name that TargetNamed does not know falls back to otIe4.
    return TargetNamed(ValueText(Reg1.ReadValue(kTargetValue))).value_or(TOutputTarget::otIe4);
}

void TfrmStartWiz::ChooseTarget(TOutputTarget target)
{
    // The choice takes effect before it is stored, so it holds for this session even when Remember
    // fails. Remember comes last because it may open a message box, and the menu should be up to
    // date by then.
    settings_.Target = target;
    // Only today's pages link shared files; the choice stays for them.
    ui_->mnuSharedAssets->setEnabled(target == TOutputTarget::otCurrent);
    ui_->mnuEffectScope->setEnabled(target == TOutputTarget::otCurrent);
    UpdatePreviewItem();
    Remember(kTargetValue, TVariant{std::string(TargetName(target))});
}

void TfrmStartWiz::ReadEffectScope()
{
    UseSoftwareKey(kRead);
    // A stored list that SelectorListProblem refuses counts as empty here, so a value changed
    // outside the dialog does not reach the pages. The stored value itself is left as it is.
    const auto read = [this](const char* value) {
        std::string list = ValueText(Reg1.ReadValue(value));
        return SelectorListProblem(list).empty() ? list : std::string();
    };
    settings_.OnlyInside = read(kOnlyInsideValue);
    settings_.SkipInside = read(kSkipInsideValue);
}

void TfrmStartWiz::UpdatePreviewItem()
{
    // Must be called after each change of the target or the source folder, as FormCreate,
    // ChooseTarget and btnOpenFileClick do. The target is looked at first, so when both conditions
    // fail the caption names the target; the folder is asked for once that is settled.
    const bool current = settings_.Target == TOutputTarget::otCurrent;
    const bool source = !settings_.SourceDir.empty();
    ui_->mnuPreview->setEnabled(current && source);
    if (!current)
        ui_->mnuPreview->setText(tr("Preview (needs Pages for today's browsers, in Options)"));
    else if (!source)
        ui_->mnuPreview->setText(tr("Preview (choose a source folder in Step one first)"));
    else
        ui_->mnuPreview->setText(tr("&Preview a Page of Step One's Folder..."));
}

void TfrmStartWiz::mnuEffectScopeClick()
{
    TfrmEffectScope window(settings_.OnlyInside, settings_.SkipInside, this);
    if (window.exec() != QDialog::Accepted)
        return;
    // The window is a local that outlives exec(), so its fields can still be read. Each list is
    // stored as a value of its own; if both writes fail, the user is told once at most.
    settings_.OnlyInside = window.OnlyInside();
    settings_.SkipInside = window.SkipInside();
    Remember(kOnlyInsideValue, TVariant{settings_.OnlyInside});
    Remember(kSkipInsideValue, TVariant{settings_.SkipInside});
}

void TfrmStartWiz::mnuPreviewClick()
{
    const QString folder = QString::fromLocal8Bit(settings_.SourceDir);
    QFileDialog chooser(this, tr("Preview a Page"), folder, tr("Web pages (*.htm *.html *.htm*)"));
    chooser.setObjectName(QStringLiteral("dlgPreviewPage"));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::ExistingFile);
    // Preselects a start page where the folder has one; index.htm wins when both exist.
    for (const char* index : {"index.htm", "index.html"}) {
        if (QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(index))) {
            chooser.selectFile(QLatin1String(index));
            break;
        }
    }
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    // A new preview replaces the last one.
    previewFolder_.reset();
    // QTemporaryDir deletes its folder when destroyed. As long as it is held by this local, each
    // early return below removes what was made so far.
    auto made = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quillory-preview-XXXXXX"));
    if (!made->isValid()) {
        ShowErrorBox(tr("Cannot make a folder for the preview: %1").arg(made->errorString()));
        return;
    }
    std::string copy;
    // Caught here and not left to the guard, so that the reason passes through MessageText.
    // previewFolder_ stays empty after a failure.
    try {
        copy = WritePreview(settings_, ScriptTexts(), chooser.selectedFiles().constFirst().toLocal8Bit().toStdString(),
            made->path().toLocal8Bit().toStdString());
    } catch (const std::exception& error) {
        ShowErrorBox(MessageText(error.what()));
        return;
    }
    // The member takes the folder over before the page is opened, because the browser reads the
    // files after this method has returned. They stay until the next preview or until the window
    // closes.
    previewFolder_ = std::move(made);
    const QString page = QString::fromLocal8Bit(copy);
    if (!ShellOpen(page))
        ShowCannotOpen(page);
}

void TfrmStartWiz::closeEvent(QCloseEvent* event)
{
    // Nothing of a preview outlives the window.
    previewFolder_.reset();
    QMainWindow::closeEvent(event);
}

void TfrmStartWiz::mnuTargetIe4Click()
{
    ChooseTarget(TOutputTarget::otIe4);
}

void TfrmStartWiz::mnuTargetCurrentClick()
{
    ChooseTarget(TOutputTarget::otCurrent);
}

void TfrmStartWiz::mnuSharedAssetsClick()
{
    // triggered arrives after the tick has changed, so isChecked() is already the new choice.
    settings_.SharedAssets = ui_->mnuSharedAssets->isChecked();
    Remember(kSharedAssetsValue, TVariant{std::int32_t{settings_.SharedAssets ? 1 : 0}});
}

void TfrmStartWiz::TurnStepNumber(const TStepFrames& frames)
{
    // When the counter stands at 6 it becomes 0, and the line below hides frame (0 + 6 - 1) % 6 =
    // 5 and shows frame 0. At 3 it hides 2 and shows 3. Adding the size before taking 1 away keeps
    // the unsigned sum from wrapping below zero.
    if (FrameCounter == 6)
        FrameCounter = 0;
    // Each tick shows the next frame and hides the one before it (F5 before F0).
    const auto shown = static_cast<std::size_t>(FrameCounter);
    frames[(shown + frames.size() - 1) % frames.size()]->hide();
    frames[shown]->show();
    ++FrameCounter;
}

void TfrmStartWiz::ShowPlainDigit(const TStepFrames& frames)
{
    // Puts a number to rest on frame 0. The step's timer should be stopped first, or its next tick
    // turns the number on.
    for (std::size_t frame = 1; frame < frames.size(); ++frame)
        frames[frame]->hide();
    frames[0]->show();
}

void TfrmStartWiz::Timer1Timer()
{
    TurnStepNumber(step1Frames_);
}

void TfrmStartWiz::Timer2Timer()
{
    TurnStepNumber(step2Frames_);
}

void TfrmStartWiz::Timer3Timer()
{
    TurnStepNumber(step3Frames_);
}

void TfrmStartWiz::UseSoftwareKey(TAccess access)
{
    // Reg1 serves reads and writes alike and keeps its last setup. Remember leaves it set for
    // writing, so a method that reads has to call this first.
    Reg1.Access = access;
    Reg1.RootKey = hkCurrentUser;
    Reg1.Key = kSoftwareKey;
}

void TfrmStartWiz::Remember(std::string_view valuePath, const TVariant& value)
{
    // Stores one value and goes on when that fails: a registry exception is swallowed, and the
    // reason is then fetched from LastHiveStoreTrouble. The user hears of it once at most, since
    // storeTroubleTold_ is not cleared again after the window is built. Exceptions of other types
    // still reach the caller's guard.
    UseSoftwareKey(kWrite);
    try {
        Reg1.WriteValue(valuePath, value);
    } catch (const ERegistryException&) {
        // Told below, once, with the reason.
    }
    const std::string trouble = LastHiveStoreTrouble();
    if (trouble.empty() || storeTroubleTold_)
        return;
    storeTroubleTold_ = true;
    ShowMessageDialog(QString::fromLocal8Bit(trouble) + QLatin1String(kChoicesKeptSuffix), mtWarning);
}

void TfrmStartWiz::SetHelpTip(const QString& text, const QString& spoken)
{
    // A caller passes spoken where the displayed text had to be shortened; without it the same
    // text is shown and announced.
    ui_->lblHelpTip->setText(text);
    FitHelpTip();
    // Told once, as a notification: as the window's description it would be
    // read again when the window comes back from the dialog that led here.
    setAccessibleDescription(QString());
    announcer_->Announce(spoken.isEmpty() ? text : spoken);
}

void TfrmStartWiz::FitHelpTip()
{
    QLabel& tip = *ui_->lblHelpTip;
    // Taking off the growth of the last text gives the layout's own height, so texts do not add
    // up. With a design height of 40, a text that needs 55 gives growth 15 and moves things down
    // by 15; a next one that needs 30 gives growth 0 and a change of -15, which puts all of it
    // back. A label that reports no height for its width returns -1, which counts as no growth.
    const int designHeight = tip.height() - helpTipGrowth_;
    const int growth = std::max(0, tip.heightForWidth(tip.width()) - designHeight);
    const int change = growth - helpTipGrowth_;
    if (change == 0)
        return;
    helpTipGrowth_ = growth;
    // Everything below the tip's panel moves with its lower edge.
    const int panelBottom = ui_->Panel1->geometry().bottom();
    // Only direct children are moved, because deeper ones travel with their parents. The panel's
    // lower edge was taken before the panel is resized below, so the old layout decides what lies
    // beneath it.
    for (QWidget* child : ui_->clientArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->y() > panelBottom)
            child->move(child->x(), child->y() + change);
    }
    tip.resize(tip.width(), tip.height() + change);
    ui_->Panel1->resize(ui_->Panel1->width(), ui_->Panel1->height() + change);
    QWidget& client = *ui_->clientArea;
    client.setFixedHeight(client.height() + change);
}

void TfrmStartWiz::ShowFolder(const std::string& path, QLabel& label, QPushButton& button)
{
    // The label may show a shortened path, so the tool tip and the accessible name carry the whole
    // one. The button gets it too, so a screen reader tells the chosen folder when the focus is on
    // the button.
    const QString text = MessageText(path);
    label.setText(FittedPath(text, label));
    label.setToolTip(text);
    label.setAccessibleName(text);
    button.setAccessibleDescription(text);
}

void TfrmStartWiz::btnOpenFileClick()
{
    // Goes back to step 1 before the dialog opens, so a cancelled dialog leaves step 1 turning and
    // the source folder unchanged.
    Timer3->stop();
    Timer2->stop();
    Enable(*Timer1);
    ShowPlainDigit(step3Frames_);

    UseSoftwareKey(kAllAccess);
    const std::string remembered = ValueText(Reg1.ReadValue(kOpenValue));

    // The empty options leave all three switches off, so only a folder that exists can be chosen
    // as the source.
    const std::optional<QString> chosen = selectDirectory_(this, PathText(remembered), {}, kOpenHelpContext);
    if (!chosen)
        return;
    settings_.SourceDir = PathBytes(*chosen);
    UpdatePreviewItem();

    Remember(kOpenValue, TVariant{settings_.SourceDir});

    // Step 1 is done: its number rests and step 2 turns. The save button is not enabled here; that
    // is left to btnSettingsClick.
    Timer1->stop();
    Enable(*Timer2);
    ShowPlainDigit(step1Frames_);
    ui_->btnSettings->setEnabled(true);
    ui_->btnExamples->setEnabled(true);
    ShowFolder(settings_.SourceDir, *ui_->lblSourceDir, *ui_->btnOpenFile);
    SetHelpTip(QString::fromLatin1(kTipSettings));

    // The step is done all the same; the warning only tells.
    if (IsSameFolder(settings_.SourceDir, "/"))
        ShowMessageOnce(QString::fromLatin1(kRootWarning), QString::fromLatin1(kRootWarningKey));
}

void TfrmStartWiz::btnSettingsClick()
{
    {
        // The result of exec() is not asked for, so Cancel leads on to step 3 as well; the dialog
        // has then put the settings back to valid earlier values. The inner block destroys the
        // dialog before the new tip is announced.
        TfrmDHTML dialog(settings_, this);
        dialog.exec();
    }
    ui_->btnSaveLocation->setEnabled(true);
    Timer2->stop();
    Timer1->stop();
    Enable(*Timer3);
    ShowPlainDigit(step2Frames_);
    ui_->btnSettings->setEnabled(true);
    SetHelpTip(QString::fromLatin1(kTipSaveLocation));
}

void TfrmStartWiz::btnSaveLocationClick()
{
    UseSoftwareKey(kAllAccess);
    settings_.DestDir = ValueText(Reg1.ReadValue(kSaveValueRead));

    const TSelectDirOpts options{.AllowCreate = true, .Prompt = true, .PerformCreate = true};
    const std::optional<QString> chosen =
        selectDirectory_(this, PathText(settings_.DestDir), options, kSaveHelpContext);
    if (!chosen)
        return;
    settings_.DestDir = PathBytes(*chosen);

    // The same folder however it is written: a trailing "/" or a link must not
    // let the source's own pages be rewritten.
    switch (CheckRunFolders(settings_.SourceDir, settings_.DestDir)) {
    case TRunStop::SameFolder:
        WarnWithBeep(QString::fromLatin1(kSameFolderWarning));
        return;
    case TRunStop::DestHoldsSource:
        WarnWithBeep(QString::fromLatin1(kSourceInsideWarning));
        return;
    // Other answers do not stop here; the run goes ahead and its own result is sorted further
    // down.
    default:
        break;
    }

    // Stored only after the check, so a refused destination is not offered again the next time.
    Remember(kSaveValueWrite, TVariant{settings_.DestDir});
    ShowFolder(settings_.DestDir, *ui_->lblDestDir, *ui_->btnSaveLocation);

    // A failure thrown here is shown by the handler's guard; step 3 stays open.
    TRunResult result;
    {
        // The step number stands still meanwhile: each of its frames would
        // be news to a screen reader.
        Timer3->stop();
        // The guard restarts the timer when the block is left, also when the run throws, so step 3
        // does not stay frozen after a failure.
        const auto turnAgain = qScopeGuard([this] { Enable(*Timer3); });
        result = RunWithProgress(settings_, ScriptTexts(), *this);
    }
    // After these stops files may already have been written, so the user gets the result tip and
    // the list of failures and not just an error box.
    switch (result.Stop) {
    case TRunStop::None:
    case TRunStop::DestFull:
    case TRunStop::PageFailed:
    case TRunStop::CopyCancelled:
    case TRunStop::WalkCancelled:
        break;
    default:
        // Nothing was copied: step 3 stays as it was.
        ShowErrorBox(MessageText(result.Message));
        return;
    }
    const QString dest = MessageText(settings_.DestDir);
    // The screen shows the destination shortened to fit the tip, while the announcer speaks it in
    // full.
    SetHelpTip(RunTip(result, FittedPath(dest, *ui_->lblHelpTip)), RunTip(result, dest));
    ShowRunFailures(result);
    // Step 3 stays open for another try unless everything went through.
    if (result.Stop != TRunStop::None || !result.Failures.empty())
        return;
    // The scope guard has set Timer3 going again, so it is stopped once more here. Step 1 then
    // turns, ready for another folder.
    Timer3->stop();
    Enable(*Timer1);
    ShowPlainDigit(step3Frames_);
}

void TfrmStartWiz::btnCloseClick()
{
    close();
}

void TfrmStartWiz::mnuExitClick()
{
    close();
}

void TfrmStartWiz::mnuOtherClick()
{
    TfrmOtherProducts window(this);
    window.exec();
}

void TfrmStartWiz::mnuAboutClick()
{
    TfrmAbout window(this);
    window.exec();
}

void TfrmStartWiz::OpenExamplePage(const char* fileName)
{
    // With the folder "/opt/examples", the target otCurrent and "example1.htm", the page is
    // "/opt/examples/current/example1.htm"; for otIe4 the "current/" part is left out.
    QString folder = ExamplesFolder(QCoreApplication::applicationDirPath());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (settings_.Target == TOutputTarget::otCurrent)
        folder += QLatin1String(kCurrentExamplesFolder);
    // The browser starts in the current folder, as any program started from here.
    const QString page = folder + QLatin1String(fileName);
    // The callback can outlast this call, so it holds its own copy of the path and a QPointer,
    // which turns null when the window is destroyed; then nothing is shown. It runs outside the
    // click handler's guard and therefore brings its own RunHandler.
    const QPointer<TfrmStartWiz> window(this);
    const auto failed = [window, page] {
        if (window)
            RunHandler([&page] { ShowCannotOpen(page); });
    };
    if (!ShellOpen(page, failed))
        ShowCannotOpen(page);
}

void TfrmStartWiz::btnExamplesClick()
{
    OpenExamplePage("index.htm");
}

void TfrmStartWiz::mnuExample1Click()
{
    OpenExamplePage("example1.htm");
}

void TfrmStartWiz::mnuExample2Click()
{
    OpenExamplePage("example2.htm");
}

void TfrmStartWiz::mnuExample3Click()
{
    OpenExamplePage("example3.htm");
}

void TfrmStartWiz::mnuExample4Click()
{
    OpenExamplePage("example4.htm");
}

} // namespace quillory
