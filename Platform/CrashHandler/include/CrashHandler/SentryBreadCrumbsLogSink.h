#pragma once

#include "CrashHandlerExport.h"

#include <glog/logging.h>

#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace CrashHandler {

// Keeps the latest log messages of the given severities (0 information, 1 warning, 2 error,
// 3 fatal) as breadcrumbs for a crash report, from construction to destruction. They stay in the
// process: nothing is sent. Any thread may log meanwhile.
class CRASH_HANDLER_EXPORT SentryBreadCrumbsLogSink : public google::LogSink
{
public:
    static constexpr std::size_t kCapacity = 100;

    explicit SentryBreadCrumbsLogSink(std::set<int> severities);
    ~SentryBreadCrumbsLogSink() override;
    SentryBreadCrumbsLogSink(const SentryBreadCrumbsLogSink&) = delete;
    SentryBreadCrumbsLogSink& operator=(const SentryBreadCrumbsLogSink&) = delete;

    // Called by glog with its sink lock held: must not log.
    void send(google::LogSeverity severity, const char* fullFilename, const char* baseFilename, int line,
              const google::LogMessageTime& time, const char* message, size_t messageLength) override;

    // The kept messages, oldest first.
    std::vector<std::string> BreadCrumbs() const;

private:
    const std::set<int> m_severities;
    mutable std::mutex m_mutex;
    std::deque<std::string> m_crumbs;
};

} // namespace CrashHandler
