#include "Extensions/OpenWindowWaiter.h"

#include "Util/VisibleWindowTracker.h"

#include <atomic>

namespace App {

namespace {

std::atomic<bool> s_waiting{false};
std::atomic<int> s_passes{40};
std::atomic<int> s_pauseMs{300};

} // namespace

OpenWindowWaiter::OpenWindowWaiter()
{
    moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, this, &OpenWindowWaiter::Poll);
    // Direct: quitting is safe from the waiter's thread, and a quit before its loop runs counts.
    connect(this, &OpenWindowWaiter::Finished, &m_thread, &QThread::quit, Qt::DirectConnection);
}

OpenWindowWaiter::~OpenWindowWaiter()
{
    s_waiting = false;
    m_thread.quit();
    m_thread.wait();
}

void OpenWindowWaiter::Start()
{
    // The windows are watched on the GUI thread; the waiter's thread only reads the answer.
    Util::VisibleWindowTracker::Start();
    s_waiting = true;
    m_thread.start(QThread::InheritPriority);
}

void OpenWindowWaiter::setPollingForTesting(int passes, std::chrono::milliseconds pause)
{
    s_passes = passes;
    s_pauseMs = static_cast<int>(pause.count());
}

void OpenWindowWaiter::Poll()
{
    const int passes = s_passes;
    const auto pause = static_cast<unsigned long>(s_pauseMs.load());
    for (int pass = 0; s_waiting && pass < passes; ++pass) {
        if (Util::VisibleWindowTracker::AnyVisible())
            s_waiting = false;
        QThread::msleep(pause);
    }
    emit Finished();
}

} // namespace App
