#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <mutex>

namespace App {

// The splash's window. Its frames come from the drawing thread: either straight onto the X
// window (the widget then never paints), or through Show, which keeps the latest frame for
// the next paint.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    SplashWindow(const QSize& size, bool paintedByThread);

    // Thread-safe: keeps the frame and asks the GUI thread for a repaint.
    void ShowFrame(const QImage& frame, int index);
    // A new drawing run starts; its first frame is recorded (the restart rule is observable).
    void BeginRun();

    // For tests: what the last run drew first, how many runs began, how many frames came.
    int FirstIndexOfRun() const;
    std::uint64_t Runs() const;
    std::uint64_t FramesShown() const;

    QPaintEngine* paintEngine() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const bool m_paintedByThread;
    mutable std::mutex m_mutex;
    QImage m_frame;
    int m_firstIndexOfRun = -1;
    std::uint64_t m_runs = 0;
    std::uint64_t m_framesShown = 0;
    bool m_runHasFrame = false;
};

} // namespace App
