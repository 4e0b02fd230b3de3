#pragma once

#include "ILookAndFeelManager.h"

#include "App/CustomizationManager.h"
#include "Core/Version.h"

#include <string>

namespace Kaleon {

// The editor's customisation: the customisation file's answers, but for the application title
// and the page to open on the first start of a version, and a listener to the look-and-feel
// manager that re-applies the application's style sheet on every theme change. GUI thread only.
class CustomizationKaleon : public App::CustomizationManager, public App::ILookAndFeelObserver
{
public:
    // file is the customisation file; a relative one is found beside the program.
    explicit CustomizationKaleon(const ioPath& file);
    ~CustomizationKaleon() override;

    // The base title; the product name with the organisation when that is empty.
    std::string GetApplicationTitle() const override;
    // The customisation's page on the first start of a version, empty on every other start.
    std::string GetUrlOnFirstStart() const override;

    void OnLocaleChanged(const std::string& locale) override;
    // Re-applies the running application's united style sheet, whatever the theme.
    void OnThemeChanged(const std::string& theme) override;

    // True until set otherwise.
    bool IsFirstStartOfVersion() const;
    void SetFirstStartOfVersion(bool firstStart);

    // Whether a run of product version productVersion is the first of its version, given the
    // version an earlier run stored (parts joined by "-"): only the major parts count.
    static bool StartsNewVersion(const std::string& storedVersion, const Core::Version& productVersion);

private:
    bool m_firstStartOfVersion = true;
};

} // namespace Kaleon
