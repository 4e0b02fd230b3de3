/*
 * Downloads one URL into a file over Qt Network, enforcing an address policy, a byte cap and an
 * optional deadline derived from a minimum transfer rate. start resets the per-transfer state,
 * opens the target file, issues a GET and wires four reply signals: redirected checks each hop,
 * metaDataChanged checks the announced length and re-arms the deadline, readyRead streams blocks
 * into the file, and finished picks the error and calls Finish. Any handler that finds a problem,
 * the deadline timer included, records it in m_failure and aborts the reply, so finished reports
 * that reason rather than the abort's own error. Finish and cancel both stop the timer and close
 * the file, but only Finish calls the completion, at most once per start.
 */
#include "NetworkDownloader_p.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <glog/logging.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace App::Detail {

namespace {

// The explicit length of 3 keeps the NUL in the set of characters searched for; a plain literal
// would end the set before it.
bool IsHeaderSafe(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// Only a hop away from https counts, so http to https passes here; whether the target may be
// reached at all is IsAllowedAddress's decision.
bool IsDowngrade(const QUrl& from, const QUrl& to)
{
    return from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https");
}

// A head that Qt follows to another address: what it announces is its own body, not the one to come.
bool IsRedirect(const QNetworkReply& reply)
{
    // A reply without an HTTP status gives 0 here, so it is never treated as a redirect; 300 and
    // 304 are not in the list and count as final responses.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool followed =
        status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
    return followed && reply.hasRawHeader("Location");
}

} // namespace

bool IsAllowedAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    QHostAddress host;
    return host.setAddress(url.host()) && host.isLoopback();
}

NetworkDownloader::NetworkDownloader()
{
    // One expiry per arming; ArmDeadline restarts it whenever the allowance changes.
    m_deadline.setSingleShot(true);
    // The timer is the context object, so the connection ends with the downloader that owns it.
    QObject::connect(&m_deadline, &QTimer::timeout, &m_deadline, [this]() {
        if (QNetworkReply* reply = m_reply) {
            // An earlier reason, such as an oversized body, is kept, so the first cause is the one
            // reported.
            if (m_failure.empty())
                m_failure = "the transfer took longer than allowed";
            reply->abort();
        }
    });
}

NetworkDownloader::~NetworkDownloader()
{
    // cancel drops the completion first, so nothing is reported from a downloader being destroyed.
    cancel();
}

