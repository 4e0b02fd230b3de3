#pragma once

#include "SplashWindow_p.h"
#include "TestSupport/QtTestRun.h"

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace SplashTest {

// The splash's window, found the way a person would: the one top-level window of its kind.
inline App::SplashWindow* FindWindow()
{
    App::SplashWindow* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<App::SplashWindow*>(widget))
            found = window;
    return found;
}

inline std::vector<QImage> DecodedFrames()
{
    std::vector<QImage> frames;
    QImageReader reader(QStringLiteral(":/Splash/splash.gif"));
    QImage image;
    while (reader.read(&image))
        frames.push_back(image.convertToFormat(QImage::Format_RGB32));
    return frames;
}

inline bool WaitUntil(const std::function<bool()>& pred, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return pred();
}

// Collects the error lines logged while it lives.
class ErrorLog : public google::LogSink
{
public:
    ErrorLog() { google::AddLogSink(this); }
    ~ErrorLog() override { google::RemoveLogSink(this); }
    void send(google::LogSeverity severity, const char*, const char*, int, const google::LogMessageTime&,
              const char* message, size_t length) override
    {
        if (severity < google::GLOG_ERROR)
            return;
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.emplace_back(message, length);
    }
    std::vector<std::string> Lines()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// The test programs' main: one widget application on the given platform, glog to stderr.
inline int RunAll(int argc, char** argv, const char* platform)
{
    qputenv("QT_QPA_PLATFORM", platform);
    return TestSupport::RunQtTests<QApplication>(argc, argv);
}

} // namespace SplashTest
