/*
 * Forwards free-function calls to the running editor application's action parser and
 * widget-controls parser, looked up through the Qt application instance on each call.
 * InstallShellParsers hands the menu-bar and widget parsers to SetShellParsers as callables.
 */
#include "Accessors.h"

#include "App/ActionParser.h"
#include "KaleonApplication.h"
#include "ShellParsers.h"

#include <QCoreApplication>

namespace Kaleon {

namespace {

App::ActionParser& Actions() { return *CurrentApplication()->actionParser(); }

void ParseButtons(QWidget* widget) { CurrentApplication()->GetWidgetControlsParser()->parseWidget(widget); }

} // namespace

Application* CurrentApplication() { return qobject_cast<Application*>(QCoreApplication::instance()); }

void ParseAction(QAction* action) { Actions().parseAction(action); }

void ParseMenu(QMenu* menu) { Actions().parseMenu(menu); }

void ParseActions(QList<QAction*> actions) { Actions().parseActions(actions); }

void UpdateWidgetControls() { CurrentApplication()->GetWidgetControlsParser()->update(); }

void InstallShellParsers()
{
    // The lambda and ParseButtons look up the application when each is called, not when they are
    // installed.
    SetShellParsers([](QMenuBar* menuBar) { Actions().parseMenuBar(menuBar); }, &ParseButtons);
}

} // namespace Kaleon
