/*
 * Adapts the generic customisation manager to the editor. The title falls back to the product
 * name, and the first-start page is given only on a version's first start. A theme change
 * re-applies the united style sheet. The first-start flag is set from outside, after
 * StartsNewVersion compares the stored version with the product's.
 */
#include "CustomizationKaleon.h"

#include "Application.h"

#include "Core/VersionUtil.h"

#include <QStyle>

namespace Kaleon {

CustomizationKaleon::CustomizationKaleon(const ioPath& file)
    : App::CustomizationManager(file, ApplicationType::Editor)
{
}

CustomizationKaleon::~CustomizationKaleon() = default;

std::string CustomizationKaleon::GetApplicationTitle() const
{
    const std::string title = GetApplicationBaseTitle();
    return title.empty() ? GetProductNameWithOrganization() : title;
}

std::string CustomizationKaleon::GetUrlOnFirstStart() const
{
    // Every start other than a version's first gets an empty string.
    return m_firstStartOfVersion ? App::CustomizationManager::GetUrlOnFirstStart() : std::string();
}

// A locale change needs no action here.
void CustomizationKaleon::OnLocaleChanged(const std::string&) {}

void CustomizationKaleon::OnThemeChanged(const std::string&)
{
    auto* application = qobject_cast<App::Application*>(QCoreApplication::instance());
    const std::shared_ptr<App::ILookAndFeelManager> lookAndFeel =
        application != nullptr ? application->GetLookAndFeel() : nullptr;
    // Without an App::Application or a look-and-feel manager, nothing is restyled.
    if (!lookAndFeel)
        return;
    application->setStyleSheet(QString::fromUtf8(lookAndFeel->GetUnitedStylesheet().c_str()));
    QStyle* style = QApplication::style();
    // Unpolishing then polishing makes the current style re-apply to the application after its
    // style sheet changed.
    style->unpolish(application);
    style->polish(application);
}

bool CustomizationKaleon::IsFirstStartOfVersion() const { return m_firstStartOfVersion; }
void CustomizationKaleon::SetFirstStartOfVersion(bool firstStart) { m_firstStartOfVersion = firstStart; }

bool CustomizationKaleon::StartsNewVersion(const std::string& storedVersion, const Core::Version& productVersion)
{
    // Only the major parts are compared: stored "3-1-0" against product 3.2 gives false, and "2-9"
    // against 3.2 gives true.
    return Core::Util::VersionFromString(storedVersion, "-").major != productVersion.major;
}

} // namespace Kaleon
