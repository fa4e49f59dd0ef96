#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmOtherProducts;
}

namespace quillory {

/// "Also by Tamberlow Software": a few words about another program of the
/// same maker, with a link to its web page. Made afresh for every showing.
class TfrmOtherProducts : public QDialog {
    Q_OBJECT

public:
    explicit TfrmOtherProducts(QWidget* parent = nullptr);
    ~TfrmOtherProducts() override;

private:
    std::unique_ptr<Ui::TfrmOtherProducts> ui_;
};

} // namespace quillory
