/*
 * Joins signals and slots by a shared name rather than by pointers. One process-wide bus maps each
 * id to the emitters and receivers registered under it. Each new party is connected at once to
 * every party of the other kind already there, so registration order does not matter. A mutex
 * serialises registrations, and dead parties, held by QPointer, are pruned from an id's lists each
 * time that id is registered to.
 */
#include "Util/ObjectsConnector.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QtDebug>

#include <algorithm>
#include <vector>

namespace Util {

namespace {

struct Party
{
    QPointer<QObject> object;
    QByteArray signature;
    bool queued;
};

struct Channel
{
    std::vector<Party> emitters;
    std::vector<Party> receivers;
};

struct Bus
{
    QMutex mutex;
    QHash<QByteArray, Channel> channels;
};

Bus& TheBus()
{
    static Bus bus;
    return bus;
}

bool Connect(const QByteArray& id, const Party& emitter, const Party& receiver)
{
    // Either side asking for queued delivery makes the connection queued; otherwise Qt chooses by
    // thread at emission time.
    const Qt::ConnectionType type = emitter.queued || receiver.queued ? Qt::QueuedConnection : Qt::AutoConnection;
    if (QObject::connect(emitter.object, emitter.signature.constData(), receiver.object, receiver.signature.constData(),
                         type))
        return true;
    qWarning() << "Named signal" << id << ": cannot connect" << emitter.signature << "to" << receiver.signature;
    return false;
}

void DropDeadParties(std::vector<Party>& parties)
{
    parties.erase(std::remove_if(parties.begin(), parties.end(), [](const Party& p) { return p.object.isNull(); }),
                  parties.end());
}

bool Register(const QByteArray& id, QObject* object, const char* signature, bool queued, bool isEmitter)
{
    if (object == nullptr || signature == nullptr)
        return false;
    Bus& bus = TheBus();
    const QMutexLocker lock(&bus.mutex);
    Channel& channel = bus.channels[id];
    // Pruning first means QObject::connect is never handed a destroyed object left from an earlier
    // registration.
    DropDeadParties(channel.emitters);
    DropDeadParties(channel.receivers);
    const Party party{object, QByteArray(signature), queued};
    bool connected = true;
    for (const Party& other : isEmitter ? channel.receivers : channel.emitters)
        connected = (isEmitter ? Connect(id, party, other) : Connect(id, other, party)) && connected;
    (isEmitter ? channel.emitters : channel.receivers).push_back(party);
    return connected;
}

} // namespace

bool ObjectsConnector::registerEmitter(const QByteArray& id, QObject* sender, const char* signal, bool queued)
{
    return Register(id, sender, signal, queued, true);
}

bool ObjectsConnector::registerReceiver(const QByteArray& id, QObject* receiver, const char* slot, bool queued)
{
    return Register(id, receiver, slot, queued, false);
}

} // namespace Util
