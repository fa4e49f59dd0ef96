/*
 * Makes each window of the table without showing it and compares its caption twice: as the widget
 * holds it, and as Qt's platform layer would pass it to the desktop. The second check catches an
 * application name added to the caption.
 */
#include "components/MessageBoxOnce.h"
#include "engine/settings/EffectSettings.h"
#include "ui/FolderDialog.h"
#include "ui/FormAbout.h"
#include "ui/FormDHTML.h"
#include "ui/FormOtherProducts.h"
#include "ui/FormStartWiz.h"

#include <qpa/qplatformwindow.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillory {
namespace {

/// What the X11 and Wayland platforms hand the desktop as a window's title.
class TPlatformTitle : public QPlatformWindow {
public:
    // formatWindowTitle is protected, and deriving from its class is what opens it to the test; no
    // object is made. It adds the separator and the application's display name when one is set and
    // the title does not already end with it.
    static QString Of(const QWidget& window)
    {
        return formatWindowTitle(window.windowTitle(), QStringLiteral(" \u2014 "));
    }
};

struct TitleCase {
    const char* Name;
    // A function and not a finished window, because the table is built before the tests run and a
    // widget needs the application object.
    std::function<std::unique_ptr<QWidget>(TEffectSettings&)> Make;
    const char* Caption;
    // Without this, GoogleTest would print the bytes of the case in its messages.
    friend void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.Name; }
};

class WindowTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(WindowTitle, ReachesThePlatformAsTheWindowsOwnCaption)
{
    // Declared before the window so that it outlives it, as the window may refer to it.
    TEffectSettings settings;
    const std::unique_ptr<QWidget> window = GetParam().Make(settings);
    EXPECT_EQ(window->windowTitle(), QLatin1String(GetParam().Caption));
    EXPECT_EQ(TPlatformTitle::Of(*window), QLatin1String(GetParam().Caption));
}

// The last argument names each test after its Name, so these must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, WindowTitle,
    ::testing::Values(
        TitleCase{"Wizard",
            [](TEffectSettings& settings) { return std::make_unique<TfrmStartWiz>(settings); },
            "Quillory"},
        TitleCase{"Settings",
            [](TEffectSettings& settings) { return std::make_unique<TfrmDHTML>(settings); },
            "Dynamic HTML Options"},
        TitleCase{"About", [](TEffectSettings&) { return std::make_unique<TfrmAbout>(); }, "About Quillory"},
        TitleCase{"OtherProducts", [](TEffectSettings&) { return std::make_unique<TfrmOtherProducts>(); },
            "Also by Tamberlow Software"},
        TitleCase{"FolderDialog",
            [](TEffectSettings&) { return std::make_unique<TFolderDialog>(nullptr, QString(), TSelectDirOpts{}, 0); },
            "Select Directory"},
        TitleCase{"MessageOnce", [](TEffectSettings&) { return std::make_unique<TMsgBoxOnce>(); }, "Quillory"}),
    [](const ::testing::TestParamInfo<TitleCase>& param) { return std::string(param.param.Name); });

} // namespace
} // namespace quillory
