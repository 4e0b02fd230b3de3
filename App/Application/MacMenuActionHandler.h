#pragma once

#include "ApplicationExport.h"

#include <QObject>

#include <functional>

class QMenuBar;
class QWidget;

namespace App {

// Wires the application menu ("menuMacOSMenu": hide, hide others, preferences, and quit on its
// last action) and the window menu ("menuWindow": minimize, zoom, bring all to front) of a menu
// bar, found by object name, to window operations and the standard shortcuts. Minimize and zoom
// act on the active window when canManipulate allows it (always, when it is empty). A child of
// the menu bar; menus or actions that are missing are skipped.
class APPLICATION_EXPORT MacMenuActionHandler : public QObject
{
    Q_OBJECT

public:
    MacMenuActionHandler(QMenuBar* menuBar, std::function<bool(QWidget*)> canManipulate);
    ~MacMenuActionHandler() override;

private slots:
    // Hiding and bringing to front are not offered by this platform's window system.
    void onHideItself();
    void onHideOthers();
    void onMinimize();
    void onZoom();
    void onBringAllToFront();

private:
    virtual bool canManipulateWithWidget(QWidget* widget);

    std::function<bool(QWidget*)> m_canManipulate;
};

} // namespace App
