#pragma once

#include "KaleonWorkspaceExport.h"
#include "PhotoCore/IStatisticsEventHandler.h"

#include <QObject>

#include <mutex>
#include <string>

namespace Kaleon {

// The editor's usage-statistics handler. Nothing is sent anywhere; while enabled, each event is
// appended as one JSON line ({"event": name, "params": {...}}) to the dump file when one is set,
// so that a run can be checked for what it would report.
class KALEON_WORKSPACE_EXPORT StatisticsEventHandler : public QObject, public PhotoCore::IStatisticsEventHandler
{
    Q_OBJECT

public:
    explicit StatisticsEventHandler(QObject* parent = nullptr);
    ~StatisticsEventHandler() override;

    // Thread-safe.
    void OnStatisticsEvent(const std::string& name, const PhotoCore::ParamListString& params) override;
    // UTF-8 path; empty stops the dump.
    void SetStatisticDumpFilePath(const std::string& file);
    std::string GetStatisticDumpFilePath() const;
    bool isEnabled() const;

public slots:
    void setEnabled(bool enabled);

private:
    mutable std::mutex m_mutex;
    bool m_enabled = true;
    std::string m_dumpFile;
};

} // namespace Kaleon
