/*
 * Asks for two CSS selector lists and lets OK through only when neither holds a problem that
 * SelectorListProblem reports. The constructor fills the fields from the caller's lists, and the
 * caller reads them back through the getters once the dialog was accepted.
 */
#include "ui/FormEffectScope.h"

#include "ui_FormEffectScope.h"

#include "components/HandlerGuard.h"
#include "components/MessageDialogs.h"
#include "engine/settings/SelectorList.h"
#include "ui/KeyboardFocus.h"
#include "ui/WindowPlacement.h"

#include <QLineEdit>
#include <QPushButton>

namespace quillory {

namespace {

// The check and the getters trim alike, so the text that btnOKClick tested is the text the caller
// gets.
std::string Trimmed(const QLineEdit& field)
{
    return field.text().trimmed().toStdString();
}

} // namespace

TfrmEffectScope::TfrmEffectScope(const std::string& onlyInside, const std::string& skipInside, QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::TfrmEffectScope>())
{
    ui_->setupUi(this);
    ui_->edtOnlyInside->setText(QString::fromStdString(onlyInside));
    ui_->edtSkipInside->setText(QString::fromStdString(skipInside));
    ui_->btnBox->button(QDialogButtonBox::Ok)->setAccessibleName(tr("OK"));
    ui_->btnBox->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Cancel"));
    connect(ui_->btnBox, &QDialogButtonBox::accepted, this, Guarded(this, &TfrmEffectScope::btnOKClick));
    connect(ui_->btnBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    PlaceDialog(*this);
    ShowFocusRing(*this);
}

TfrmEffectScope::~TfrmEffectScope() = default;

std::string TfrmEffectScope::OnlyInside() const
{
    return Trimmed(*ui_->edtOnlyInside);
}

std::string TfrmEffectScope::SkipInside() const
{
    return Trimmed(*ui_->edtSkipInside);
}

void TfrmEffectScope::btnOKClick()
{
    // An empty list passes unchecked, and so does one of blanks, which the trim empties. The first
    // list with a problem takes the focus and keeps the dialog open, so the second field is judged
    // only once the first is right.
    for (QLineEdit* field : {ui_->edtOnlyInside, ui_->edtSkipInside}) {
        const std::string list = Trimmed(*field);
        if (list.empty())
            continue;
        if (const std::string problem = SelectorListProblem(list); !problem.empty()) {
            field->setFocus();
            ShowErrorBox(tr("%1 takes CSS selectors separated by commas: %2")
                             .arg(field->accessibleName(), QString::fromStdString(problem)));
            return;
        }
    }
    accept();
}

} // namespace quillory
