/*
 * Checks that starting the original lifetime manager hides only the splash set last and drops the
 * application's hold on it. It also checks that a splash set after the start is not kept. The
 * controller goes through deferred deletion, so its share of the splash is released only once
 * DeferredDelete events are flushed.
 */
#include "ISplash.h"
#include "LifetimeManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TestSupport::TheApplication;

TEST(SplashController, TheStartHidesTheCurrentSplashThenReleasesTheController)
{
    App::Application& app = TheApplication();
    const auto replaced = std::make_shared<TestSupport::FakeSplash>();
    const auto splash = std::make_shared<TestSupport::FakeSplash>();
    app.SetSplash(replaced);
    app.SetSplash(splash);
    // Two owners: this test and the controller.
    ASSERT_EQ(2, splash.use_count());

    TestSupport::OriginalLifetime()->start();
    EXPECT_EQ(1, splash->hides);
    EXPECT_EQ(0, replaced->hides);
    EXPECT_FALSE(app.GetSplash()) << "released at the start";

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(1, splash.use_count()) << "the controller, and its share of the splash, are gone";

    const auto late = std::make_shared<TestSupport::FakeSplash>();
    app.SetSplash(late);
    EXPECT_FALSE(app.GetSplash());
    EXPECT_EQ(1, late.use_count());
}

} // namespace
