#pragma once

#include "ApplicationExport.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace App {

class IProductSettingsManager;

// The web browser in which the application opens web links: the path of its executable, kept
// in the product setting "PreferredBrowser" and looked up again when that file is gone.
// GUI thread only.
class APPLICATION_EXPORT AbstractPreferredBrowser
{
public:
    // What a path is chosen from.
    struct PreferredBrowserContext
    {
        QString locale;
        // The browser chosen at installation, as an executable file name ("chrome.exe"); may be empty.
        QString browser;
        // The path stored by an earlier Init; may be empty.
        QString preferredBrowser;
    };
    using ContextCallback = std::function<PreferredBrowserContext()>;

    // An empty manager is allowed: then nothing is stored.
    explicit AbstractPreferredBrowser(const std::shared_ptr<IProductSettingsManager>& productSettings);
    AbstractPreferredBrowser(const AbstractPreferredBrowser& other);
    AbstractPreferredBrowser& operator=(const AbstractPreferredBrowser& other);
    virtual ~AbstractPreferredBrowser();

    // Takes the stored path when the installer named no browser and the file exists, else the
    // path FindPath gives; stores it when it changed or is empty.
    void Init(const PreferredBrowserContext& context);
    // The path, chosen again through the context callback when it names no existing file.
    QString Path();
    // The executable's file name; empty for no path. Does not look again.
    QString Name() const;
    // The user agent of this browser; that of "browser.exe" for any name not in the table.
    QString UserAgent() const;
    void SetContextCallback(const ContextCallback& callback);

    // Executable file name to user agent.
    static const std::map<QString, QString> m_UserAgentMap;

protected:
    // The path of the browser the context names, or an empty text.
    virtual QString FindPath(const PreferredBrowserContext& context) = 0;

private:
    QString m_path;
    ContextCallback m_contextCallback;
    std::shared_ptr<IProductSettingsManager> m_productSettings;
};

} // namespace App
