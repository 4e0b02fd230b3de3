#include "QuitSignals.h"

#include <QSocketNotifier>

#include <glog/logging.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace Kaleon {

namespace {

struct EndSignal
{
    int number;
    const char* name;
};

constexpr std::array<EndSignal, 3> kEndSignals{{{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}}};

// The pipe's write end, for the handler; -1 while no object lives.
volatile std::sig_atomic_t s_writeEnd = -1;
// What each signal did before; whether it was taken over.
std::array<struct sigaction, kEndSignals.size()> s_previous{};
std::array<bool, kEndSignals.size()> s_caught{};
// Whether a signal came while an object lives; the handler may only store a lock-free atomic.
std::atomic<bool> s_anyCaught{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnEndSignal(int number)
{
    const int savedErrno = errno;
    s_anyCaught.store(true);
    const auto byte = static_cast<unsigned char>(number);
    // A full pipe already holds a request to end: this one adds nothing.
    const ssize_t written = ::write(s_writeEnd, &byte, 1);
    static_cast<void>(written);
    errno = savedErrno;
}

const char* NameOf(int number)
{
    for (const EndSignal& signal : kEndSignals) {
        if (signal.number == number)
            return signal.name;
    }
    return "an unknown signal";
}

// Reads the notifier's pipe empty and hands the last signal on; one the handling of the one
// before interrupts (a modal question turns the event loop) is dropped.
class SignalWatch final : public QObject
{
public:
    SignalWatch(int readEnd, std::function<void(int)> quit)
        : m_readEnd(readEnd), m_quit(std::move(quit)), m_notifier(readEnd, QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &SignalWatch::OnReadable);
    }

private:
    void OnReadable()
    {
        int last = 0;
        unsigned char bytes[16];
        ssize_t count = 0;
        while ((count = ::read(m_readEnd, bytes, sizeof bytes)) > 0 || (count < 0 && errno == EINTR)) {
            if (count > 0)
                last = bytes[count - 1];
        }
        if (last == 0)
            return;
        if (m_busy) {
            LOG(INFO) << NameOf(last) << " caught while the last one is being handled: dropped";
            return;
        }
        LOG(INFO) << NameOf(last) << " caught: the editor ends";
        m_busy = true;
        m_quit(last);
        m_busy = false;
    }

    int m_readEnd;
    std::function<void(int)> m_quit;
    QSocketNotifier m_notifier;
    bool m_busy = false;
};

} // namespace

QuitSignals::QuitSignals()
{
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        LOG(ERROR) << "No pipe for the signals that end the editor: " << std::strerror(errno);
        return;
    }
    m_readEnd = ends[0];
    s_writeEnd = ends[1];
    s_anyCaught.store(false);
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        struct sigaction handler {};
        handler.sa_handler = &OnEndSignal;
        // The rest of the program need not expect EINTR.
        handler.sa_flags = SA_RESTART;
        sigemptyset(&handler.sa_mask);
        s_caught[i] = ::sigaction(kEndSignals[i].number, nullptr, &s_previous[i]) == 0 &&
                      s_previous[i].sa_handler != SIG_IGN &&
                      ::sigaction(kEndSignals[i].number, &handler, nullptr) == 0;
    }
}

QuitSignals::~QuitSignals()
{
    if (m_readEnd < 0)
        return;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        if (std::exchange(s_caught[i], false))
            ::sigaction(kEndSignals[i].number, &s_previous[i], nullptr);
    }
    ::close(s_writeEnd);
    s_writeEnd = -1;
    ::close(m_readEnd);
    s_anyCaught.store(false);
}

bool QuitSignals::Caught()
{
    return s_anyCaught.load();
}

std::unique_ptr<QObject> QuitSignals::Watch(std::function<void(int)> quit)
{
    if (m_readEnd < 0)
        return nullptr;
    return std::make_unique<SignalWatch>(m_readEnd, std::move(quit));
}

} // namespace Kaleon
