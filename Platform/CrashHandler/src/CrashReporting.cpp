#include "CrashHandler/SentryBreadCrumbsLogSink.h"
#include "Tracking/CrashHandlerInitializer.h"

#include <signal.h>

namespace Tracking {

CrashHandlerInitializer::CrashHandlerInitializer(int)
{
    static std::once_flag once;
    std::call_once(once, [] {
        // glog takes SIGTERM as well, but a request to end (logout, shutdown) is no crash: it
        // keeps the disposition it had, and the program decides how to end on it.
        struct sigaction endRequest {};
        ::sigaction(SIGTERM, nullptr, &endRequest);
        google::InstallFailureSignalHandler();
        ::sigaction(SIGTERM, &endRequest, nullptr);
    });
}

CrashHandlerInitializer::~CrashHandlerInitializer() = default;

} // namespace Tracking

namespace CrashHandler {

SentryBreadCrumbsLogSink::SentryBreadCrumbsLogSink(std::set<int> severities) : m_severities(std::move(severities))
{
    google::AddLogSink(this);
}

SentryBreadCrumbsLogSink::~SentryBreadCrumbsLogSink() { google::RemoveLogSink(this); }

void SentryBreadCrumbsLogSink::send(google::LogSeverity severity, const char*, const char* baseFilename, int line,
                                    const google::LogMessageTime&, const char* message, size_t messageLength)
{
    if (m_severities.count(severity) == 0)
        return;
    std::string crumb = std::string(baseFilename) + ":" + std::to_string(line) + " " + std::string(message, messageLength);
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_crumbs.size() == kCapacity)
        m_crumbs.pop_front();
    m_crumbs.push_back(std::move(crumb));
}

std::vector<std::string> SentryBreadCrumbsLogSink::BreadCrumbs() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return {m_crumbs.begin(), m_crumbs.end()};
}

} // namespace CrashHandler
