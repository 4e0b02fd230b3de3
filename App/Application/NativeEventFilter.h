#pragma once

#include "ApplicationExport.h"
#include "Gesture.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <mutex>

namespace App {

// Passes every native event of the process to one gesture router, made on the first event and
// owned by this filter. Install it with QCoreApplication::installNativeEventFilter.
class APPLICATION_EXPORT NativeEventFilter : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit NativeEventFilter(QObject* parent = nullptr);
    ~NativeEventFilter() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

private:
    std::once_flag m_routerCreated;
    Gesture::Router* m_router = nullptr;
};

} // namespace App
