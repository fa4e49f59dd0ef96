#pragma once

#include <QDialog>

#include <cstddef>
#include <memory>

namespace Ui {
class TfrmProgress;
}

namespace quillory {

/// The one progress window of a conversion: what is happening, the file or
/// page at hand in the destination, one bar over the whole run, and Cancel.
/// The copy fills the first quarter of the bar, the conversion the rest; both
/// count finished work only. Its width never changes: a long path is
/// shortened in the middle.
///
/// Cancel, Escape and the close button only ask the run to stop; the owner
/// closes the window (accept) once the run has ended.
class TfrmProgress : public QDialog {
    Q_OBJECT

public:
    explicit TfrmProgress(QWidget* parent = nullptr);
    ~TfrmProgress() override;

    /// The copy is at @p file, with @p done of @p total files copied.
    void ShowCopying(const QString& file, std::size_t done, std::size_t total);
    /// The conversion is at @p page, with @p done of @p total pages converted.
    void ShowConverting(const QString& page, std::size_t done, std::size_t total);

signals:
    /// The user asked the run to stop (once).
    void CancelRequested();

public slots:
    /// Asks the run to stop; the window stays.
    void reject() override;

private:
    void btnCancelClick();
    void ShowStep(const QString& action, const QString& item, int barValue);

    std::unique_ptr<Ui::TfrmProgress> ui_;
    bool cancelAsked_ = false;
};

} // namespace quillory
