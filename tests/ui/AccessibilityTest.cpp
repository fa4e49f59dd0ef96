// What a screen reader finds in each window: every control it can reach
// named, each by its own label.
#include "components/Announcer.h"
#include "components/MessageBoxOnce.h"
#include "tests/support/SmallSite.h"
#include "tests/support/TempHive.h"
#include "tests/ui/ModalAnswers.h"
#include "tests/ui/ShownWizard.h"
#include "ui/FolderDialog.h"
#include "ui/FormAbout.h"
#include "ui/FormDHTML.h"
#include "ui/FormOtherProducts.h"
#include "ui/FormProgress.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace quillory {
namespace {

using ::testing::IsEmpty;

// Turns a role into the words used in the saved trees and in the fault messages. A role without a
// case of its own is written as its number, so an element of an unforeseen kind still shows up in
// the text instead of going missing.
QString RoleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
        return QStringLiteral("push button");
    case QAccessible::ButtonMenu:
        return QStringLiteral("menu button");
    case QAccessible::ComboBox:
        return QStringLiteral("combo box");
    case QAccessible::SpinBox:
        return QStringLiteral("spin box");
    case QAccessible::EditableText:
        return QStringLiteral("text");
    case QAccessible::StaticText:
        return QStringLiteral("label");
    case QAccessible::Graphic:
        return QStringLiteral("image");
    case QAccessible::CheckBox:
        return QStringLiteral("check box");
    case QAccessible::PageTab:
        return QStringLiteral("page tab");
    case QAccessible::PageTabList:
        return QStringLiteral("page tab list");
    case QAccessible::Link:
        return QStringLiteral("link");
    case QAccessible::List:
        return QStringLiteral("list");
    case QAccessible::ListItem:
        return QStringLiteral("list item");
    case QAccessible::Dialog:
        return QStringLiteral("dialog");
    case QAccessible::Window:
        return QStringLiteral("window");
    case QAccessible::Client:
        return QStringLiteral("panel");
    case QAccessible::Grouping:
        return QStringLiteral("group");
    case QAccessible::Border:
        return QStringLiteral("frame");
    case QAccessible::PopupMenu:
        return QStringLiteral("menu");
    case QAccessible::LayeredPane:
        return QStringLiteral("layered pane");
    case QAccessible::MenuBar:
        return QStringLiteral("menu bar");
    case QAccessible::MenuItem:
        return QStringLiteral("menu item");
    case QAccessible::Pane:
        return QStringLiteral("pane");
    case QAccessible::Tree:
        return QStringLiteral("tree");
    case QAccessible::TreeItem:
        return QStringLiteral("tree item");
    case QAccessible::ProgressBar:
        return QStringLiteral("progress bar");
    case QAccessible::Separator:
        return QStringLiteral("separator");
    default:
        return QStringLiteral("role %1").arg(static_cast<int>(role));
    }
}

/// Walks the accessibility tree below a window, as a screen reader does,
/// noting what a reader could not name and writing the tree out as text.
class TTreeWalk {
public:
    // The whole walk is done here, so Faults and Text describe the window as it stood at this
    // moment; a change made afterwards needs a new walk. The window has to have an accessible
    // interface, since the pointer is followed unchecked.
    explicit TTreeWalk(QWidget& window) { Visit(*QAccessible::queryAccessibleInterface(&window), 0); }

    /// The controls that a reader can reach but not name, and names that
    /// carry stray blanks.
    const std::vector<std::string>& Faults() const { return faults_; }
    /// The tree, one line an element: role, name and value.
    const QString& Text() const { return text_; }

