/*
 * Opens the log file once, at construction. Each handled link is written as its text and a newline
 * through a short-lived stream.
 */
#include "Testing/LogURLHandler.h"

#include <QTextStream>
#include <QUrl>

namespace App {

LogURLHandler::LogURLHandler(QObject* parent, const QString& path)
    : QObject(parent), m_file(std::make_unique<QFile>(path))
{
    // WriteOnly truncates an existing file.
    if (!m_file->open(QIODevice::WriteOnly))
        m_file.reset();
}

LogURLHandler::~LogURLHandler() = default;

void LogURLHandler::logUrls(const QUrl& url)
{
    if (!m_file)
        return;
    QTextStream stream(m_file.get());
    stream << url.url() << Qt::endl;
}

} // namespace App
