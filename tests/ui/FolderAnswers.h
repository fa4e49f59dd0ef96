#pragma once

#include "ui/FolderDialog.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace quillory::testing {

/// Stands in for the folder dialog: answers each request with the next
/// queued folder (or a cancel) and records how the dialog was asked for. A
/// confirmed folder that the options let the dialog create is created, as
/// the real dialog does once the user agrees.
class TFolderAnswers {
public:
    struct TRequest {
        QString Start;
        TSelectDirOpts Options;
        int HelpContext = 0;
    };

    /// Queues a confirmed @p folder.
    TFolderAnswers& Choose(const QString& folder);
    TFolderAnswers& Choose(const std::string& folder) { return Choose(QString::fromStdString(folder)); }
    /// Queues a cancel.
    TFolderAnswers& Cancel();

    /// The dialog to hand to the window.
    TSelectDirectory Dialog();

    /// Every request so far, in order.
    const std::vector<TRequest>& Requests() const { return requests_; }
    /// How many queued answers are still waiting.
    std::size_t Waiting() const { return answers_.size(); }

private:
    std::optional<QString> Answer(const QString& start, const TSelectDirOpts& options, int helpContext);

    std::deque<std::optional<QString>> answers_;
    std::vector<TRequest> requests_;
};

} // namespace quillory::testing
