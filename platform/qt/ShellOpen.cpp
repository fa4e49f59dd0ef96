#include "platform/qt/ShellOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include <utility>

namespace quillory {

namespace {

bool OpenWithDesktop(const QString& target)
{
    if (target.trimmed().isEmpty())
        return false;
    // A path that exists opens as a file; anything else is taken as an address.
    const QUrl url = QUrl::fromUserInput(target, QDir::currentPath());
    return url.isValid() && QDesktopServices::openUrl(url);
}

TShellOpener& CurrentOpener()
{
    static TShellOpener opener = OpenWithDesktop;
    return opener;
}

} // namespace

bool ShellOpen(const QString& target)
{
    return CurrentOpener()(target);
}

TShellOpener SetShellOpener(TShellOpener opener)
{
    return std::exchange(CurrentOpener(), std::move(opener));
}

} // namespace quillory
