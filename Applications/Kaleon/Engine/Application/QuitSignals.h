#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace Kaleon {

// The signals that ask a program to end: SIGTERM (logout, shutdown), SIGINT (Ctrl+C in a
// terminal) and SIGHUP (the terminal went away). While the object lives they are caught; the
// handler only writes the signal's number to a pipe, and the event loop acts on it (Watch), so
// that the program ends on its own path and not inside a handler. A signal caught before the
// watch starts waits for it; one caught after the watch ended is held until the object goes.
// A signal that was ignored when the object was made (SIGHUP under nohup) stays ignored; the
// destructor gives the others back the disposition they had. One object at a time in a process.
class QuitSignals
{
public:
    // Without a pipe (logged at error level) the signals keep their disposition.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Calls quit from the event loop with the signal caught, once for all the signals caught
    // since the last call; those caught while quit runs (it may ask the user in a modal box)
    // are dropped. The watch lasts as long as the returned object, which must go before the
    // application object does; null without a pipe. GUI thread only.
    std::unique_ptr<QObject> Watch(std::function<void(int signal)> quit);

    // Whether one of the signals has been caught while the object lives: a wait of the start,
    // which runs before any event loop, gives up on it. False while none lives. Any thread.
    static bool Caught();

private:
    int m_readEnd = -1;
};

} // namespace Kaleon
