/*
 * Appends statistics events to a dump file, one compact JSON line each with the event name and its
 * string parameters, but only while enabled and a path is set. One mutex guards the flag and the
 * path and is held across the write, so lines from concurrent calls never interleave.
 */
#include "Kaleon/StatisticsEventHandler.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <glog/logging.h>

namespace Kaleon {

StatisticsEventHandler::StatisticsEventHandler(QObject* parent) : QObject(parent) {}

StatisticsEventHandler::~StatisticsEventHandler() = default;

void StatisticsEventHandler::OnStatisticsEvent(const std::string& name, const PhotoCore::ParamListString& params)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Disabled, or no path set: the event is dropped without a word.
    if (!m_enabled || m_dumpFile.empty())
        return;
    QJsonObject values;
    for (const auto& [key, value] : params)
        values.insert(QString::fromStdString(key), QString::fromStdString(value));
    const QJsonObject event{{QStringLiteral("event"), QString::fromStdString(name)},
                            {QStringLiteral("params"), values}};
    // Opened anew for each event, in append mode, so a path changed meanwhile takes effect at
    // once.
    QFile file(QFile::decodeName(QByteArray::fromStdString(m_dumpFile)));
    // When the open fails the write is not tried; either failure is only logged, and the event is
    // lost.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)
        || file.write(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n') < 0)
        LOG(ERROR) << "Cannot write the statistics event " << name << " to " << m_dumpFile << ": "
                   << file.errorString().toStdString();
}

void StatisticsEventHandler::SetStatisticDumpFilePath(const std::string& file)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_dumpFile = file;
}

std::string StatisticsEventHandler::GetStatisticDumpFilePath() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_dumpFile;
}

bool StatisticsEventHandler::isEnabled() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_enabled;
}

void StatisticsEventHandler::setEnabled(bool enabled)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_enabled = enabled;
}

} // namespace Kaleon
