/*
 * Keeps the viewer's shown picture across runs. Save writes that picture's path and a newline to a
 * session file in the application's local data folder, then names that file and the session id in
 * the application settings. LastSessionStored looks for that settings entry. Both need the running
 * application to be App::Application; otherwise Save does nothing and LastSessionStored gives
 * false.
 */
#include "LastSession_p.h"

#include "PhotoCore/SettingsKeys.h"
#include "PhotoUtil/Settings.h"
#include "PhotoUtil/SettingsName.h"

#include "App/IApplicationSettingsManager.h"
#include "App/IProductSettingsManager.h"
#include "Application.h"
#include "Tarsel/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Kaleon {

namespace {

// Stored under the session id key by Save and returned by GetName.
const char* const SESSION_ID = "last";

std::string FileKey()
{
    return PhotoUtil::Settings::Name(PhotoCore::Settings::OPEN, PhotoCore::Settings::FILE, "");
}

std::string IdKey()
{
    return PhotoUtil::Settings::Name(PhotoCore::Settings::SESSION, PhotoCore::Settings::ID, "");
}

// Null outside the editor's own application.
const App::Application* Running()
{
    return qobject_cast<const App::Application*>(QCoreApplication::instance());
}

std::shared_ptr<App::IApplicationSettingsManager> Store()
{
    const App::Application* application = Running();
    return application != nullptr ? application->GetSettingsManager() : nullptr;
}

bool Wanted()
{
    const App::Application* application = Running();
    const auto product = application != nullptr ? application->GetProductSettingsManager() : nullptr;
    // Without product settings the session counts as unwanted; an unset preference counts as
    // ticked.
    return product && product->GetBool(PhotoUtil::Settings::SHOW_LAST_SESSION, true);
}

QString SessionFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("last.session"));
}

} // namespace

bool LastSessionStored()
{
    const auto store = Store();
    return store && Wanted() && store->Contains(FileKey());
}

LastSession::LastSession(std::function<QString()> currentFile) : m_currentFile(std::move(currentFile)) {}

LastSession::~LastSession() = default;

std::string LastSession::GetName() const
{
    return SESSION_ID;
}

void LastSession::Save()
{
    const auto store = Store();
    if (!store)
        return;
    const QString picture = m_currentFile();
    const QString file = SessionFile();
    // An empty picture while restoring only means it is not shown yet, so the stored session is
    // kept.
    if (picture.isEmpty() && m_restoring && Wanted())
        return;
    if (picture.isEmpty() || !Wanted()) {
        store->Remove(FileKey());
        store->Remove(IdKey());
        QFile::remove(file);
        return;
    }
    // The data folder may not exist before the first save.
    QDir().mkpath(QFileInfo(file).path());
    QSaveFile out(file);
    // QSaveFile replaces the file only on commit; any failing step throws before the settings keys
    // are written.
    if (!out.open(QIODevice::WriteOnly) || out.write((picture + QLatin1Char('\n')).toUtf8()) < 0 || !out.commit())
        TARSEL_THROW("The session cannot be saved in " + file.toStdString() + ": " + out.errorString().toStdString());
    // The path is stored in the local 8-bit file-name encoding.
    store->SetString(FileKey(), QFile::encodeName(file).toStdString());
    store->SetString(IdKey(), SESSION_ID);
}

void LastSession::OnRestoreRequested()
{
    // Restoring opened the picture the session names: nothing is left to do.
}

} // namespace Kaleon
