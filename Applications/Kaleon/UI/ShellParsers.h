#pragma once

#include <functional>

class QMenuBar;
class QWidget;

namespace Kaleon {

// The editor application's parsers of tagged menus and of widget controls. The application
// installs them; until it has, the two calls below do nothing. The widget-controls parser may
// see the same buttons more than once, so its handlers must be idempotent. GUI thread only.
using MenuBarParser = std::function<void(QMenuBar*)>;
using WidgetControlsParser = std::function<void(QWidget*)>;

void SetShellParsers(MenuBarParser menuBarParser, WidgetControlsParser widgetControlsParser);

// Hands the menu bar to the action parser, whose handlers act on the actions' tags.
void ParseMenuBar(QMenuBar* menuBar);
// Hands the widget to the widget-controls parser, which applies its handlers to every button.
void ParseWidgetControls(QWidget* widget);

} // namespace Kaleon
