#pragma once

#include <glog/logging.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// Collects the log lines of every thread while it lives.
class LogCapture final : public google::LogSink
{
public:
    LogCapture();
    ~LogCapture() override;

    void send(google::LogSeverity severity, const char* fullFilename, const char* baseFilename, int line,
              const google::LogMessageTime& time, const char* message, std::size_t length) override;

    std::vector<std::pair<google::LogSeverity, std::string>> lines() const;
    // Lines of that severity that contain the text.
    int Count(google::LogSeverity severity, const std::string& text) const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<google::LogSeverity, std::string>> m_lines;
};

} // namespace TestSupport
