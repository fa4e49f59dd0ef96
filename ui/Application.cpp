#include "ui/Application.h"

#include "components/HandlerGuard.h"

namespace quillory {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // Window handlers catch their own failures; this is the last net for
    // whatever an event handler lets pass.
    bool handled = true;
    RunHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace quillory
