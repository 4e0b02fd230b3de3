/*
 * Collects glog output for tests: constructing the object registers it as a log sink, destruction
 * removes it. send may be called from any thread and appends each message under the mutex. lines
 * copies the list under that lock, and Count filters the copy.
 */
#include "LogCapture.h"

namespace TestSupport {

LogCapture::LogCapture()
{
    google::AddLogSink(this);
}

LogCapture::~LogCapture()
{
    google::RemoveLogSink(this);
}

void LogCapture::send(google::LogSeverity severity, const char*, const char*, int, const google::LogMessageTime&,
                      const char* message, std::size_t length)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.emplace_back(severity, std::string(message, length));
}

std::vector<std::pair<google::LogSeverity, std::string>> LogCapture::lines() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

int LogCapture::Count(google::LogSeverity severity, const std::string& text) const
{
    int count = 0;
    // Counts lines whose severity matches exactly and whose text contains the given substring.
    for (const auto& [lineSeverity, line] : lines())
        count += lineSeverity == severity && line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

} // namespace TestSupport
