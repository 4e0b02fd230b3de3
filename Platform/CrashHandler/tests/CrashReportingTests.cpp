#include "CrashHandler/SentryBreadCrumbsLogSink.h"
#include "Tracking/CrashHandlerInitializer.h"

#include <gtest/gtest.h>

namespace {

TEST(BreadCrumbsTest, KeepsTheLatestMessagesOfTheChosenSeveritiesWhileItLives)
{
    const Tracking::CrashHandlerInitializer first(0);
    const Tracking::CrashHandlerInitializer second(0);
    std::vector<std::string> crumbs;
    {
        CrashHandler::SentryBreadCrumbsLogSink sink({google::GLOG_WARNING, google::GLOG_ERROR});
        LOG(INFO) << "not kept";
        for (std::size_t i = 0; i < CrashHandler::SentryBreadCrumbsLogSink::kCapacity + 2; ++i)
            LOG(WARNING) << "warning " << i;
        LOG(ERROR) << "last";
        crumbs = sink.BreadCrumbs();
    }
    ASSERT_EQ(CrashHandler::SentryBreadCrumbsLogSink::kCapacity, crumbs.size());
    EXPECT_NE(std::string::npos, crumbs.front().find("warning 3")) << crumbs.front();
    EXPECT_NE(std::string::npos, crumbs.back().find("last")) << crumbs.back();
    EXPECT_NE(std::string::npos, crumbs.back().find("CrashReportingTests.cpp:")) << "the place is kept";
    LOG(ERROR) << "logging goes on after the sink is gone";
}

} // namespace
