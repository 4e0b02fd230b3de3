#pragma once

#include "ApplicationExport.h"
#include "EventPublisher.h"
#include "ILifetimeObserver.h"

#include <functional>
#include <string>

namespace App {

// How a restart proceeds: AskUser asks first; every other value restarts without asking.
enum WorkingMode { AskUser = 0, Unattended = 1 };

// Starts the application once, lets observers veto a quit, and restarts the program.
// Observers are plain pointers (not owned) and unregister themselves before they die.
class APPLICATION_EXPORT ILifetimeManager : public virtual Core::EventPublisher<ILifetimeObserver>
{
public:
    ~ILifetimeManager() override;

    // The first call runs one onStart pass over the observers and on-start callbacks, in
    // registration order; later calls do nothing.
    virtual void start() = 0;
    virtual bool isStarted() const = 0;
    // Quits (see tryToQuit) and launches the program's own executable again with arguments;
    // AskUser asks first. False when the user declines or an observer vetoes.
    virtual bool tryToRestart(WorkingMode mode, const std::string& iconPath, std::string arguments) = 0;
    // Asks every observer (also after a veto); false when one vetoed, otherwise tells every
    // observer onQuit, ends the event loop and returns true.
    virtual bool tryToQuit() = 0;
    virtual bool isQuitting() const = 0;
    // Registers callback as an observer whose onStart calls it; an empty one is ignored. A
    // callback added after start() never runs.
    virtual void addOnStartCallback(const std::function<void()>& callback) = 0;
};

} // namespace App
