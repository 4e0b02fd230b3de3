/*
 * Implements the tracker types and keeps two process-wide slots, the installed wrapper and the
 * session tracker, each behind its own mutex. getApplicationTracker builds one tracker on its
 * first call and returns that same object on every call. Installing a wrapper swaps it into its
 * slot and then returns that tracker. CoreTracker and SessionTracker only store what they are
 * built with and return it.
 */
#include "Tracking/Trackers.h"

#include <mutex>
#include <utility>

namespace Tracking {

namespace {

class ApplicationTracker : public IApplicationTracker
{
};

// Each slot is read and written only while its own mutex is held, so the wrapper and the session
// can change independently.
std::mutex s_sessionMutex;
std::shared_ptr<SessionTracker> s_session;
std::mutex s_wrapperMutex;
boost::intrusive_ptr<IApplicationTrackerWrapper> s_wrapper;

} // namespace

IApplicationTracker::~IApplicationTracker() = default;
IApplicationTrackerWrapper::~IApplicationTrackerWrapper() = default;
GeneralTarselTracker::~GeneralTarselTracker() = default;

boost::intrusive_ptr<IApplicationTracker>
ApplicationTrackerFactory::createApplicationTrackerWrapper(const boost::intrusive_ptr<IApplicationTrackerWrapper>& wrapper)
{
    // Receives the replaced wrapper, so its reference is released at the end of the function,
    // after the lock has been left.
    boost::intrusive_ptr<IApplicationTrackerWrapper> previous;
    {
        const std::lock_guard<std::mutex> lock(s_wrapperMutex);
        previous = std::exchange(s_wrapper, wrapper);
    }
    return getApplicationTracker();
}

boost::intrusive_ptr<IApplicationTrackerWrapper> ApplicationTrackerFactory::getApplicationTrackerWrapper()
{
    const std::lock_guard<std::mutex> lock(s_wrapperMutex);
    return s_wrapper;
}

boost::intrusive_ptr<IApplicationTracker> ApplicationTrackerFactory::getApplicationTracker()
{
    // Kept for the whole run, as the library's own is.
    static const boost::intrusive_ptr<IApplicationTracker> tracker(new ApplicationTracker);
    return tracker;
}

CoreTracker::CoreTracker(const boost::intrusive_ptr<IApplicationTracker>& applicationTracker)
    : m_applicationTracker(applicationTracker)
{
}

CoreTracker::~CoreTracker() = default;

const boost::intrusive_ptr<IApplicationTracker>& CoreTracker::GetApplicationTracker() const
{
    return m_applicationTracker;
}

SessionTracker::SessionTracker(QCoreApplication* application, bool trackActivity)
    : m_application(application), m_trackActivity(trackActivity)
{
}

SessionTracker::~SessionTracker() = default;
QCoreApplication* SessionTracker::GetApplication() const { return m_application; }
bool SessionTracker::TracksActivity() const { return m_trackActivity; }

void setSessionTrackerInstance(const std::shared_ptr<SessionTracker>& tracker)
{
    const std::lock_guard<std::mutex> lock(s_sessionMutex);
    s_session = tracker;
}

std::shared_ptr<SessionTracker> sessionTrackerInstance()
{
    const std::lock_guard<std::mutex> lock(s_sessionMutex);
    return s_session;
}

void resetSessionTrackerInstance()
{
    // Declared before the lock, so the removed tracker is destroyed after the mutex is released;
    // with none installed, two nulls are swapped.
    std::shared_ptr<SessionTracker> previous;
    const std::lock_guard<std::mutex> lock(s_sessionMutex);
    previous.swap(s_session);
}

} // namespace Tracking
