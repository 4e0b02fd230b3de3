#include "AnimatedSplash.h"

#include "SplashWindow_p.h"
#include "XcbBlitter_p.h"

#include "Util/ExposureWait.h"
#include "Util/QueuedCall.h"
#include "Util/StopOnExit.h"

#include <glog/logging.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QIcon>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace App {

namespace {

constexpr const char* kClassName = "win32splash";
constexpr QSize kFallbackSize(498, 275);
constexpr int kStartPumpMs = 301;
// How often the last frame of a finished animation is drawn again.
constexpr int kStillFramePeriodMs = 100;

QString& AnimationFolder()
{
    static QString folder = QStringLiteral(":/Splash/");
    return folder;
}

// One splash window at a time, as one registered window class would allow.
std::atomic<bool> s_classRegistered{false};

struct Frame
{
    QImage image;
    int delayMs = 0;
};

// Only the first frame is read here: it sizes the window and shows until the drawing thread's
// first frame arrives. The thread decodes the others one at a time, so that the whole movie never
// sits in memory for the life of the process.
struct Animation
{
    QString file;
    QImage firstFrame;
    int loopCount = 0; // extra plays after the first; negative plays forever

    static Animation Load()
    {
        Animation animation;
        const QFileInfoList gifs =
            QDir(AnimationFolder()).entryInfoList({QStringLiteral("*.gif")}, QDir::Files, QDir::Unsorted);
        if (gifs.isEmpty())
            return animation;
        animation.file = gifs.first().absoluteFilePath();
        QImageReader reader(animation.file);
        animation.loopCount = reader.loopCount();
        QImage image;
        if (reader.read(&image))
            animation.firstFrame = image.convertToFormat(QImage::Format_RGB32);
        return animation;
    }

    QSize Size() const { return firstFrame.size(); }
};

// The frames of one animation in order, decoded as they are asked for; each pass has a reader
// of its own, owned by the drawing thread.
class FrameSequence
{
public:
    explicit FrameSequence(const QString& file) : m_file(file) { Restart(); }

    void Restart() { m_reader = std::make_unique<QImageReader>(m_file); }

    // False at the end of the pass (or when the file holds no frame).
    bool Next(Frame& frame)
    {
        QImage image;
        if (m_file.isEmpty() || !m_reader->read(&image))
            return false;
        frame = {image.convertToFormat(QImage::Format_RGB32), m_reader->nextImageDelay()};
        return true;
    }

private:
    QString m_file;
    std::unique_ptr<QImageReader> m_reader;
};

QPoint CentredOn(const QRect& desktop, const QSize& size)
{
    return {desktop.x() + desktop.width() / 2 - size.width() / 2, desktop.y() + desktop.height() / 2 - size.height() / 2};
}

} // namespace

struct AnimatedSplash::Impl
{
    std::unique_ptr<SplashWindow> m_window;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    Animation m_movie;
    QRect m_textRect;

    std::recursive_mutex m_mutex;
    std::string m_text;
    QColor m_textColor = Qt::black;
    QFont m_font;

    // Lets a stop end the drawing thread's sleep at once instead of after the frame delay.
    std::mutex m_sleepMutex;
    std::condition_variable m_wake;

    bool m_registered = false;
    bool m_xcb = false;
    std::uint32_t m_nativeWindow = 0;

    void RequestStop()
    {
        {
            const std::lock_guard<std::mutex> lock(m_sleepMutex);
            m_stop.exchange(true);
        }
        m_wake.notify_all();
    }

    void JoinThread()
    {
        if (!m_thread.joinable())
            return;
        RequestStop();
        m_thread.join();
    }

    // Qt calls exit() from the GUI thread when its X connection breaks, whatever that thread was
    // doing, and exit() destroys Qt's statics (the image plugins, the fonts) under a drawing thread
    // still using them: the exit stop of the thread that showed the splash joins the drawing thread.
    std::unique_ptr<Util::StopOnExit> m_stopOnExit;

