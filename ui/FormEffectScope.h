#pragma once

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class TfrmEffectScope;
}

namespace quillory {

/// Where the effects for today's browsers go: the selectors of the elements
/// they stay inside and of those they stay out of. OK takes only lists a
/// browser takes, and says what is wrong with any other.
class TfrmEffectScope : public QDialog {
    Q_OBJECT

public:
    TfrmEffectScope(const std::string& onlyInside, const std::string& skipInside, QWidget* parent = nullptr);
    ~TfrmEffectScope() override;

    /// The lists as accepted with OK.
    std::string OnlyInside() const;
    std::string SkipInside() const;

private:
    void btnOKClick();

    std::unique_ptr<Ui::TfrmEffectScope> ui_;
};

} // namespace quillory
