#include "components/AccessibleInterfaces.h"

#include "components/Announcer.h"
#include "components/ArrowButton.h"
#include "components/HandlerGuard.h"
#include "components/UpDown.h"
#include "components/UpDownEdit.h"
#include "components/WebLinkLabel.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace quillory {

namespace {

/// A caption as a screen reader should say it: without the "&" that marks
/// its accelerator and without the blanks that only pad it.
QString SpokenCaption(QString caption)
{
    for (qsizetype at = caption.indexOf(QLatin1Char('&')); at >= 0 && at < caption.size();
         at = caption.indexOf(QLatin1Char('&'), at + 1))
        caption.remove(at, 1);
    return caption.trimmed();
}

/// A combo box named by its label: the accessible name, or the label whose
/// buddy it is. Its value is the item shown, which it also offers as its
/// text, all of it selected as a closed list shows it; a screen reader
/// that asks a combo box for its text so says the item, and hears each new
/// one as text put in its place.
class TAccessibleComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TAccessibleComboBox(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("activated(int)"));
        TellNewItems(Combo());
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return Shown();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Combo().view()->isVisible();
        state.editable = Combo().isEditable();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // One that can be typed into has a text box of its own for that.
        if (type == QAccessible::TextInterface && !Combo().isEditable())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    /// The item list, and the edit box of an editable combo box.
    int childCount() const override { return Combo().isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(Combo().view());
        if (index == 1 && Combo().isEditable())
            return QAccessible::queryAccessibleInterface(Combo().lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int index = 0; index < childCount(); ++index) {
            if (this->child(index) == child)
                return index;
        }
        return -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (Combo().view()->isVisible())
            Combo().hidePopup();
        else
            Combo().showPopup();
    }

    // The item shown as read-only text, selected as a whole.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const bool whole = selectionIndex == 0 && !Shown().isEmpty();
        *startOffset = 0;
        *endOffset = whole ? static_cast<int>(Shown().size()) : 0;
    }
    int selectionCount() const override { return Shown().isEmpty() ? 0 : 1; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QComboBox& Combo() const { return *static_cast<QComboBox*>(widget()); }
    QString Shown() const { return Combo().isEditable() ? Combo().lineEdit()->text() : Combo().currentText(); }

    /// Tells every new item of @p combo as text put in, once for the list
    /// however often its interface is made.
    static void TellNewItems(QComboBox& combo)
    {
        static const char* const kTold = "quillory.accessible.tellsNewItems";
        if (combo.isEditable() || combo.property(kTold).toBool())
            return;
        combo.setProperty(kTold, true);
        QObject::connect(&combo, &QComboBox::currentTextChanged, &combo, [list = &combo](const QString& item) {
            QAccessibleTextInsertEvent event(list, 0, item);
            QAccessible::updateAccessibility(&event);
        });
    }
};

/// A control named by its caption, whose press action does what a click
/// does.
class TAccessiblePressable : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return SpokenCaption(Caption());
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            RunHandler([this] { Press(); });
        else
            QAccessibleWidget::doAction(action);
    }

protected:
    virtual QString Caption() const = 0;
    virtual void Press() = 0;
};

/// A TArrowButton: a push button named by its caption, whose arrow part is a
/// menu button of its own.
class TAccessibleArrowButton : public TAccessiblePressable {
public:
    explicit TAccessibleArrowButton(QWidget* widget)
        : TAccessiblePressable(widget, QAccessible::Button)
    {
    }

    int childCount() const override { return 1; }

    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(ArrowPart()) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr && child->object() == ArrowPart() ? 0 : -1;
    }

protected:
    QString Caption() const override { return Button().Caption(); }
    void Press() override { Button().Click(); }

private:
    TArrowButton& Button() const { return *static_cast<TArrowButton*>(widget()); }
    TArrowPart* ArrowPart() const { return Button().findChild<TArrowPart*>(QString(), Qt::FindDirectChildrenOnly); }
};

