/*
 * Keeps the two callbacks the application installs in one function-local static and forwards menu
 * bars and widgets to them. Each forward call does nothing while its callback is empty or the
 * pointer is null.
 */
#include "ShellParsers.h"

namespace Kaleon {

namespace {

struct Parsers
{
    MenuBarParser menuBar;
    WidgetControlsParser widgetControls;
};

Parsers& TheParsers()
{
    static Parsers parsers;
    return parsers;
}

} // namespace

void SetShellParsers(MenuBarParser menuBarParser, WidgetControlsParser widgetControlsParser)
{
    // Replaces both callbacks together, so installing again drops the earlier pair.
    TheParsers() = {std::move(menuBarParser), std::move(widgetControlsParser)};
}

void ParseMenuBar(QMenuBar* menuBar)
{
    if (TheParsers().menuBar && menuBar != nullptr)
        TheParsers().menuBar(menuBar);
}

void ParseWidgetControls(QWidget* widget)
{
    if (TheParsers().widgetControls && widget != nullptr)
        TheParsers().widgetControls(widget);
}

} // namespace Kaleon
