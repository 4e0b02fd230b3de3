#include "Util/ExposureWait.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <climits>

namespace Util {

namespace {

// What the wait's own loop returns when the window is exposed or the bound has passed; an end
// requested of the application returns its own code.
constexpr int kWaited = INT_MIN;

// Ends the loop once the window is exposed, after the exposure (and its paint) is handled; notes a
// close of the widget.
class ExposureWatch : public QObject
{
public:
    ExposureWatch(QWidget* widget, QWindow* window, QEventLoop* loop) : m_window(window), m_loop(loop)
    {
        window->installEventFilter(this);
        widget->installEventFilter(this);
    }

    bool CloseAsked() const { return m_closeAsked; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window && event->type() == QEvent::Close)
            m_closeAsked = true;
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
    bool m_closeAsked = false;
};

// Whether closing widget would have ended the application's loop, by Qt's rule for the last
// window: no other window that ends the application on its close is left open.
bool WasLastWindow(const QWidget& widget)
{
    if (!QGuiApplication::quitOnLastWindowClosed() || !widget.testAttribute(Qt::WA_QuitOnClose) || widget.isVisible())
        return false;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other->isVisible() && other->parentWidget() == nullptr && other->testAttribute(Qt::WA_QuitOnClose))
            return false;
    }
    return true;
}

// QCoreApplication::exit ends only the loops that run when it is called: the application's loop,
// which starts later, gets it queued.
void PassOn(int code)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

} // namespace

void WaitUntilExposed(QWidget& widget, int boundMs)
{
    QWindow* window = widget.windowHandle();
    if (window == nullptr || window->isExposed())
        return;
    const QPointer<QWidget> guarded(&widget);
    QEventLoop loop;
    const ExposureWatch watch(&widget, window, &loop);
    QTimer::singleShot(boundMs, &loop, [&loop] { loop.exit(kWaited); });
    const int code = loop.exec();
    if (code != kWaited)
        PassOn(code);
    else if (watch.CloseAsked() && !guarded.isNull() && WasLastWindow(widget))
        PassOn(0);
}

} // namespace Util
