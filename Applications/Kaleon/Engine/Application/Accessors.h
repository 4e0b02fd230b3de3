#pragma once

#include <QList>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace Kaleon {

class Application;

// The running editor application; null when the application object is of another class.
Application* CurrentApplication();

// The application's action parser and widget-controls parser at work. Called only while the
// editor's application object exists. ParseMenuBar and ParseWidgetControls are the main window's
// (ShellParsers.h); InstallShellParsers points them here.
void ParseAction(QAction* action);
void ParseMenu(QMenu* menu);
void ParseActions(QList<QAction*> actions);
void UpdateWidgetControls();
void InstallShellParsers();

} // namespace Kaleon
