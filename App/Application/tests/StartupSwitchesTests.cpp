// The switches run before any application object exists, so this program builds none.

#include "StartupSwitches.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <optional>

namespace {

TEST(HighDpiFix, OnlyTheExactWordNoscaleKeepsQtScalingOff)
{
    struct Case {
        const char* fault;
        std::optional<const char*> policy;
        bool scaling;
    };
    // Only the exact value NOSCALE of TARSEL_DPI_POLICY keeps high-DPI scaling off; unset, empty,
    // other letter case or a trailing blank all turn it on.
    const Case cases[] = {
        {"unset", std::nullopt, true},
        {"NOSCALE", "NOSCALE", false},
        {"lower case is another word", "noscale", true},
        {"a trailing blank is another word", "NOSCALE ", true},
        {"empty", "", true},
        {"another policy", "SCALE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        if (c.policy)
            setenv("TARSEL_DPI_POLICY", *c.policy, 1);
        else
            unsetenv("TARSEL_DPI_POLICY");
        // Cleared before each call, so a true result can only come from HighDpiFix.
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, false);
        App::HighDpiFix();
        EXPECT_EQ(c.scaling, QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling));
    }
    // Removes the variable so later tests see it unset.
    unsetenv("TARSEL_DPI_POLICY");
}

TEST(UseDesktopOpenGL, SetsTheDesktopOpenGLAttribute)
{
    // Cleared first so the check proves UseDesktopOpenGL set it.
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, false);
    App::UseDesktopOpenGL();
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_UseDesktopOpenGL));
}

} // namespace
