/*
 * Fixes a shown dialog to its laid-out size and, once per dialog, adds a dragger over its top
 * strip.
 */
#include "FormBuilding_p.h"

#include "GuiEvents/WidgetDragger.h"

#include <QDialog>

namespace Kaleon::FormBuilding {

void FitAndMakeDraggable(QDialog& dialog, int dragAreaHeight, bool& draggerInstalled)
{
    dialog.ensurePolished();
    dialog.adjustSize();
    dialog.setFixedSize(dialog.size());
    if (draggerInstalled)
        return;
    draggerInstalled = true;
    new GuiEvents::WidgetDragger(&dialog, QRect(0, 0, dialog.width(), dragAreaHeight));
}

} // namespace Kaleon::FormBuilding
