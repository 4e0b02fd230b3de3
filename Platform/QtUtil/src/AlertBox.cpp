/*
 * Builds a QMessageBox whose icon is picked from the AlertBox level: Information, Critical or
 * Question. The constructor passes its other arguments straight to QMessageBox. Exec turns the
 * integer result of exec() into a StandardButton.
 */
#include "Util/AlertBox.h"

namespace Util {

namespace {

// A level value outside the three enumerators leaves the switch and gets no icon.
QMessageBox::Icon IconOf(AlertBox::Level level)
{
    switch (level) {
    case AlertBox::Information:
        return QMessageBox::Information;
    case AlertBox::Error:
        return QMessageBox::Critical;
    case AlertBox::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// The icon is chosen before the base is constructed, because it is a QMessageBox constructor
// argument.
AlertBox::AlertBox(Level level, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                   QWidget* parent, Qt::WindowFlags flags)
    : QMessageBox(IconOf(level), title, text, buttons, parent, flags)
{
}

AlertBox::~AlertBox() = default;

QMessageBox::StandardButton AlertBox::Exec()
{
    // With standard buttons, exec() answers the pressed button's value.
    return static_cast<QMessageBox::StandardButton>(exec());
}

} // namespace Util
