#include "components/HandlerGuard.h"

#include "components/MessageDialogs.h"
#include "text/EscapedText.h"

#include <QString>

namespace quillory {

void ShowHandlerFailure(std::exception_ptr failure) noexcept
{
    try {
        QString text = QStringLiteral("An unexpected error occurred.");
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            text = QString::fromLocal8Bit(EscapeControls(error.what()));
        } catch (...) {
        }
        ShowErrorBox(text);
    } catch (...) {
        // The box itself failed (no memory left): there is nothing left to tell the user with.
    }
}

} // namespace quillory
