// quillory: the wizard that turns a folder of web pages into Dynamic HTML pages.
#include "components/HandlerGuard.h"
#include "engine/settings/EffectSettings.h"
#include "platform/registry/SharedRegistry.h"
#include "ui/Application.h"
#include "ui/FormStartWiz.h"
#include "ui/ShortDateFormat.h"

#include <QIcon>
#include <QLocale>

#include <exception>

using namespace quillory;

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    // A failure before the message loop runs is told, never a crash.
    try {
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/quillory.svg")));
        InitShortDateFormat(QLocale());
        SharedRegistry();

        TEffectSettings settings;
        TfrmStartWiz frmStartWiz(settings);
        frmStartWiz.show();
        return QApplication::exec();
    } catch (...) {
        ShowHandlerFailure(std::current_exception());
        return 1;
    }
}
