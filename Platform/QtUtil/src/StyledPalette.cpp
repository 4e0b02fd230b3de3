/*
 * Pushes the colours set on this widget into the application palette once the widget is polished.
 */
#include "Util/StyledPalette.h"

#include <QApplication>
#include <QEvent>

namespace Util {

StyledPalette::StyledPalette(QWidget* parent) : QWidget(parent) {}

StyledPalette::~StyledPalette() = default;

bool StyledPalette::event(QEvent* event)
{
    // The base class handles the event first, so the style sheet's values are already in m_colors
    // when they are read.
    const bool result = QWidget::event(event);
    // The style sheet's qproperty- values are set while the widget is polished.
    if (event->type() == QEvent::Polish) {
        QPalette palette = QApplication::palette();
        bool changed = false;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (m_colors[role].isValid()) {
                palette.setColor(QPalette::All, static_cast<QPalette::ColorRole>(role), m_colors[role]);
                changed = true;
            }
        }
        // The application palette is replaced only when at least one role has a valid colour.
        if (changed)
            QApplication::setPalette(palette);
    }
    return result;
}

} // namespace Util
