/*
 * Holds the frame state that the drawing thread writes and the GUI thread reads, all under one
 * mutex. In thread-painted mode Qt painting is switched off and only the counters move. Otherwise
 * ShowFrame keeps the latest frame and queues an update, and paintEvent draws that frame. BeginRun
 * resets the per-run record, so each run's first index is captured.
 */
#include "SplashWindow_p.h"

#include "Util/QueuedCall.h"

#include <QPainter>

namespace App {

SplashWindow::SplashWindow(const QSize& size, bool paintedByThread)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_paintedByThread(paintedByThread)
{
    setObjectName(QStringLiteral("win32splash"));
    // A splash that took the focus would make the application active, which hides the splash.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(size);
    if (m_paintedByThread) {
        // The drawing thread owns the pixels; Qt must never paint over them.
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
    }
}

void SplashWindow::ShowFrame(const QImage& frame, int index)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_framesShown;
        // Only the first ShowFrame after BeginRun records its index. For example, after a restart
        // that draws frame 0 first, FirstIndexOfRun returns 0.
        if (!m_runHasFrame) {
            m_firstIndexOfRun = index;
            m_runHasFrame = true;
        }
        // Counters still advance here, but no frame is kept and no repaint is asked for.
        if (m_paintedByThread)
            return;
        m_frame = frame;
    }
    // This is queued outside the lock because update must run on the GUI thread, not the calling
    // drawing thread.
    Util::InvokeQueued(this, [this] { update(); }, Qt::QueuedConnection);
}

void SplashWindow::BeginRun()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    ++m_runs;
    m_runHasFrame = false;
}

int SplashWindow::FirstIndexOfRun() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_firstIndexOfRun;
}

std::uint64_t SplashWindow::Runs() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_runs;
}

std::uint64_t SplashWindow::FramesShown() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_framesShown;
}

QPaintEngine* SplashWindow::paintEngine() const { return m_paintedByThread ? nullptr : QWidget::paintEngine(); }

void SplashWindow::paintEvent(QPaintEvent*)
{
    if (m_paintedByThread)
        return;
    QPainter painter(this);
    // The lock keeps ShowFrame from replacing m_frame mid-draw. A null frame means nothing has
    // arrived yet, so the background is filled.
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_frame.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawImage(0, 0, m_frame);
}

} // namespace App
