#pragma once

#include "AppSupportExport.h"

#include <functional>
#include <memory>

class QWidget;

namespace App {

class ILinksManager;
class ISettingsManager;

// The dialog in which the user registers an e-mail address.
class APP_SUPPORT_EXPORT AbstractEmailDialog
{
public:
    virtual ~AbstractEmailDialog();
    // Runs the dialog modally. When the user confirms, the address is stored under "UserEmail"
    // and "isConfirmed" becomes "1" in the settings the dialog was made with.
    virtual void Run() = 0;
};

// Makes e-mail dialogs.
class APP_SUPPORT_EXPORT EmailDialogCreator
{
public:
    using Factory = std::function<std::unique_ptr<AbstractEmailDialog>(
        std::shared_ptr<ISettingsManager>, std::shared_ptr<ILinksManager>, QWidget*)>;

    EmailDialogCreator();
    ~EmailDialogCreator();

    // A new dialog, or none when settings are missing (or the factory in place gives none).
    std::unique_ptr<AbstractEmailDialog> Create(std::shared_ptr<ISettingsManager> settings,
                                                std::shared_ptr<ILinksManager> links, QWidget* parent);

    // Tests put a factory of their own in place of the real dialog; an empty one restores it.
    // GUI thread only.
    static void SetFactoryForTesting(Factory factory);
};

} // namespace App
