#pragma once

#include "CorvelElementsExport.h"
#include "CorvelFadeOverlayPropertyHelper.h"

#include <QWidget>

class QAbstractScrollArea;

namespace Corvel {

// A gradient strip over one edge of its parent, opaque at the edge and transparent inwards,
// telling the user that more content lies beyond. Mouse input passes through to the content;
// the strip follows the parent's moves and resizes.
class CORVEL_ELEMENTS_EXPORT CorvelFadeOverlay : public QWidget
{
    Q_OBJECT

public:
    enum Position { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    // The parent is required: the strip is laid against the parent's edge.
    CorvelFadeOverlay(Position position, QWidget* parent);
    ~CorvelFadeOverlay() override;

    // Lays the strip against its edge of the parent with the theme's thickness.
    void updatePos();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Position m_position;
    CorvelFadeOverlayPropertyHelper m_helper;
};

// Puts a pair of fade overlays on the area's edges across the orientation (top and bottom for
// Qt::Vertical, left and right for Qt::Horizontal); each is shown only while the area's scroll
// bar of that orientation can still move towards its edge. The area owns both.
CORVEL_ELEMENTS_EXPORT void installFadeOverlays(Qt::Orientation orientation, QAbstractScrollArea* area);

} // namespace Corvel