    /// The interface of the control called @p objectName, or null.
    QAccessibleInterface* Find(const QString& objectName) const
    {
        // Goes in walking order, a parent before its children, and takes the first match. Elements
        // without an object behind them have no object name and are passed over. Hidden elements
        // are in the list too, so null means that the control is not in the tree at all.
        for (QAccessibleInterface* element : elements_) {
            if (element->object() != nullptr && element->object()->objectName() == objectName)
                return element;
        }
        return nullptr;
    }

private:
    // Notes the element before anything else, then its faults, then goes below it through
    // VisitChildren, which calls back here one level deeper. An invisible element is noted as well
    // but is spared the checks on names.
    void Visit(QAccessibleInterface& element, int depth)
    {
        elements_.push_back(&element);
        const QString name = element.text(QAccessible::Name);
        const QString value = element.text(QAccessible::Value);
        const QAccessible::State state = element.state();
        // Two blanks a level: a button called OK at depth 2 gives four blanks and then push button
        // "OK". A value that is empty or the same as the name is left out.
        text_ += QString(depth * 2, QLatin1Char(' ')) + RoleName(element.role()) + QStringLiteral(" \"") + name
            + QLatin1Char('"') + (value.isEmpty() || value == name ? QString() : QStringLiteral(" = ") + value)
            + (state.invisible ? QStringLiteral(" (hidden)") : QString())
            + (state.disabled ? QStringLiteral(" (disabled)") : QString()) + QLatin1Char('\n');

        const QString where = element.object() != nullptr ? element.object()->objectName() : QStringLiteral("?");
        const auto* widget = qobject_cast<const QWidget*>(element.object());
        // isHidden() holds for a field that was hidden itself, not for one that merely sits in a
        // parent that does not show. So a field on a tab page in the background is no fault here,
        // while one put away by hiding it is, as a reader would still meet it.
        if (element.role() == QAccessible::EditableText && widget != nullptr && widget->isHidden())
            faults_.push_back("hidden text field in the tree: " + where.toStdString());
        // What does not show cannot be reached now; a page of tabs is walked while it shows.
        if (state.invisible) {
            // The children are walked all the same: they belong in the text and in the list that
            // Find searches, and a hidden text field among them still counts as a fault.
            VisitChildren(element, depth);
            return;
        }
        // A name made of blanks counts as none. Unless it belongs to a list item, such a name is
        // reported twice, here and as stray blanks below.
        if (state.focusable && name.trimmed().isEmpty())
            faults_.push_back(
                "unnamed focusable " + RoleName(element.role()).toStdString() + " " + where.toStdString());
        // Pictures need a name even when they cannot take the focus, since a reader comes upon
        // them while going through the window.
        if (element.role() == QAccessible::Graphic && name.isEmpty())
            faults_.push_back("unnamed picture " + where.toStdString());
        // " Size" differs from its trimmed form "Size" and is a fault. List items are exempt and
        // may carry blanks around their text.
        if (state.focusable && element.role() != QAccessible::ListItem && name != name.trimmed())
            faults_.push_back("stray blanks in \"" + name.toStdString() + "\"");
        VisitChildren(element, depth);
    }

    void VisitChildren(QAccessibleInterface& element, int depth)
    {
        // An interface may answer null for a child that it counts, so a gap is skipped rather than
        // followed.
        for (int index = 0; index < element.childCount(); ++index) {
            if (QAccessibleInterface* child = element.child(index))
                Visit(*child, depth + 1);
        }
    }

    // Not owned: Qt keeps these interfaces for as long as their objects live, so the window must
    // outlive the use of what Find returns. They answer from the live widget, so a value read
    // later is the current one.
    std::vector<QAccessibleInterface*> elements_;
    std::vector<std::string> faults_;
    QString text_;
};

/// Records what the program tells screen readers while it lives, in place
/// of the desktop's accessibility bridge, which is switched on meanwhile as
/// a running screen reader switches it on.
class TToldEvents {
public:
    // Copied out of the event while it is being handled, because the event and its source may be
    // gone by the time a test looks at the list.
    struct TEvent {
        QAccessible::Event Type;
        QString Object; ///< the object name of its source
        QAccessible::Role Role;
        QString Name;
    };

    // current_ is set first, since Record follows it unchecked and an event can arrive as soon as
    // the handler is installed. The bridge is switched on last, when everything is ready to
    // listen.
    TToldEvents()
    {
        current_ = this;
        QAccessible::installUpdateHandler(&Record);
        Bridge().setActive(true);
    }
    // Taken down in the reverse order: the handler has to go before current_ is cleared, or a late
    // event would reach Record with a null pointer. Installing null gives the events back to the
    // platform's bridge.
    ~TToldEvents()
    {
        Bridge().setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        current_ = nullptr;
    }
    // A copy would not be the one that current_ points at, yet its destructor would still switch
    // the recording off.
    TToldEvents(const TToldEvents&) = delete;
    TToldEvents& operator=(const TToldEvents&) = delete;

