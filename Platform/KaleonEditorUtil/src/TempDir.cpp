/*
 * Finds the folders for temporary files. The stored setting and the product id come from the
 * application object only when it implements IApplicationManagers; otherwise both are empty.
 */
#include "Kaleon/TempDir.h"

#include "App/IApplicationManagers.h"
#include "App/IApplicationSettingsManager.h"
#include "App/ICustomizationManager.h"
#include "PhotoUtil/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// The framework's application object offers its managers through this interface; any other
// application object has none.
const App::IApplicationManagers* RunningApplication()
{
    // A plain QCoreApplication, or no application object at all, gives null here.
    return dynamic_cast<const App::IApplicationManagers*>(QCoreApplication::instance());
}

std::string ProductId()
{
    const App::IApplicationManagers* application = RunningApplication();
    const auto customization = application != nullptr ? application->GetCustomizationManager() : nullptr;
    return customization ? customization->GetProductId() : std::string();
}

} // namespace

namespace Core {

std::string GetProductTemporaryFilesDir(const std::string& productId)
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    // cleanPath drops the trailing separator: "/tmp" with id "abc" gives "/tmp/abc", and an empty
    // id gives "/tmp".
    return QDir::cleanPath(root + QLatin1Char('/') + QString::fromStdString(productId)).toStdString();
}

} // namespace Core

namespace Kaleon {

QString AddLastSeparator(const QString& path)
{
    // "/a" gives "/a/"; "/a/" comes back unchanged.
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString GetTempDirPath(bool withProductSuffix)
{
    const App::IApplicationManagers* application = RunningApplication();
    const auto settings = application != nullptr ? application->GetSettingsManager() : nullptr;
    std::string stored = settings ? settings->GetString(PhotoUtil::Settings::TEMP_DIR_PATH, std::string()) : std::string();
    // An empty stored value means no folder was chosen.
    if (stored.empty())
        stored = Core::GetProductTemporaryFilesDir(ProductId());
    const QString folder = QString::fromStdString(stored);
    return withProductSuffix ? AddTempDirPathProductIdSuffix(folder) : folder;
}

QString AddTempDirPathProductIdSuffix(const QString& path)
{
    // "/data/tmp" with id "abc" gives "/data/tmp/abc/"; with no id, "/data/tmp/".
    return AddLastSeparator(AddLastSeparator(path) + QString::fromStdString(ProductId()));
}

} // namespace Kaleon
