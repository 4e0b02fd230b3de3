#pragma once

#include "TrackingExport.h"

#include "Proc/ICodecFactory.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>

class QCoreApplication;

namespace Tracking {

// The usage trackers of the tracking library. This stand-in sends nothing anywhere: the objects
// exist so that the program is wired as it would be, and tests can see that they are.

// The application's tracker, shared by the process.
class TRACKING_EXPORT IApplicationTracker : public Proc::RefCounted
{
protected:
    ~IApplicationTracker() override;
};

// The program's own wrapper around the application tracker: what the program adds to the
// events it reports.
class TRACKING_EXPORT IApplicationTrackerWrapper : public Proc::RefCounted
{
protected:
    ~IApplicationTrackerWrapper() override;
};

// The tracker of the editing engine's own usage events.
class TRACKING_EXPORT GeneralTarselTracker : public Proc::RefCounted
{
protected:
    ~GeneralTarselTracker() override;
};

class TRACKING_EXPORT ApplicationTrackerFactory
{
public:
    // The same tracker on every call.
    static boost::intrusive_ptr<IApplicationTracker> getApplicationTracker();
    // Installs the program's wrapper (the factory keeps a reference; a later one replaces it)
    // and returns the application tracker.
    static boost::intrusive_ptr<IApplicationTracker>
    createApplicationTrackerWrapper(const boost::intrusive_ptr<IApplicationTrackerWrapper>& wrapper);
    // The wrapper installed last, or null.
    static boost::intrusive_ptr<IApplicationTrackerWrapper> getApplicationTrackerWrapper();
};

// The media core's tracker, reporting to the application tracker.
class TRACKING_EXPORT CoreTracker : public Proc::ICoreTracker
{
public:
    explicit CoreTracker(const boost::intrusive_ptr<IApplicationTracker>& applicationTracker);
    const boost::intrusive_ptr<IApplicationTracker>& GetApplicationTracker() const;

protected:
    ~CoreTracker() override;

private:
    boost::intrusive_ptr<IApplicationTracker> m_applicationTracker;
};

// Follows the application's session (start, activity, end).
class TRACKING_EXPORT SessionTracker
{
public:
    SessionTracker(QCoreApplication* application, bool trackActivity);
    ~SessionTracker();
    QCoreApplication* GetApplication() const;
    bool TracksActivity() const;

private:
    QCoreApplication* m_application;
    bool m_trackActivity;
};

// The process-wide session tracker: installed, read and removed (removing none is harmless).
TRACKING_EXPORT void setSessionTrackerInstance(const std::shared_ptr<SessionTracker>& tracker);
TRACKING_EXPORT std::shared_ptr<SessionTracker> sessionTrackerInstance();
TRACKING_EXPORT void resetSessionTrackerInstance();

} // namespace Tracking
