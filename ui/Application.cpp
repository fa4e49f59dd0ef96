#include "ui/Application.h"

#include "components/ApplicationTitle.h"
#include "ui/MessageDialogs.h"

#include <exception>

namespace quillory {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Not the display name: that would end up appended to every caption.
    SetApplicationTitle(QStringLiteral("Quillory"));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // The one place where a handler's failure becomes a message.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromLocal8Bit(error.what()));
    }
    return true;
}

} // namespace quillory
