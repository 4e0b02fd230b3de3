#pragma once

#include "App/IEventTracer.h"
#include "DownloadEngineExport.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace App {

// Keeps the most recent events and, when asked to, logs the listed ones at verbose level 1.
class DOWNLOAD_ENGINE_EXPORT EventTracer final : public IEventTracer
{
public:
    struct Params
    {
        bool log = false;
        std::set<std::int32_t> events; // the events to log; all of them when empty
    };

    static constexpr std::size_t kKeptRecords = 1000;

    explicit EventTracer(Params params);
    ~EventTracer() override;

    void trace(Event event, const TraceRecord& record) override;
    // Oldest first.
    std::vector<std::pair<Event, TraceRecord>> records() const;

private:
    const Params m_params;
    mutable std::mutex m_mutex;
    std::deque<std::pair<Event, TraceRecord>> m_records;
};

} // namespace App