    const std::vector<TEvent>& Events() const { return events_; }

    /// Whether a notification saying @p text came into view.
    bool Announced(const QString& text) const
    {
        // The name must equal the whole text, so a message that was cut short or joined with
        // another does not count. How often it was announced is not looked at.
        return std::any_of(events_.begin(), events_.end(), [&text](const TEvent& event) {
            return event.Type == QAccessible::ObjectShow && event.Role == QAccessible::Notification
                && event.Name == text;
        });
    }

private:
    // Reached through Qt's private headers and followed unchecked, so these tests need a platform
    // plugin that provides accessibility.
    static QPlatformAccessibility& Bridge() { return *QGuiApplicationPrivate::platformIntegration()->accessibility(); }

    // Qt takes a plain function pointer as handler, hence a static function that finds its object
    // through current_. An event without an object or an interface is kept too, with empty names
    // and NoRole, so that the number of events stays true for a test that counts them.
    static void Record(QAccessibleEvent* event)
    {
        QAccessibleInterface* source = event->accessibleInterface();
        current_->events_.push_back(
            {event->type(), event->object() != nullptr ? event->object()->objectName() : QString(),
                source != nullptr ? source->role() : QAccessible::NoRole,
                source != nullptr ? source->text(QAccessible::Name) : QString()});
    }

    // There is one for the whole program, so only one TToldEvents may live at a time: a second
    // would take over the events, and its end would leave the first without any.
    static TToldEvents* current_;
    std::vector<TEvent> events_;
};

TToldEvents* TToldEvents::current_ = nullptr;