void NetworkDownloader::start(const Request& request, Completion done)
{
    // A second start abandons any transfer still running without reporting it.
    cancel();
    m_done = std::move(done);
    m_maxBytes = request.maxBytes;
    m_graceMs = request.graceMs;
    m_minimumRate = request.minimumBytesPerSecond;
    m_written = 0;
    m_failure.clear();

    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    // A refused address reports through Finish before start returns, without touching the file.
    if (!IsAllowedAddress(url))
        return Finish("refused address: only https, or http to a loopback address");

    m_file.setFileName(QString::fromStdString(request.target.utf8string()));
    // Truncate keeps no bytes from an earlier attempt at the same target.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Finish("cannot write " + request.target.utf8string());

    // Created on the first start, on the calling thread, and reused for later transfers.
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest networkRequest(url);
    for (const auto& [name, value] : request.headers) {
        // Headers with a line break or NUL in the name or value, or an empty name, are left out
        // here without a trace.
        if (IsHeaderSafe(name) && IsHeaderSafe(value) && !name.empty())
            networkRequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
    // Every hop is checked like the first address, and never from https to http.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // Beyond five hops Qt fails the reply, which ends a redirect that points at itself.
    networkRequest.setMaximumRedirectsAllowed(5);
    // Every request goes to the network; no cached copy can stand in for the body.
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // An idle timeout: it ends a reply that stops delivering data, but not one that trickles.
    networkRequest.setTransferTimeout(request.timeoutMs);

    QNetworkReply* reply = m_network->get(networkRequest);
    m_reply = reply;
    // All deadlines, including re-armed ones, count from here, so a late re-arm only gets what
    // remains.
    m_started.start();
    // The length is not known yet, so the cap sets the first deadline: 400 ms grace, a 3000-byte
    // cap and 1000 bytes/s give 3400 ms.
    ArmDeadline(m_maxBytes);
    // The reply's own address may already name the target when it asks: keep the hop's origin.
    auto current = std::make_shared<QUrl>(url);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [this, reply, current](const QUrl& target) {
        // Resolves relative locations, so "/loop" becomes the same host and path again.
        const QUrl next = current->resolved(target);
        if (!IsAllowedAddress(next) || IsDowngrade(*current, next)) {
            // Query and user info are stripped from the message, so they never reach a log.
            m_failure = "refused redirect to " + next.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toStdString();
            reply->abort();
            return;
        }
        *current = next;
        // Under the user-verified policy Qt follows the hop only once this is emitted.
        emit reply->redirectAllowed();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, reply]() {
        bool known = false;
        const qulonglong length = reply->header(QNetworkRequest::ContentLengthHeader).toULongLong(&known);
        // An announced length over the cap aborts before any of the body is read.
        if (known && length > m_maxBytes && m_failure.empty()) {
            m_failure = "the body is larger than allowed";
            reply->abort();
        } else if (known && !IsRedirect(*reply)) {
            // With 400 ms grace at 1000 bytes/s, an announced 1000 bytes moves the deadline to
            // 1400 ms from the start; a redirect head leaves the cap's deadline in place.
            ArmDeadline(length);
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, reply]() {
        // At most 1 MiB per read; the loop stops as soon as a failure is recorded.
        while (m_failure.empty() && reply->bytesAvailable() > 0) {
            const QByteArray block = reply->read(std::min<qint64>(reply->bytesAvailable(), 1 << 20));
            // The cap is checked before writing, so the file never holds more than maxBytes: 800
            // unannounced bytes against a 500-byte cap fail on the block that crosses it.
            if (m_written + static_cast<std::uint64_t>(block.size()) > m_maxBytes) {
                m_failure = "the body is larger than allowed";
            } else if (m_file.write(block) != block.size()) {
                m_failure = "cannot write the body: " + m_file.errorString().toStdString();
            } else {
                m_written += static_cast<std::uint64_t>(block.size());
                continue;
            }
            // Shared by both failure branches; a successful write continues the loop and never
            // gets here.
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply]() {
        // Bytes that arrived with the end of the reply are drained first; the connection is direct
        // on this thread, so the emit runs readyRead before the checks below.
        if (m_failure.empty() && reply->bytesAvailable() > 0)
            emit reply->readyRead();
        // Precedence: a recorded failure, then Qt's error, then a status outside 2xx, then a body
        // length different from the announced one, then a failed flush.
        std::string error = m_failure;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        bool known = false;
        const qulonglong length = reply->header(QNetworkRequest::ContentLengthHeader).toULongLong(&known);
        if (error.empty() && reply->error() != QNetworkReply::NoError)
            error = reply->errorString().toStdString();
        else if (error.empty() && (status < 200 || status > 299))
            error = "HTTP status " + std::to_string(status);
        else if (error.empty() && known && length != m_written)
            error = "the body is shorter than announced";
        else if (error.empty() && !m_file.flush())
            error = "cannot write the body: " + m_file.errorString().toStdString();
        // Cleared before Finish, so a cancel or start made from the completion does not abort this
        // reply again; deleteLater because the reply is still emitting this signal.
        m_reply = nullptr;
        reply->deleteLater();
        Finish(error);
    });
}

void NetworkDownloader::ArmDeadline(std::uint64_t bodyBytes)
{
    // A rate of 0 disables the deadline: the timer is never started.
    if (m_minimumRate == 0)
        return;
    // QTimer counts in int milliseconds: a deadline beyond about 24 days is no deadline at all.
    const std::uint64_t limitMs = static_cast<std::uint64_t>(std::max(m_graceMs, 0))
        + std::min<std::uint64_t>(bodyBytes, std::uint64_t{1} << 50) * 1000 / m_minimumRate;
    const auto elapsed = static_cast<std::uint64_t>(m_started.elapsed());
    // A deadline already passed becomes a 0 ms timer, which fires on the next pass of the event
    // loop.
    const std::uint64_t remaining = limitMs > elapsed ? limitMs - elapsed : 0;
    m_deadline.start(static_cast<int>(std::min<std::uint64_t>(remaining, std::numeric_limits<int>::max())));
}

void NetworkDownloader::cancel()
{
    m_deadline.stop();
    m_done = nullptr;
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        // Disconnecting before the abort keeps the finished handler from running and calling
        // Finish.
        QObject::disconnect(reply, nullptr, reply, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    m_file.close();
}

void NetworkDownloader::Finish(const std::string& error)
{
    m_deadline.stop();
    m_file.close();
    // m_done is cleared before the call, so a second Finish does nothing and the completion may
    // start another transfer.
    if (Completion done = std::exchange(m_done, nullptr))
        done(error);
}

} // namespace App::Detail
