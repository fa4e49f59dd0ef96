#pragma once

#include "engine/settings/EffectSettings.h"
#include "tests/ui/FolderAnswers.h"
#include "ui/FormStartWiz.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace quillory::testing {

/// The wizard shown on settings of its own, with the folder dialog answered
/// by the test.
class ShownWizard : public ::testing::Test {
protected:
    void ShowWizard()
    {
        window_ = std::make_unique<TfrmStartWiz>(settings_, folders_.Dialog());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Gone before whatever a derived fixture put in place for it.
    void TearDown() override { window_.reset(); }

    /// The window's child called @p name; throws when there is none, so
    /// that a test fails instead of crashing.
    template <typename T = QWidget>
    T& Child(const char* name) const
    {
        auto* child = window_->findChild<T*>(QLatin1String(name));
        if (child == nullptr)
            throw std::runtime_error(std::string("no child ") + name);
        return *child;
    }

    TEffectSettings settings_;
    TFolderAnswers folders_;
    std::unique_ptr<TfrmStartWiz> window_;
};

} // namespace quillory::testing
