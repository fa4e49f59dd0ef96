/*
 * Reports the box's number to accessibility tools whenever its text changes, and finds the TUpDown
 * bound to it among its siblings.
 */
#include "components/UpDownEdit.h"

#include "components/UpDown.h"

#include <QAccessible>

namespace quillory {

TUpDownEdit::TUpDownEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Text that is not a whole number is reported as 0.
        QAccessibleValueChangeEvent event(this, text().toInt());
        QAccessible::updateAccessibility(&event);
    });
}

TUpDown* TUpDownEdit::UpDown() const
{
    if (parentWidget() == nullptr)
        return nullptr;
    for (TUpDown* upDown : parentWidget()->findChildren<TUpDown*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (upDown->buddy() == this)
            return upDown;
    }
    return nullptr;
}

} // namespace quillory
