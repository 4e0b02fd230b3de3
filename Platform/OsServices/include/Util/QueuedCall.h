#pragma once

// Calls from one thread to another through Qt's event queue, as ThreadSanitizer sees them ordered.
//
//     Util::InvokeQueued(worker, [worker]() { worker->Pump(); }, Qt::QueuedConnection);
//
// Qt orders a posted event after what its sender did before posting it, and a blocking call's
// return (where Qt may destroy the function) after the function ran, with atomics and futexes
// inside the uninstrumented Qt 5 that ThreadSanitizer cannot see: to it, the function object made
// on one thread and run or destroyed on the other looks unordered. In a ThreadSanitizer build the
// function object says what Qt does: each copy releases its own address once it is made and once
// it has run, and acquires it before it runs and before it is destroyed. Elsewhere InvokeQueued is
// the plain QMetaObject::invokeMethod.

#include <QObject>

#include <utility>

#if defined(__SANITIZE_THREAD__)
#define KALEON_QUEUED_CALL_ANNOTATED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KALEON_QUEUED_CALL_ANNOTATED 1
#endif
#endif

#ifdef KALEON_QUEUED_CALL_ANNOTATED
#include <sanitizer/tsan_interface.h>
#endif

namespace Util {

namespace Detail {

template <typename Fn>
class QueuedCall
{
public:
    explicit QueuedCall(Fn fn)
        : m_fn(std::move(fn))
    {
        Made();
    }
    // Qt moves the function into the event it posts: the copy that runs is the last one made.
    QueuedCall(QueuedCall&& other) noexcept
        : m_fn(std::move(other.m_fn))
    {
        Made();
    }
    QueuedCall(const QueuedCall& other)
        : m_fn(other.m_fn)
    {
        Made();
    }
    QueuedCall& operator=(const QueuedCall&) = delete;
    QueuedCall& operator=(QueuedCall&&) = delete;
    // A blocking caller may destroy the function after it ran; the receiver's thread destroys an
    // event it drops unrun.
    ~QueuedCall() { Received(); }

    void operator()()
    {
        Received();
        m_fn();
        Made();
    }

private:
    void Made() const
    {
#ifdef KALEON_QUEUED_CALL_ANNOTATED
        __tsan_release(const_cast<QueuedCall*>(this));
#endif
    }
    void Received() const
    {
#ifdef KALEON_QUEUED_CALL_ANNOTATED
        __tsan_acquire(const_cast<QueuedCall*>(this));
#endif
    }

    Fn m_fn;
};

} // namespace Detail

// Runs fn on the thread receiver lives on (type: Qt::QueuedConnection or
// Qt::BlockingQueuedConnection). False when Qt refused the call, as QMetaObject::invokeMethod.
// Note: a blocking call's return is ordered after fn for ThreadSanitizer only when Qt destroys
// the function on the caller's side, which it need not: a caller that reads what fn wrote takes a
// lock that fn took last.
template <typename Fn>
bool InvokeQueued(QObject* receiver, Fn fn, Qt::ConnectionType type)
{
    return QMetaObject::invokeMethod(receiver, Detail::QueuedCall<Fn>(std::move(fn)), type);
}

} // namespace Util
