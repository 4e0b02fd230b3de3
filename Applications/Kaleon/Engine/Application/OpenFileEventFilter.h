#pragma once

#include "IFileUser.h"

#include <QObject>
#include <QStringList>

namespace Kaleon {

// Takes the system's requests to open a file in the running editor (QEvent::FileOpen, which Qt
// delivers on macOS). A file the editor can open is kept for the mediator's start-up and sent
// on the bus (SET_FILE_LIST) at once; any other file is ignored. Either way the event ends here.
// GUI thread only.
class OpenFileEventFilter : public QObject, public IFileUser
{
    Q_OBJECT

public:
    // Registers the object on the bus as an emitter of SET_FILE_LIST.
    explicit OpenFileEventFilter(QObject* parent);
    ~OpenFileEventFilter() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void setFileList(const QStringList& files);
};

} // namespace Kaleon
