#pragma once

#include "engine/settings/EffectSettings.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmDHTML;
}

namespace quillory {

/// "Dynamic HTML Options": the modal dialog in which the user chooses the
/// effects. It owns no data. Creation writes its defaults into the settings,
/// every pick in a list and every change of a check box writes its fields at
/// once, and OK also copies the three durations, the font weight and the
/// font style. Cancel, Escape and the close button put the settings back as
/// they were when the dialog opened. Create it anew for every showing:
///
///     TfrmDHTML dialog(settings, parent);
///     dialog.exec();
class TfrmDHTML : public QDialog {
    Q_OBJECT

public:
    /// Builds the dialog and writes its defaults into @p settings, which must
    /// outlive it.
    explicit TfrmDHTML(TEffectSettings& settings, QWidget* parent = nullptr);
    ~TfrmDHTML() override;

public slots:
    /// Closes the dialog and puts the settings back as they were when it
    /// opened.
    void reject() override;

private:
    void FitTabCaptions();
    void NamePopUpLists();
    void LoadItemLists();
    void FormCreate();

    void cboSizeChange();
    void cboColorChange();
    void cboTransListChange();
    void cboExitTransChange();
    void cboOtherTransChange();
    void cboAnimationChange();
    void chkAniHeadingsClick(bool ticked);
    void chkAniImagesClick(bool ticked);
    void btnOKClick();
    void btnCancelClick();

    std::unique_ptr<Ui::TfrmDHTML> ui_;
    TEffectSettings& settings_;
    /// The settings as the dialog found them, for Cancel.
    const TEffectSettings opened_;
};

} // namespace quillory
