/*
 * Holds small process-wide window helpers. It gives the build's pointer width as text and
 * remembers a main window through a QPointer, so that window reads as null once destroyed. It also
 * keeps an atomic flag telling whether any top-level window is visible, kept current by an
 * application-wide event filter and readable from any thread.
 */
#include "Util/AppBits.h"
#include "Util/SpontaneousDialog.h"
#include "Util/VisibleWindowTracker.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>

namespace Util {

// 8-byte pointers give "64".
std::string AppBits() { return std::to_string(sizeof(void*) * 8); }

namespace {

QPointer<QWidget>& MainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

std::atomic<bool> s_anyVisible{false};

bool ScanVisible()
{
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [](const QWindow* w) { return w->isVisible(); });
}

// Looks again after every show or hide of a window; the look is queued too, because a window
// may tell of its hiding before it counts as hidden.
class Tracker : public QObject
{
public:
    explicit Tracker(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::Expose:
            // Only windows and top-level widgets matter; a child widget showing or hiding triggers
            // no rescan.
            if (watched->isWindowType() || (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())) {
                Refresh();
                QMetaObject::invokeMethod(this, &Tracker::Refresh, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        // Events always pass on untouched.
        return false;
    }

    void Refresh() { s_anyVisible = ScanVisible(); }
};

} // namespace

QWidget* SpontaneousDialog::GetMainWindow() { return MainWindow().data(); }

void SpontaneousDialog::SetMainWindow(QWidget* window) { MainWindow() = window; }

void VisibleWindowTracker::Start()
{
    static QPointer<Tracker> tracker;
    QCoreApplication* application = QCoreApplication::instance();
    // Creates and installs the filter only once; without an application nothing is installed and
    // the flag keeps its value.
    if (!tracker && application) {
        tracker = new Tracker(application);
        application->installEventFilter(tracker);
    }
    if (tracker)
        tracker->Refresh();
}

bool VisibleWindowTracker::AnyVisible() { return s_anyVisible; }

} // namespace Util
