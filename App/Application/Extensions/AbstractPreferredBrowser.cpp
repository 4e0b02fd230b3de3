/*
 * Keeps the path of the browser executable across calls. Init chooses it, either from the stored
 * path or from the subclass's FindPath, and writes it back to the product settings. Path runs Init
 * again through the context callback whenever the remembered file is gone. Name and UserAgent only
 * read the remembered path, and the user-agent table is shared by every instance.
 */
#include "Extensions/AbstractPreferredBrowser.h"

#include "App/IProductSettingsManager.h"

#include <QFile>
#include <QFileInfo>

namespace App {

const std::map<QString, QString> AbstractPreferredBrowser::m_UserAgentMap = {
    {"browser.exe", "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
                    "Chrome/30.0.1599.12785 YaBrowser/13.12.1599.12785 Safari/537.36"},
    {"chrome.exe",
     "Mozilla/5.0 (Windows NT 6.1) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/41.0.2228.0 Safari/537.36"},
    {"firefox.exe", "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:40.0) Gecko/20100101 Firefox/40.1"},
    {"iexplore.exe", "Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; AS; rv:11.0) like Gecko"},
    {"launcher.exe", "Opera/9.80 (Windows NT 6.0) Presto/2.12.388 Version/12.14"},
    {"msedge.exe", "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                   "Chrome/96.0.4664.55 Safari/537.36 Edg/96.0.1054.43"},
    {"safari.exe", "Mozilla/5.0 (Windows; U; Windows NT 6.1; en-US) AppleWebKit/533.20.25 (KHTML, like Gecko) "
                   "Version/5.0.4 Safari/533.20.27"},
};

AbstractPreferredBrowser::AbstractPreferredBrowser(const std::shared_ptr<IProductSettingsManager>& productSettings)
    : m_productSettings(productSettings)
{
}

AbstractPreferredBrowser::AbstractPreferredBrowser(const AbstractPreferredBrowser& other) = default;
AbstractPreferredBrowser& AbstractPreferredBrowser::operator=(const AbstractPreferredBrowser& other) = default;
AbstractPreferredBrowser::~AbstractPreferredBrowser() = default;

void AbstractPreferredBrowser::Init(const PreferredBrowserContext& context)
{
    // Kept to tell whether the choice changed: if "a" was held before and FindPath gives "a"
    // again, nothing is written.
    const QString previous = m_path;
    // A browser named by the installer always means a new lookup.
    if (context.browser.isEmpty() && !context.preferredBrowser.isEmpty() && QFile::exists(context.preferredBrowser))
        m_path = context.preferredBrowser;
    else
        m_path = FindPath(context);
    // An empty result is written even when it is unchanged, so the stored setting ends empty
    // rather than keeping an older path.
    if ((m_path != previous || m_path.isEmpty()) && m_productSettings)
        m_productSettings->SetString("PreferredBrowser", m_path.toStdString());
}

QString AbstractPreferredBrowser::Path()
{
    if (!m_path.isEmpty() && QFile::exists(m_path))
        return m_path;
    // Without a callback, the old path is returned even if its file no longer exists.
    if (m_contextCallback)
        Init(m_contextCallback());
    return m_path;
}

QString AbstractPreferredBrowser::Name() const { return m_path.isEmpty() ? QString() : QFileInfo(m_path).fileName(); }

QString AbstractPreferredBrowser::UserAgent() const
{
    // The file name is matched with its case as it stands, so "Chrome.exe" is not found and gets
    // the default.
    const auto found = m_UserAgentMap.find(QFileInfo(m_path).fileName());
    // std::map orders its keys, so begin() is the alphabetically first key of this non-empty
    // table.
    return found != m_UserAgentMap.end() ? found->second : m_UserAgentMap.begin()->second;
}

void AbstractPreferredBrowser::SetContextCallback(const ContextCallback& callback) { m_contextCallback = callback; }

} // namespace App
