#include "Extensions/URLHandler.h"

#include "Extensions/PreferredBrowser.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace App {

URLHandler::URLHandler(QObject* parent, PreferredBrowser& browser) : QObject(parent), m_browser(browser)
{
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "OpenURLWithPreferredBrowser");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "OpenURLWithPreferredBrowser");
}

URLHandler::~URLHandler() = default;

void URLHandler::OpenURLWithPreferredBrowser(const QUrl& url)
{
    // Only web addresses reach the browser; their text can never read as an option.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return;
    const QString path = m_browser.Path();
    if (!path.isEmpty() && QProcess::startDetached(path, {url.toString()}))
        return;
    // Called from a handler, Qt skips the handlers and asks the system.
    QDesktopServices::openUrl(url);
}

} // namespace App
