#pragma once

#include "ApplicationExport.h"

#include <memory>

namespace App {

class IApplicationSettingsManager;

// Keeps the custom colours of the standard colour dialog (shared by the whole process) across
// runs: making a helper restores them from the settings, destroying one saves them back, under
// the group "Tarsel::App::ColorDialogHelper". A copy shares the settings manager, restores
// nothing and saves again when it is destroyed. Colours are saved without their alpha.
class APPLICATION_EXPORT ColorDialogHelper
{
public:
    explicit ColorDialogHelper(const std::shared_ptr<IApplicationSettingsManager>& settings);
    ColorDialogHelper(const ColorDialogHelper& other);
    ColorDialogHelper& operator=(const ColorDialogHelper& other);
    // Saves; a failure to save is logged, never thrown.
    virtual ~ColorDialogHelper();

private:
    void Restore() const;
    void Save() const;

    std::shared_ptr<IApplicationSettingsManager> m_settings;
};

} // namespace App
