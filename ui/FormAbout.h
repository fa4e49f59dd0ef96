#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmAbout;
}

namespace quillory {

/// "About Quillory": the product name, the program's file version read from
/// its own version information, the copyright, a contact address and a link
/// to the maker's home page. Made afresh for every showing.
class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget* parent = nullptr);
    ~TfrmAbout() override;

private:
    std::unique_ptr<Ui::TfrmAbout> ui_;
};

} // namespace quillory
