#pragma once

#include "App/IResourceDownloader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace App::Detail {

// True for https addresses, and for plain http ones whose host is a loopback address
// (127.0.0.0/8 or ::1). Names such as "localhost" are not trusted to resolve to loopback.
bool IsAllowedAddress(const QUrl& url);

// The network downloader over Qt Network. Lives on the thread that creates it: its access manager
// must be used there.
class NetworkDownloader final : public IResourceDownloader
{
public:
    NetworkDownloader();
    ~NetworkDownloader() override;

    void start(const Request& request, Completion done) override;
    void cancel() override;

private:
    void Finish(const std::string& error);
    // (Re)arms the overall deadline for a body of that many bytes, from the transfer's start.
    void ArmDeadline(std::uint64_t bodyBytes);

    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    QFile m_file;
    QTimer m_deadline;
    QElapsedTimer m_started;
    int m_graceMs = 0;
    std::uint64_t m_minimumRate = 0;
    std::uint64_t m_maxBytes = 0;
    std::uint64_t m_written = 0;
    std::string m_failure;
    Completion m_done;
};

} // namespace App::Detail
