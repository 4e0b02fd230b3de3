#pragma once

#include "ApplicationExport.h"

#include <QFile>
#include <QObject>

#include <memory>

class QUrl;

namespace App {

// A URL handler (see QDesktopServices::setUrlHandler) that writes each link it is given to a
// file, one line each, instead of opening it.
class APPLICATION_EXPORT LogURLHandler : public QObject
{
    Q_OBJECT

public:
    // Creates or truncates the file at path; when that fails, every link is dropped silently.
    LogURLHandler(QObject* parent, const QString& path);
    ~LogURLHandler() override;

    // Appends the link and flushes. Runs on the thread that opens the link.
    Q_INVOKABLE void logUrls(const QUrl& url);

private:
    std::unique_ptr<QFile> m_file;
};

} // namespace App
