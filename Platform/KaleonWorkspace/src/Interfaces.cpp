/*
 * Holds the out-of-line destructors of the core and workspace interfaces, the WorkspaceWidget
 * constructor, and the joiner of settings keys.
 */
#include "Kaleon/IWorkspaceController.h"
#include "Kaleon/IWorkspaceWindow.h"
#include "Kaleon/WorkspaceWidget.h"
#include "PhotoCore/ICoreEventHandler.h"
#include "PhotoCore/IDrawerEventHandler.h"
#include "PhotoCore/IStatisticsEventHandler.h"
#include "PhotoUtil/SettingsName.h"

namespace PhotoCore {
IStatisticsEventHandler::~IStatisticsEventHandler() = default;
ICoreEventHandler::~ICoreEventHandler() = default;
IDrawerEventHandler::~IDrawerEventHandler() = default;
} // namespace PhotoCore

namespace Kaleon {
IWorkspaceSession::~IWorkspaceSession() = default;
IWorkspaceController::~IWorkspaceController() = default;
IWorkspaceWindow::~IWorkspaceWindow() = default;

WorkspaceWidget::WorkspaceWidget(QWidget* parent) : QWidget(parent) {}
WorkspaceWidget::~WorkspaceWidget() = default;
} // namespace Kaleon

namespace PhotoUtil::Settings {

// Empty parts are skipped without leaving separators, so Name("View", "", "Zoom") gives
// "View/Zoom". Three empty parts give an empty key.
std::string Name(const std::string& group, const std::string& key, const std::string& suffix)
{
    std::string name;
    for (const std::string* part : {&group, &key, &suffix}) {
        if (part->empty())
            continue;
        if (!name.empty())
            name += '/';
        name += *part;
    }
    return name;
}

} // namespace PhotoUtil::Settings
