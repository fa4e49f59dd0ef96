#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmDHTML;
}

namespace quillory {

struct TEffectSettings;

/// "Dynamic HTML Options": the modal dialog in which the user chooses the
/// effects. It owns no data. Creation writes its defaults into the settings,
/// every pick in a list and every change of a check box writes its fields at
/// once (Cancel undoes none of it), and OK also copies the three durations,
/// the font weight and the font style. Create it anew for every showing:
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
};

} // namespace quillory
