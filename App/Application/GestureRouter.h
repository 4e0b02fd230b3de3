#pragma once

#include "GestureProducer.h"

#include <QByteArray>
#include <QObject>

namespace App {

// The producer of a program: it reads the native messages the program's native event handling
// passes on and routes each gesture to the consumer under it.
//
// Only Windows messages are read: for any other event type (every native event on Linux)
// nativeEvent returns false without looking at the message, so there the router is inert.
class APPLICATION_EXPORT Gesture::Router : public QObject, public Gesture::Producer
{
    Q_OBJECT

public:
    explicit Router(QObject* parent);
    ~Router() override;

    // True when the message was a gesture message and was handled, with *result set.
    bool nativeEvent(const QByteArray& eventType, void* message, long* result);

    // The first child object that is a consumer, of the widget at gesture.globalPos or else of
    // its nearest parent that has one; the widget itself is not a candidate.
    Consumer* Route(const Gesture& gesture) override;
};

} // namespace App
