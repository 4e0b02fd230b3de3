#pragma once

#include "ApplicationExport.h"

#include <QObject>

class QUrl;

namespace App {

class PreferredBrowser;

// Routes the http and https addresses opened through QDesktopServices::openUrl to the preferred
// browser: registered for both schemes while it lives (a later handler of a scheme replaces it).
class APPLICATION_EXPORT URLHandler : public QObject
{
    Q_OBJECT

public:
    // browser must outlive the handler.
    URLHandler(QObject* parent, PreferredBrowser& browser);
    ~URLHandler() override;

public slots:
    // Starts the browser, without a shell, with the address as its one argument; without a
    // browser, or when it does not start, hands the address to the system's handler. Other
    // schemes are ignored.
    void OpenURLWithPreferredBrowser(const QUrl& url);

private:
    PreferredBrowser& m_browser;
};

} // namespace App
