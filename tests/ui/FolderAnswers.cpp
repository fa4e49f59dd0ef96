/*
 * Keeps the scripted answers in a queue: Choose and Cancel add at the back, and each call of the
 * function from Dialog takes one from the front.
 */
#include "tests/ui/FolderAnswers.h"

#include <QDir>

#include <gtest/gtest.h>

namespace quillory::testing {

TFolderAnswers& TFolderAnswers::Choose(const QString& folder)
{
    answers_.emplace_back(folder);
    return *this;
}

TFolderAnswers& TFolderAnswers::Cancel()
{
    answers_.emplace_back(std::nullopt);
    return *this;
}

TSelectDirectory TFolderAnswers::Dialog()
{
    // Holds this, so the object must outlive the function.
    return [this](QWidget*, const QString& start, const TSelectDirOpts& options, int helpContext) {
        return Answer(start, options, helpContext);
    };
}

std::optional<QString> TFolderAnswers::Answer(const QString& start, const TSelectDirOpts& options, int helpContext)
{
    requests_.push_back({start, options, helpContext});
    if (answers_.empty()) {
        // Fails the test but acts as a cancel, so the caller can finish.
        ADD_FAILURE() << "The folder dialog was asked for with no answer left (start " << start.toStdString() << ")";
        return std::nullopt;
    }
    std::optional<QString> answer = answers_.front();
    answers_.pop_front();
    // mkpath makes missing parents too; a cancel makes nothing.
    if (answer && options.AllowCreate && options.PerformCreate && !QDir(*answer).exists()) {
        EXPECT_TRUE(QDir().mkpath(*answer)) << answer->toStdString();
    }
    return answer;
}

} // namespace quillory::testing