    QImage Compose(const QImage& frame)
    {
        const std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_text.empty() || m_textRect.isEmpty())
            return frame;
        QImage composed = frame.copy();
        QPainter painter(&composed);
        painter.setClipRect(m_textRect);
        painter.setPen(m_textColor);
        painter.setFont(m_font);
        painter.drawText(m_textRect, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(m_text));
        return composed;
    }

    void Draw()
    {
        if (!m_window)
            return;
        std::unique_ptr<XcbBlitter> blitter;
        if (m_xcb) {
            blitter = std::make_unique<XcbBlitter>(m_nativeWindow);
            if (!blitter->IsValid()) {
                LOG(ERROR) << "Error in GetDC";
                return;
            }
        }
        FrameSequence sequence(m_movie.file);
        Frame frame;
        bool hasFrame = sequence.Next(frame);
        int index = 0;
        int loopsPlayed = 0;
        while (!m_stop.load()) {
            if (!hasFrame) {
                LOG(ERROR) << "Invalid get HBITMAP from QMovie";
                return;
            }
            const QImage composed = Compose(frame.image);
            m_window->ShowFrame(composed, index);
            if (blitter && !blitter->Put(composed)) {
                // The GUI thread ends the process when it learns of the loss.
                LOG(ERROR) << "The splash lost its X connection";
                return;
            }
            Frame next;
            const bool last = !sequence.Next(next);
            const bool finished = last && m_movie.loopCount >= 0 && loopsPlayed >= m_movie.loopCount;
            // A finished animation only redraws its last frame (for the text): never without a pause.
            const int delayMs = finished ? std::max(frame.delayMs, kStillFramePeriodMs) : frame.delayMs;
            if (delayMs > 0) {
                std::unique_lock<std::mutex> lock(m_sleepMutex);
                m_wake.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return m_stop.load(); });
            }
            // After the last play the last frame stays.
            if (!last) {
                frame = std::move(next);
                ++index;
            } else if (!finished) {
                sequence.Restart();
                hasFrame = sequence.Next(frame);
                index = 0;
                ++loopsPlayed;
            }
        }
    }

    void MakeWindow()
    {
        bool expected = false;
        if (!s_classRegistered.compare_exchange_strong(expected, true)) {
            LOG(ERROR) << "Error in RegisterClassEx " << kClassName;
            return;
        }
        m_registered = true;
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !QGuiApplication::primaryScreen()) {
            LOG(ERROR) << "Error in create window " << kClassName << " Error : 0x0";
            return;
        }
        const QSize size = m_movie.Size().isValid() ? m_movie.Size() : kFallbackSize;
        m_xcb = QGuiApplication::platformName() == QLatin1String("xcb");
        m_window = std::make_unique<SplashWindow>(size, m_xcb);
        m_window->move(CentredOn(QGuiApplication::primaryScreen()->geometry(), size));
        m_window->setWindowIcon(QApplication::windowIcon());
        m_nativeWindow = static_cast<std::uint32_t>(m_window->winId());
        // Until the thread's first frame arrives the window shows frame 0 (or its background).
        if (!m_movie.firstFrame.isNull())
            m_window->ShowFrame(m_movie.firstFrame, 0);
        // The window keeps what it needs of it; the drawing thread decodes its own.
        m_movie.firstFrame = QImage();
    }
};

AnimatedSplash::AnimatedSplash(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
    : m_impl(std::make_unique<Impl>())
{
    Impl& d = *m_impl;
    d.m_textRect = QRect(left, top, right - left, bottom - top);
    d.m_font = QFont(QStringLiteral("Verdana"));
    d.m_font.setPixelSize(18);
    d.m_font.setWeight(QFont::Light);
    d.m_movie = Animation::Load();
    d.MakeWindow();
    try {
        Show();
    } catch (const std::system_error&) {
        // The splash is cosmetic: without a drawing thread the window keeps its first frame.
        if (d.m_window)
            d.m_window->show();
    }
    if (d.m_window)
        Util::WaitUntilExposed(*d.m_window, kStartPumpMs);
}

AnimatedSplash::~AnimatedSplash()
{
    Impl& d = *m_impl;
    d.m_stopOnExit.reset();
    d.JoinThread();
    if (d.m_window && !QCoreApplication::instance()) {
        // Note: a widget must not be deleted after the application object; it is left to the
        // process's end.
        (void)d.m_window.release();
    }
    d.m_window.reset();
    if (d.m_registered)
        s_classRegistered = false;
}

void AnimatedSplash::Show()
{
    Impl& d = *m_impl;
    if (d.m_thread.joinable() && !d.m_stop.load())
        return;
    d.JoinThread();
    if (Util::StopOnExit::Ending())
        return;
    if (!d.m_stopOnExit)
        d.m_stopOnExit = std::make_unique<Util::StopOnExit>([&d] { d.JoinThread(); });
    d.m_stop.exchange(false);
    if (d.m_window)
        d.m_window->BeginRun();
    try {
        d.m_thread = std::thread([&d] { d.Draw(); });
    } catch (const std::system_error& error) {
        LOG(ERROR) << "Cannot start the splash animation: " << error.what();
        throw;
    }
    if (d.m_window)
        d.m_window->show();
}

void AnimatedSplash::Hide()
{
    Impl& d = *m_impl;
    if (!d.m_thread.joinable())
        return;
    d.RequestStop();
    if (!d.m_window)
        return;
    if (QThread::currentThread() == d.m_window->thread())
        d.m_window->hide();
    else
        Util::InvokeQueued(d.m_window.get(), [window = d.m_window.get()] { window->hide(); }, Qt::QueuedConnection);
}

void AnimatedSplash::SetAnimationFolderForTesting(const QString& folder) { AnimationFolder() = folder; }

void AnimatedSplash::SetText(std::string text)
{
    Impl& d = *m_impl;
    if (!d.m_thread.joinable())
        return;
    const std::lock_guard<std::recursive_mutex> lock(d.m_mutex);
    d.m_text = std::move(text);
}

void AnimatedSplash::SetTextColor(const QColor& color)
{
    Impl& d = *m_impl;
    if (!d.m_thread.joinable())
        return;
    const std::lock_guard<std::recursive_mutex> lock(d.m_mutex);
    d.m_textColor = color;
}

void AnimatedSplash::SetTextFont(const QFont& font)
{
    Impl& d = *m_impl;
    if (!d.m_thread.joinable())
        return;
    const std::lock_guard<std::recursive_mutex> lock(d.m_mutex);
    d.m_font = font;
}

} // namespace App
