/*
 * Tests the name-based connector and the forwarder that runs functions on the application's
 * thread. Party serves as both emitter and receiver, counting deliveries and noting the last value
 * and thread. ProcessEventsFor pumps the event loop so that queued calls can run.
 */
#include "Util/FunctorExecutionForwarder.h"
#include "Util/ObjectsConnector.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

namespace {

class Party : public QObject
{
    Q_OBJECT

public:
    int received = 0;
    int lastValue = 0;
    QThread* lastThread = nullptr;

signals:
    void sent(int value);

public slots:
    void take(int value)
    {
        ++received;
        lastValue = value;
        lastThread = QThread::currentThread();
    }
};

void ProcessEventsFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(ObjectsConnector, EmittersReachReceiversWhicheverRegistersFirst)
{
    Party early, emitter, late;
    // Signatures are in the coded form Qt's SLOT and SIGNAL macros produce, prefixed "1" and "2".
    // The late receiver shows that registering after the emitter still connects.
    EXPECT_TRUE(Util::ObjectsConnector::registerReceiver("order", &early, "1take(int)"));
    EXPECT_TRUE(Util::ObjectsConnector::registerEmitter("order", &emitter, "2sent(int)"));
    EXPECT_TRUE(Util::ObjectsConnector::registerReceiver("order", &late, "1take(int)"));
    emit emitter.sent(5);
    EXPECT_EQ(early.received, 1);
    EXPECT_EQ(late.received, 1);
    EXPECT_EQ(late.lastValue, 5);

    Party other;
    // A different id shares nothing with "order".
    Util::ObjectsConnector::registerReceiver("another id", &other, "1take(int)");
    emit emitter.sent(6);
    EXPECT_EQ(other.received, 0);
}

TEST(ObjectsConnector, ADestroyedPartyLeavesTheBus)
{
    Party receiver;
    Util::ObjectsConnector::registerReceiver("gone", &receiver, "1take(int)");
    {
        Party emitter;
        Util::ObjectsConnector::registerEmitter("gone", &emitter, "2sent(int)");
    }
    auto dying = std::make_unique<Party>();
    Util::ObjectsConnector::registerReceiver("gone", dying.get(), "1take(int)");
    dying.reset();
    Party emitter;
    // Both dead parties were pruned before this registration, so it connects only to the living
    // receiver, which then gets exactly one call.
    EXPECT_TRUE(Util::ObjectsConnector::registerEmitter("gone", &emitter, "2sent(int)"));
    emit emitter.sent(1);
    EXPECT_EQ(receiver.received, 1);
}

TEST(ObjectsConnector, AMismatchedSignatureIsReported)
{
    Party receiver, emitter;
    Util::ObjectsConnector::registerReceiver("mismatch", &receiver, "1take(int)");
    // A slot taking int cannot receive a QString signal, and a null object is refused before
    // anything is connected.
    EXPECT_FALSE(Util::ObjectsConnector::registerEmitter("mismatch", &emitter, "2sent(QString)"));
    EXPECT_FALSE(Util::ObjectsConnector::registerEmitter("mismatch", nullptr, "2sent(int)"));
}

TEST(ObjectsConnector, AQueuedRegistrationDeliversThroughTheEventLoop)
{
    Party receiver, emitter;
    Util::ObjectsConnector::registerReceiver("queued", &receiver, "1take(int)");
    Util::ObjectsConnector::registerEmitter("queued", &emitter, "2sent(int)", true);
    // Emitting from another thread over a queued connection posts the call to the receiver's
    // thread, so nothing arrives until events are processed there.
    std::thread worker([&emitter] { emit emitter.sent(9); });
    worker.join();
    EXPECT_EQ(receiver.received, 0);
    ProcessEventsFor(30);
    EXPECT_EQ(receiver.received, 1);
    EXPECT_EQ(receiver.lastThread, QThread::currentThread());
}

TEST(FunctorExecutionForwarder, RunsForwardedFunctionsOnTheGuiThreadInOrder)
{
    Util::FunctorExecutionForwarder forwarder;
    std::vector<int> order;
    std::atomic<QThread*> ranOn{nullptr};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            forwarder.Forward([&order, &ranOn, i] {
                order.push_back(i);
                ranOn = QThread::currentThread();
            });
    });
    worker.join();
    // Nothing has run on the worker; the calls wait in the event queue of the forwarder's context
    // object.
    EXPECT_TRUE(order.empty());
    ProcessEventsFor(30);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ranOn.load(), QThread::currentThread());
}

TEST(FunctorExecutionForwarder, DropsWhatIsPendingWhenDestroyed)
{
    auto token = std::make_shared<int>(0);
    bool ran = false;
    {
        Util::FunctorExecutionForwarder forwarder;
        forwarder.Forward([token, &ran] { ran = true; });
    }
    // Destroying the forwarder dropped the pending call together with its copy of token, so only
    // the local reference is left.
    EXPECT_EQ(token.use_count(), 1);
    ProcessEventsFor(20);
    EXPECT_FALSE(ran);
}

} // namespace


#include "ObjectsConnectorTests.moc"