/// The arrow part of a TArrowButton: a menu button named after its menu (or
/// the button's caption) that drops the menu.
class TAccessibleArrowPart : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit TAccessibleArrowPart(TArrowPart* part)
        : part_(part)
    {
    }

    bool isValid() const override { return part_ != nullptr && Button() != nullptr; }
    QObject* object() const override { return part_; }
    QWindow* window() const override { return parent() != nullptr ? parent()->window() : nullptr; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Button()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !isValid())
            return {};
        const QMenu* menu = Button()->DropDown();
        return SpokenCaption(menu != nullptr && !menu->title().isEmpty() ? menu->title() : Button()->Caption());
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect part = Button()->ArrowPartRect();
        return {Button()->mapToGlobal(part.topLeft()), part.size()};
    }

    QAccessible::Role role() const override { return QAccessible::ButtonMenu; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.invisible = !Button()->isVisible();
        state.disabled = !Button()->isEnabled();
        state.hasPopup = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == showMenuAction() ? QStringList{QStringLiteral("Alt+Down"), QStringLiteral("F4")}
                                          : QStringList{};
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() && isValid() && Button()->isEnabled())
            RunHandler([this] { Button()->PressArrowPart(); });
    }

private:
    TArrowButton* Button() const { return part_ != nullptr ? qobject_cast<TArrowButton*>(part_->parent()) : nullptr; }

    QPointer<TArrowPart> part_;
};

/// A spin box whose number a TUpDown keeps: the value, ends and step of
/// that number.
class TAccessibleSpinBox : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TAccessibleSpinBox(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::SpinBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value && Spinner() != nullptr)
            return QString::number(Spinner()->position());
        return QAccessibleWidget::text(kind);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return Spinner() != nullptr ? Spinner()->position() : 0; }
    void setCurrentValue(const QVariant& value) override
    {
        if (Spinner() != nullptr)
            Spinner()->setPosition(value.toInt());
    }
    QVariant maximumValue() const override { return Spinner() != nullptr ? Spinner()->maximum() : 0; }
    QVariant minimumValue() const override { return Spinner() != nullptr ? Spinner()->minimum() : 0; }
    QVariant minimumStepSize() const override { return Spinner() != nullptr ? Spinner()->singleStep() : 1; }

protected:
    /// The spinner that keeps the number; null when there is none.
    virtual TUpDown* Spinner() const = 0;
};

/// A TUpDown: a spin box named after the box it writes into.
class TAccessibleUpDown : public TAccessibleSpinBox {
public:
    using TAccessibleSpinBox::TAccessibleSpinBox;

    QString text(QAccessible::Text kind) const override
    {
        const QLineEdit* box = Spinner()->buddy();
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty() && box != nullptr)
            return box->accessibleName();
        return TAccessibleSpinBox::text(kind);
    }

protected:
    TUpDown* Spinner() const override { return static_cast<TUpDown*>(widget()); }
};

/// A TUpDownEdit: a spin box named as the box is, whose number the spinner
/// bound to it keeps.
class TAccessibleUpDownEdit : public TAccessibleSpinBox {
public:
    using TAccessibleSpinBox::TAccessibleSpinBox;

protected:
    TUpDown* Spinner() const override { return static_cast<TUpDownEdit*>(widget())->UpDown(); }
};

/// A TWebLinkLabel: a link named by its text, which the press action opens.
class TAccessibleWebLink : public TAccessiblePressable {
public:
    explicit TAccessibleWebLink(QWidget* widget)
        : TAccessiblePressable(widget, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? Link().LinkTo() : TAccessiblePressable::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = TAccessiblePressable::state();
        state.linked = true;
        return state;
    }

protected:
    QString Caption() const override { return Link().text(); }
    void Press() override { Link().Open(); }

private:
    TWebLinkLabel& Link() const { return *static_cast<TWebLinkLabel*>(widget()); }
};

/// A TAnnouncer: a notification whose name is the text announced last.
class TAccessibleAnnouncer : public QAccessibleWidget {
public:
    explicit TAccessibleAnnouncer(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<TAnnouncer*>(widget())->Text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* MakeInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("quillory::TArrowPart"))
        return new TAccessibleArrowPart(static_cast<TArrowPart*>(object));
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    if (className == QLatin1String("QComboBox"))
        return new TAccessibleComboBox(widget);
    if (className == QLatin1String("quillory::TArrowButton"))
        return new TAccessibleArrowButton(widget);
    if (className == QLatin1String("quillory::TUpDown"))
        return new TAccessibleUpDown(widget);
    if (className == QLatin1String("quillory::TUpDownEdit"))
        return new TAccessibleUpDownEdit(widget);
    if (className == QLatin1String("quillory::TWebLinkLabel"))
        return new TAccessibleWebLink(widget);
    if (className == QLatin1String("quillory::TAnnouncer"))
        return new TAccessibleAnnouncer(widget);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(&MakeInterface);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace quillory
