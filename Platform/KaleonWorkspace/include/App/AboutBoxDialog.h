#pragma once

#include "KaleonWorkspaceExport.h"

#include <QString>

#include <memory>
#include <string>

class QWidget;

namespace App {

class ICustomizationManager;
class ILinksManager;
class ILookAndFeelManager;

// The product's About box.
class KALEON_WORKSPACE_EXPORT AboutBoxDialog
{
public:
    // Shows the box modally with the product's name, the description and its home page.
    static void ShowAbout(const std::string& productName, const QString& description, const QString& homePage,
                          const std::shared_ptr<ICustomizationManager>& customization,
                          const std::shared_ptr<ILinksManager>& links,
                          const std::shared_ptr<ILookAndFeelManager>& lookAndFeel, QWidget* parent);
};

} // namespace App
