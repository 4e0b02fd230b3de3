#pragma once

#include "ApplicationExport.h"

#include <QObject>
#include <QThread>

#include <chrono>

namespace App {

// Waits, on a thread of its own, until a top-level window of this process is visible: it looks
// at most 40 times, pausing 300 ms after every look, then emits Finished, whether or not a
// window was seen. Only one waiter waits at a time: the waiting state is process-wide.
class APPLICATION_EXPORT OpenWindowWaiter : public QObject
{
    Q_OBJECT

public:
    OpenWindowWaiter();
    // Stops the waiting and returns once the thread has ended (after at most one more look and
    // pause); a waiting thread still emits Finished as it ends.
    ~OpenWindowWaiter() override;

    // GUI thread; once per waiter.
    void Start();

    // Tests shorten the waiting; waiters started later use the new values.
    static void setPollingForTesting(int passes, std::chrono::milliseconds pause);

signals:
    // Once per Start, from the waiter's thread.
    void Finished();

private:
    void Poll();

    QThread m_thread;
};

} // namespace App
