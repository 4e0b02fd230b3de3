// The rules the mediator applies at start: log levels, download servers, network emulation and
// the update checks.

#include "LogLevels.h"
#include "ResourceStart.h"
#include "ShellTestSupport.h"
#include "UpdateChecks.h"

#include "App/ILinksManager.h"
#include "App/UpdateManager.h"
#include "Core/Version.h"
#include "GlobalConstants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ShellTestSupport::ScopedEnvironment;

// One row: the extended switch, the GLOG_v and GLOG_logbuflevel text (null unsets the variable),
// and the verbose and buffer levels ApplyLogLevels must leave behind.
struct LogLevelCase
{
    const char* name;
    bool extended;
    const char* levelVariable;
    const char* bufferVariable;
    int level;
    int bufferLevel;
};

TEST(LogLevelsTest, Table)
{
    const int savedLevel = FLAGS_v;
    const int savedBuffer = FLAGS_logbuflevel;
    // Extended logging sets 4001 and -1 whatever the environment holds; otherwise the variables
    // are read as numbers, and missing or non-numeric text gives 0.
    const LogLevelCase cases[] = {
        {"extended_wins_over_environment", true, "7", "1", 4001, -1},
        {"environment", false, "31", "1", 31, 1},
        {"no_environment_is_zero", false, nullptr, nullptr, 0, 0},
        {"not_a_number_is_zero", false, "loud", "x", 0, 0},
    };
    for (const LogLevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnvironment level("GLOG_v", c.levelVariable);
        const ScopedEnvironment buffer("GLOG_logbuflevel", c.bufferVariable);
        // Both flags start at 99, so a row cannot pass by leaving them untouched.
        FLAGS_v = 99;
        FLAGS_logbuflevel = 99;
        Kaleon::ApplyLogLevels(c.extended);
        EXPECT_EQ(c.level, FLAGS_v);
        EXPECT_EQ(c.bufferLevel, FLAGS_logbuflevel);
    }
    // The flags are global, so they are put back for the tests that follow.
    FLAGS_v = savedLevel;
    FLAGS_logbuflevel = savedBuffer;
}

TEST(ServerAddressTest, Table)
{
    const struct
    {
        const char* name;
        const char* link;
        const char* prepared;
    } cases[] = {
        {"versioned_path_removed", "https://models.tarsel.invalid/%1/%2.%3", "https://models.tarsel.invalid/"},
        {"own_host_upgraded", "http://models.tarsel.invalid/a/http://b", "https://models.tarsel.invalid/a/https://b"},
        {"other_host_keeps_scheme", "http://mirror.example.invalid/x", "http://mirror.example.invalid/x"},
        {"suffix_is_case_sensitive", "http://models.TARSEL.invalid/x", "http://models.TARSEL.invalid/x"},
        {"empty", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.prepared, Kaleon::PrepareServerAddress(QString::fromUtf8(c.link)).toStdString()) << c.name;
}

TEST(OfflineEmulationTest, OptionWinsAndBothAreLogged)
{
    const struct
    {
        const char* name;
        const char* variable;
        std::string option;
        std::string file;
        std::vector<std::string> logged;
    } cases[] = {
        {"both", "/env/a", "/opt/b", "/opt/b", {"Set emulation filename=/env/a", "Set emulation filename=/opt/b"}},
        {"variable_only", "/env/a", "", "/env/a", {"Set emulation filename=/env/a"}},
        {"empty_variable_is_absent", "", "", "", {}},
        {"neither", nullptr, "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnvironment variable("KALEON_OFFLINE_EMULATION_FILE", c.variable);
        // The capture lives for one row only, so each row compares just its own log lines.
        const ShellTestSupport::LogCapture log;
        EXPECT_EQ(c.file, Kaleon::OfflineEmulationFile(c.option));
        EXPECT_EQ(c.logged, log.Lines());
    }
}

TEST(MinorUpdateTest, Table)
{
    // A minor update keeps the running major and is newer: against 2.3.4, versions 2.3.5 and 2.4.0
    // qualify, while the same version, an older one and any other major do not.
    const Core::Version running{2, 3, 4};
    const struct
    {
        Core::Version offered;
        bool minor;
    } cases[] = {
        {{2, 3, 5}, true}, {{2, 4, 0}, true}, {{2, 3, 4}, false}, {{2, 2, 9}, false}, {{3, 0, 0}, false}, {{1, 9, 9}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.minor, Kaleon::IsMinorUpdate(running, c.offered))
            << c.offered.major << "." << c.offered.minor << "." << c.offered.patch;
}

// Links stub that answers only the update-feed key and gives an empty string for every other key.
class FeedLinks : public App::ILinksManager
{
public:
    QString GetUrl(App::URLKeys key) const override
    {
        return key == App::URLKeys::SPARKLE_APPCAST_URL ? QStringLiteral("https://feed.tarsel.invalid/appcast") : QString();
    }
    void OpenUrl(const QString&) override {}
};

TEST(UpdateFeedTest, EnvironmentOverridesTheLinkEvenWhenEmpty)
{
    // The resolver is built once, and the feed is read again under each row's environment.
    const auto resolver = Kaleon::CreateUpdateCheckerResolver(std::make_shared<FeedLinks>());
    EXPECT_TRUE(resolver->IsEnabled());
    const struct
    {
        const char* name;
        const char* variable;
        std::string feed;
    } cases[] = {
        {"link", nullptr, "https://feed.tarsel.invalid/appcast"},
        {"variable", "https://qa.example.invalid/feed", "https://qa.example.invalid/feed"},
        {"empty_variable_means_no_feed", "", ""},
    };
    for (const auto& c : cases) {
        // A variable that is set replaces the link even when it is empty, which leaves no feed;
        // only an unset variable falls back to the link.
        const ScopedEnvironment variable("TARSEL_SPARKLE_APPCAST_URL", c.variable);
        EXPECT_EQ(c.feed, resolver->GetFeedUrl()) << c.name;
    }
}

} // namespace
