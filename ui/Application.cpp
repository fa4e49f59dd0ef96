#include "ui/Application.h"

#include "components/AccessibleInterfaces.h"
#include "components/ApplicationTitle.h"
#include "components/HandlerGuard.h"

namespace quillory {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Not the display name: that would end up appended to every caption.
    SetApplicationTitle(QStringLiteral("Quillory"));
    InstallAccessibleInterfaces();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // Window handlers catch their own failures; this is the last net for
    // whatever an event handler lets pass.
    bool handled = true;
    RunHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace quillory
