#include "platform/qt/ShellOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

namespace quillory {

namespace {

// The desktop's own opener tells by its exit status whether it found a
// program for the target; Qt's open only tells whether it started.
bool OpenWithOpener(const QString& opener, const QUrl& url, const TOpenFailed& failed)
{
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            failed();
    });
    process->start(opener, {url.isLocalFile() ? url.toLocalFile() : url.toString()});
    if (process->waitForStarted())
        return true;
    delete process;
    return false;
}

bool OpenWithDesktop(const QString& target, const TOpenFailed& failed)
{
    if (target.trimmed().isEmpty())
        return false;
    // A path that exists opens as a file; anything else is taken as an address.
    const QUrl url = QUrl::fromUserInput(target, QDir::currentPath());
    if (!url.isValid())
        return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (failed && !opener.isEmpty())
        return OpenWithOpener(opener, url, failed);
    return QDesktopServices::openUrl(url);
}

TShellOpener& CurrentOpener()
{
    static TShellOpener opener = OpenWithDesktop;
    return opener;
}

} // namespace

bool ShellOpen(const QString& target, const TOpenFailed& failed)
{
    return CurrentOpener()(target, failed);
}

TShellOpener SetShellOpener(TShellOpener opener)
{
    return std::exchange(CurrentOpener(), std::move(opener));
}

} // namespace quillory
