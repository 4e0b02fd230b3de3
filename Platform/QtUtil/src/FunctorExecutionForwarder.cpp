#include "Util/FunctorExecutionForwarder.h"

#include <QCoreApplication>
#include <QObject>

namespace Util {

struct FunctorExecutionForwarder::Impl
{
    // The queued calls are posted to this object: deleting it drops the ones still pending.
    QObject context;
};

FunctorExecutionForwarder::FunctorExecutionForwarder() : m_impl(std::make_unique<Impl>())
{
    if (QCoreApplication::instance() != nullptr)
        m_impl->context.moveToThread(QCoreApplication::instance()->thread());
}

FunctorExecutionForwarder::~FunctorExecutionForwarder() = default;

void FunctorExecutionForwarder::Forward(std::function<void()> function)
{
    QMetaObject::invokeMethod(&m_impl->context, std::move(function), Qt::QueuedConnection);
}

} // namespace Util
