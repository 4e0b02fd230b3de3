#pragma once

#include "ApplicationExport.h"
#include "ILifetimeManager.h"

#include <memory>

namespace App {

// The default lifetime manager. Nothing here catches: an exception from an observer leaves
// start() or tryToQuit() at once (started stays true; that start's callbacks stay registered).
// GUI thread only, but for what the observer list guards.
class APPLICATION_EXPORT LifetimeManager : public virtual ILifetimeManager
{
public:
    LifetimeManager();
    LifetimeManager(const LifetimeManager&) = delete;
    LifetimeManager& operator=(const LifetimeManager&) = delete;
    ~LifetimeManager() override;

    void RegisterEventHandler(ILifetimeObserver* observer) override;
    void UnregisterEventHandler(ILifetimeObserver* observer) override;

    void start() override;
    bool isStarted() const override;
    // The restart launch takes the executable path and the arguments split as a command line
    // splits them; a failed launch is logged and still answers true (the quit has happened).
    bool tryToRestart(WorkingMode mode, const std::string& iconPath, std::string arguments) override;
    bool tryToQuit() override;
    bool isQuitting() const override;
    void addOnStartCallback(const std::function<void()>& callback) override;

protected:
    // Ends the application's event loop; a quit asked for before the loop runs is kept for it.
    virtual void quitImpl();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