/// Keeps @p walk's tree beside the screenshots, for a person to read.
void SaveTree(const TTreeWalk& walk, const QString& name)
{
    // A failed assertion leaves this function only; the calling test is marked as failed but goes
    // on, without the file. Truncate replaces the tree that an earlier run left under the same
    // name.
    const QDir folder(QStringLiteral(QUILLORY_SCREENSHOT_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    QFile file(folder.filePath(QStringLiteral("accessibility-%1.txt").arg(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(walk.Text().toUtf8());
}

// Needed before a walk: widgets report themselves as invisible until they are shown, and a walk
// made too early would skip the checks on names and find nothing wrong.
void ShowAndWait(QWidget& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

using Accessibility = testing::ShownWizard;

TEST_F(Accessibility, EveryWindowNamesEveryControlThatAReaderCanReach)
{
    ShowWizard();
    // Each window is owned by its pointer here and is a child of the wizard as well. This list
    // goes at the end of the test, before the fixture and its window_, and a deleted child takes
    // itself off its parent, so nothing is deleted twice.
    std::vector<std::pair<QString, std::unique_ptr<QWidget>>> windows;
    windows.emplace_back(QStringLiteral("effects"), std::make_unique<TfrmDHTML>(settings_, window_.get()));
    windows.emplace_back(QStringLiteral("folder"),
        std::make_unique<TFolderDialog>(window_.get(), QDir::tempPath(), TSelectDirOpts{}, 1));
    windows.emplace_back(QStringLiteral("about"), std::make_unique<TfrmAbout>(window_.get()));
    windows.emplace_back(QStringLiteral("other-products"), std::make_unique<TfrmOtherProducts>(window_.get()));
    windows.emplace_back(QStringLiteral("progress"), std::make_unique<TfrmProgress>(window_.get()));
    windows.emplace_back(QStringLiteral("message-once"), std::make_unique<TMsgBoxOnce>(window_.get()));

    const TTreeWalk wizard(*window_);
    EXPECT_THAT(wizard.Faults(), IsEmpty()) << wizard.Text().toStdString();
    SaveTree(wizard, QStringLiteral("wizard"));
    for (auto& [name, window] : windows) {
        ShowAndWait(*window);
        auto* pages = window->findChild<QTabWidget*>();
        // A window without tabs is walked once. With tabs there is one walk a page, since names
        // are checked only on the page that shows. Files count pages from 1, so the first page of
        // the effects dialog goes to accessibility-effects-page1.txt.
        for (int page = 0; page < (pages != nullptr ? pages->count() : 1); ++page) {
            if (pages != nullptr)
                pages->setCurrentIndex(page);
            const TTreeWalk walk(*window);
            EXPECT_THAT(walk.Faults(), IsEmpty()) << name.toStdString() << "\n" << walk.Text().toStdString();
            SaveTree(walk, pages != nullptr ? QStringLiteral("%1-page%2").arg(name).arg(page + 1) : name);
        }
        window->hide();
    }
}

TEST_F(Accessibility, TheWizardShowsViewExamplesAsAButtonWithAMenuButtonAndHidesTheScriptHolders)
{
    ShowWizard();
    const TTreeWalk walk(*window_);
    QAccessibleInterface* examples = walk.Find(QStringLiteral("btnExamples"));
    ASSERT_NE(examples, nullptr);
    EXPECT_EQ(examples->role(), QAccessible::Button);
    EXPECT_EQ(examples->text(QAccessible::Name), QStringLiteral("View Examples"));
    // The button and its menu are one element with one child, not two neighbours. Asserted,
    // because the child is followed unchecked in the next lines.
    ASSERT_EQ(examples->childCount(), 1);
    EXPECT_EQ(examples->child(0)->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(examples->child(0)->text(QAccessible::Name), QStringLiteral("View Examples"));
    EXPECT_EQ(walk.Find(QStringLiteral("btnSettings"))->text(QAccessible::Name), QStringLiteral("Settings"));
    // Find also returns hidden elements, so null says more than that the script holders do not
    // show: a reader cannot come upon them in any way.
    EXPECT_EQ(walk.Find(QStringLiteral("memAniScript")), nullptr);
    EXPECT_EQ(walk.Find(QStringLiteral("memNavTest")), nullptr);
    EXPECT_EQ(walk.Find(QStringLiteral("imgNo20"))->text(QAccessible::Name), QStringLiteral("Step 2"));
}

TEST_F(Accessibility, TheEffectsDialogNamesItsListsAndDurationsAndGivesTheirValues)
{
    ShowWizard();
    TfrmDHTML dialog(settings_, window_.get());
    ShowAndWait(dialog);
    const TTreeWalk walk(dialog);
    // One control as a reader must meet it: the object name to find it by, then the role, name and
    // value it has to report when the dialog has just opened.
    struct Named {
        const char* Control;
        QAccessible::Role Role;
        const char* Name;
        const char* Value;
    };
    // Each duration is a pair, a text field and the spinner beside it, and both halves must give
    // the same name and value: txtEnterDur and udEnterDur are both "Page enter duration" with "3".
    for (const Named& control : {Named{"cboSize", QAccessible::ComboBox, "Size", "normal"},
             Named{"cboColor", QAccessible::ComboBox, "Color", "Navy"},
             Named{"cbFontWeight", QAccessible::ComboBox, "Font Weight", "bolder"},
             Named{"cbStyle", QAccessible::ComboBox, "Style", "normal"},
             Named{"cboTransList", QAccessible::ComboBox, "Transition List on Enter", "None"},
             Named{"cboExitTrans", QAccessible::ComboBox, "Transition List on Exit", "None"},
             Named{"cboOtherTrans", QAccessible::ComboBox, "Image Transition", "None"},
             Named{"cboAnimation", QAccessible::ComboBox, "Animation Style", "Spiral"},
             Named{"txtEnterDur", QAccessible::SpinBox, "Page enter duration", "3"},
             Named{"udEnterDur", QAccessible::SpinBox, "Page enter duration", "3"},
             Named{"txtExitDur", QAccessible::SpinBox, "Page exit duration", "3"},
             Named{"udExitDur", QAccessible::SpinBox, "Page exit duration", "3"},
             Named{"txtOtherDur", QAccessible::SpinBox, "Image transition duration", "3"},
             Named{"UpDown3", QAccessible::SpinBox, "Image transition duration", "3"}}) {
        // The tabs need not be turned for this, as the walk also lists the controls of pages that
        // do not show.
        QAccessibleInterface* element = walk.Find(QLatin1String(control.Control));
        ASSERT_NE(element, nullptr) << control.Control;
        EXPECT_EQ(element->role(), control.Role) << control.Control;
        EXPECT_EQ(element->text(QAccessible::Name), QLatin1String(control.Name)) << control.Control;
        EXPECT_EQ(element->text(QAccessible::Value), QLatin1String(control.Value)) << control.Control;
        if (element->role() == QAccessible::SpinBox) {
            // A reader would say the label, "Duration", in place of the name.
            EXPECT_THAT(element->relations(QAccessible::Label), IsEmpty()) << control.Control;
            ASSERT_NE(element->valueInterface(), nullptr) << control.Control;
            // The number is offered by the value interface apart from the text checked above, and
            // the two must agree. The upper end is 60 for each of the durations.
            EXPECT_EQ(element->valueInterface()->currentValue().toString(), QLatin1String(control.Value));
            EXPECT_EQ(element->valueInterface()->maximumValue().toInt(), 60) << control.Control;
        } else if (!element->state().editable) {
            // What a reader asks a list for: the item shown, as text.
            ASSERT_NE(element->textInterface(), nullptr) << control.Control;
            QAccessibleTextInterface& text = *element->textInterface();
            // From 0 to characterCount() is the whole text, so nothing may stand before or after
            // the item shown.
            EXPECT_EQ(text.text(0, text.characterCount()), QLatin1String(control.Value)) << control.Control;
        }
    }
    QAccessibleInterface* spinner = walk.Find(QStringLiteral("udEnterDur"));
    ASSERT_EQ(spinner->childCount(), 2);
    EXPECT_EQ(spinner->child(0)->text(QAccessible::Name), QStringLiteral("Up"));
    EXPECT_EQ(spinner->child(1)->text(QAccessible::Name), QStringLiteral("Down"));
    // One press takes the duration from 3 to 4. The interface found before the press is asked
    // again afterwards, since it reads the spinner at the time of the question.
    spinner->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(spinner->valueInterface()->currentValue().toInt(), 4);
}

TEST_F(Accessibility, TheEffectsDialogTellsEachNewItemOfAListAndEachNewDuration)
{
    ShowWizard();
    TfrmDHTML dialog(settings_, window_.get());
    ShowAndWait(dialog);
    // Created once the dialog is up, so that the events of its opening cannot be taken for those
    // of the keys below.
    const TToldEvents told;
    auto& color = *dialog.findChild<QComboBox*>(QStringLiteral("cboColor"));
    color.setFocus();
    // One item down from Navy, where the list stands when the dialog opens, is Purple.
    QTest::keyClick(&color, Qt::Key_Down);
    // The durations are on the second page, which has to show before the field can take the focus.
    dialog.findChild<QTabWidget*>()->setCurrentIndex(1);
    auto& duration = *dialog.findChild<QLineEdit*>(QStringLiteral("txtEnterDur"));
    duration.setFocus();
    // Up in the text field counts like a press on the spinner: 3 becomes 4.
    QTest::keyClick(&duration, Qt::Key_Up);

    // Kind, source and name must all match in the same event. One such event is enough; its place
    // among the others does not matter.
    const auto said = [&told](QAccessible::Event type, const char* object, const char* name) {
        return std::any_of(told.Events().begin(), told.Events().end(), [&](const TToldEvents::TEvent& event) {
            return event.Type == type && event.Object == QLatin1String(object) && event.Name == QLatin1String(name);
        });
    };
    // The event carries the name of the list, not the new item. The item is what a reader then
    // asks for as the value, so both are checked.
    EXPECT_TRUE(said(QAccessible::TextInserted, "cboColor", "Color"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&color)->text(QAccessible::Value), QStringLiteral("Purple"));
    EXPECT_TRUE(said(QAccessible::ValueChanged, "txtEnterDur", "Page enter duration"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&duration)->valueInterface()->currentValue().toInt(), 4);
}

/// The wizard's steps taken as a screen-reader user takes them, with what
/// they tell.
class AccessibleSteps : public Accessibility {
protected:
    // The point is counted from the button's own upper left corner, so the button must be larger
    // than 10 pixels each way to be hit.
    void Click(const char* button) { QTest::mouseClick(&Child(button), Qt::LeftButton, {}, QPoint(10, 10)); }

    /// Steps 1 and 2 on @p source, the settings dialog closed with OK.
    void ReadyToSave(const std::string& source)
    {
        // Each answer is queued before the click that needs it: the click does not come back until
        // the dialog has closed, so an answer given after it would be too late.
        folders_.Choose(source);
        Click("btnOpenFile");
        answers_.Then("TfrmDHTML", testing::PressOk);
        Click("btnSettings");
    }

    testing::TempHive hive_;
    testing::TModalAnswers answers_;
};

TEST_F(AccessibleSteps, TheWindowCarriesTheFirstInstructionsAndEachNewTipIsAnnouncedOnce)
{
    const testing::TSmallSite site(3);
    ShowWizard();
    // Read with the window as it comes up.
    EXPECT_EQ(
        window_->accessibleDescription(), QStringLiteral("The first step is to select the location of you HTML files"));

    // Starts after the window has come up with the first instructions as its description; the two
    // tips looked for below come from the steps taken after this.
    TToldEvents told;
    ReadyToSave(site / "src");
    EXPECT_TRUE(told.Announced(QStringLiteral("The second step is to Select the Dynamic Html Settings that you "
                                              "would like your NEW Documents to have")));
    EXPECT_TRUE(told.Announced(
        QStringLiteral("The Third and final step is to select a new Location to save the converted documents in.")));
    // Not read with the window again when it comes back after each dialog.
    EXPECT_EQ(window_->accessibleDescription(), QString());
}

TEST_F(AccessibleSteps, ARunTellsAFewEventsASecondNamesItsBarAndAnnouncesTheOutcome)
{
    constexpr std::size_t kPages = 2000;
    // What a screen reader can take in: a few events a second, besides those
    // of the progress window's coming and going and of the steps around it.
    constexpr double kEventsASecond = 6;
    // Added to the allowance by time, so that a very short run is not failed for the events that
    // come with any run.
    constexpr double kEventsAround = 60;
    const testing::TSmallSite site(kPages);
    ShowWizard();
    ReadyToSave(site / "src");
    folders_.Choose(site / "dest");

    TToldEvents told;
    QString barName;
    // Set up before the click, which returns only when the run has ended and the bar may be gone.
    // The wait inside lets the run go on until the bar shows. If it never does, the assertion
    // leaves the lambda and barName stays empty, which fails the comparison below too.
    QTimer::singleShot(0, window_.get(), [this, &barName] {
        QProgressBar* bar = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([this, &bar] {
            bar = window_->findChild<QProgressBar*>(QStringLiteral("pbProgress"));
            return bar != nullptr && bar->isVisible();
        }));
        barName = QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name);
    });
    // The click spans the whole run, so the time around it is the time in which the events were
    // told.
    QElapsedTimer clock;
    clock.start();
    Click("btnSaveLocation");
    const double seconds = static_cast<double>(clock.elapsed()) / 1000;

    EXPECT_EQ(barName, QStringLiteral("Conversion progress"));
    const std::size_t events = told.Events().size();
    std::printf("%zu accessibility events in a run of %zu pages that took %.1f s\n", events, kPages, seconds);
    // Goes into the test report as well, so the count is kept even when the test passes.
    RecordProperty("AccessibilityEvents", static_cast<int>(events));
    // A run of 10 seconds may tell 60 + 6 * 10 = 120 events. One event for each page would be 2000
    // and fail, so progress has to be told by time and not by page.
    EXPECT_LE(static_cast<double>(events), kEventsAround + kEventsASecond * seconds);
    // What follows "into " is left open here, but the text that the announcer holds must have been
    // told word for word.
    const QString& outcome = Child<TAnnouncer>("announcer").Text();
    EXPECT_TRUE(outcome.startsWith(QStringLiteral("Conversion Complete! 2000 pages converted into ")))
        << outcome.toStdString();
    EXPECT_TRUE(told.Announced(outcome));
}

} // namespace
} // namespace quillory
