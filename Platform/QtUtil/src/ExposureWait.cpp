#include "Util/ExposureWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <climits>

namespace Util {

namespace {

// What the wait's own loop returns when the window is exposed or the bound has passed; an end
// requested of the application returns its own code.
constexpr int kWaited = INT_MIN;

// Ends the loop once the window is exposed, after the exposure (and its paint) is handled.
class ExposureWatch : public QObject
{
public:
    ExposureWatch(QWindow* window, QEventLoop* loop) : m_window(window), m_loop(loop)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose)
            QTimer::singleShot(0, m_loop, [this] {
                if (m_window->isExposed())
                    m_loop->exit(kWaited);
            });
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow* m_window;
    QEventLoop* m_loop;
};

} // namespace

void WaitUntilExposed(const QWidget& widget, int boundMs)
{
    QWindow* window = widget.windowHandle();
    if (window == nullptr || window->isExposed())
        return;
    QEventLoop loop;
    const ExposureWatch watch(window, &loop);
    QTimer::singleShot(boundMs, &loop, [&loop] { loop.exit(kWaited); });
    const int code = loop.exec();
    // QCoreApplication::exit ends only the loops that run when it is called.
    if (code != kWaited)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

} // namespace Util
