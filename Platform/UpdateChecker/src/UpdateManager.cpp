/*
 * Runs update checks and reports their outcome to the request's observers. CheckForUpdates either
 * calls Check at once or, for an automatic request with a gateway, proposes a closure that holds a
 * copy of the request and a QPointer to its parent. Check puts the request through gates in a
 * fixed order, reporting one event and stopping at the first gate that fails. Otherwise it reports
 * a start and fetches the feed, and the reply handler reports failure, no update or an update.
 */
#include "App/UpdateManager.h"

#include "App/ICustomizationManager.h"
#include "App/IInternetConnectionChecker.h"
#include "Core/VersionUtil.h"
#include "ExternalStimulus/IGateway.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <glog/logging.h>

#include <tuple>

namespace App {

namespace {

constexpr int kFeedTimeoutMs = 10000;

bool Newer(const Core::Version& offered, const Core::Version& running)
{
    // The comparison is lexicographic. For 2.1.0 against 2.0.9 the majors are equal, then 1 > 0,
    // so it is newer; equal versions are not newer and report no update.
    return std::tie(offered.major, offered.minor, offered.patch) > std::tie(running.major, running.minor, running.patch);
}

void Report(const UpdateManager::Initializer& request, void (IUpdateManagerObserver::*notification)())
{
    for (IUpdateManagerObserver* observer : request.observers)
        (observer->*notification)();
}

void Check(const UpdateManager::Initializer& request)
{
    if (request.parent == nullptr || !request.resolver || !request.resolver->IsEnabled() || !request.customization) {
        Report(request, &IUpdateManagerObserver::OnCheckSkipped);
        return;
    }
    const QUrl feed(QString::fromStdString(request.resolver->GetFeedUrl()));
    if (feed.scheme() != QLatin1String("https")) {
        // The feed decides which version is offered: it is read only over an authenticated channel.
        LOG(WARNING) << "Update check skipped: the feed address is not https";
        Report(request, &IUpdateManagerObserver::OnCheckSkipped);
        return;
    }
    // A request without a connection checker is treated as connected.
    if (request.connectionChecker && !request.connectionChecker->IsConnected()) {
        Report(request, &IUpdateManagerObserver::OnOffline);
        return;
    }
    Report(request, &IUpdateManagerObserver::OnCheckStarted);
    // The manager is a child of the parent and is the connection's context, so if the parent is
    // destroyed before the reply arrives, the manager is deleted and the handler never runs.
    auto* network = new QNetworkAccessManager(request.parent);
    QNetworkRequest get(feed);
    get.setTransferTimeout(kFeedTimeoutMs);
    QNetworkReply* reply = network->get(get);
    QObject::connect(reply, &QNetworkReply::finished, network, [request, reply, network] {
        // Deferred deletion keeps the reply readable for the rest of this handler; both objects go
        // once control returns to the event loop.
        reply->deleteLater();
        network->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            LOG(WARNING) << "Update check failed: " << reply->errorString().toStdString();
            Report(request, &IUpdateManagerObserver::OnCheckFailed);
            return;
        }
        const std::string line = reply->readLine(64).trimmed().toStdString();
        const Core::Version offered = Core::Util::VersionFromString(line, ".");
        const Core::Version running = request.customization->GetProductVersion();
        if (!Newer(offered, running)) {
            Report(request, &IUpdateManagerObserver::OnUpdateNotAvailable);
            return;
        }
        // OnUpdateAvailable takes both versions, so it cannot go through Report.
        for (IUpdateManagerObserver* observer : request.observers)
            observer->OnUpdateAvailable(running, offered);
    });
}

} // namespace

IUpdateManagerObserver::~IUpdateManagerObserver() = default;
WebConfig::IUpdateCheckerResolver::~IUpdateCheckerResolver() = default;

const std::string UpdateManager::AUTO_UPDATE_ACTION = "REQUEST_CHECK_AUTO_UPDATE";

UpdateManager::Initializer::Initializer(QObject* owner) : parent(owner) {}
UpdateManager::Initializer::~Initializer() = default;

void UpdateManager::CheckForUpdates(const Initializer& initializer)
{
    if (initializer.kind != 1 || !initializer.gateway) {
        Check(initializer);
        return;
    }
    // The gateway may run the check much later: the parent is watched until then.
    QPointer<QObject> parent(initializer.parent);
    initializer.gateway->ProposeAction({AUTO_UPDATE_ACTION, [initializer, parent] {
                                            UpdateManager::Initializer request = initializer;
                                            request.parent = parent.data();
                                            Check(request);
                                        }});
}

} // namespace App
