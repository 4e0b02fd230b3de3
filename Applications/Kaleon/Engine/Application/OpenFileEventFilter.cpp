/*
 * Keeps the last file the system asked to open until TakeFile claims it. The filter consumes every
 * FileOpen event: a file the format helper accepts is stored and announced on the bus as a
 * one-file list. Other events go to the default filter.
 */
#include "OpenFileEventFilter.h"

#include "Kaleon/IObjectsConnectorID.h"
#include "PhotoUtil/FormatHelperQt.h"
#include "Util/ObjectsConnector.h"

#include <QFileOpenEvent>

namespace Kaleon {

QString IFileUser::TakeFile()
{
    QString file;
    // Swapping leaves m_file empty, so a second TakeFile returns an empty string until SetFile
    // stores a file again.
    file.swap(m_file);
    return file;
}

IFileUser::~IFileUser() = default;

void IFileUser::SetFile(const QString& file) { m_file = file; }

OpenFileEventFilter::OpenFileEventFilter(QObject* parent) : QObject(parent)
{
    Util::ObjectsConnector::registerEmitter(IObjectsConnectorID::SET_FILE_LIST, this,
                                            "2setFileList(const QStringList&)", false);
}

OpenFileEventFilter::~OpenFileEventFilter() = default;

bool OpenFileEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FileOpen)
        return QObject::eventFilter(watched, event);
    const QString file = static_cast<QFileOpenEvent*>(event)->file();
    if (!PhotoUtil::FormatHelperQt::CanOpenFile(file, true))
        return true;
    SetFile(file);
    emit setFileList(QStringList{file});
    return true;
}

} // namespace Kaleon
