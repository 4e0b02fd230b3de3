#pragma once

#include "QtUtilExport.h"

#include <QByteArray>

class QObject;

namespace Util {

// The named-signal bus: modules that do not know each other meet under a shared identifier.
// Every emitter registered under an identifier is connected to every receiver registered under
// it, whichever registers first; an object leaves the bus when it is destroyed.
//
// Signatures are Qt's encoded SIGNAL/SLOT strings ("2name(args)" for a signal, "1name(args)"
// for a slot); the string connection matches types as spelled, so every party must spell a
// type alike. A registration with queued set makes its connections queued (for signals that
// arrive from another thread; their argument types must be registered meta-types), otherwise
// they are Qt's automatic kind. Thread-safe. Each call returns false (and logs a warning) when
// a connection it tried failed.
class QT_UTIL_EXPORT ObjectsConnector
{
public:
    static bool registerEmitter(const QByteArray& id, QObject* sender, const char* signal, bool queued = false);
    static bool registerReceiver(const QByteArray& id, QObject* receiver, const char* slot, bool queued = false);
};

} // namespace Util
