#pragma once

#include "GestureEmitter.h"

#include <QAbstractItemView>
#include <QPoint>

class QAbstractScrollArea;

namespace App {

// Scrolls a scroll area by panning, the content following the finger. An item view scrolls per
// pixel while a pan lasts and gets its own scroll modes back at its end.
class APPLICATION_EXPORT Gesture::Scroller : public Gesture::Emitter
{
    Q_OBJECT

public:
    // Becomes a child of area, where the router finds it; wants every kind of pan.
    explicit Scroller(QAbstractScrollArea* area);
    ~Scroller() override;

public slots:
    void scrollByPanning(const App::Gesture::Pan& pan);

private:
    QAbstractScrollArea* m_area;
    QAbstractItemView* m_view;
    QPoint m_lastPoint;
    QAbstractItemView::ScrollMode m_horizontalMode = QAbstractItemView::ScrollPerItem;
    QAbstractItemView::ScrollMode m_verticalMode = QAbstractItemView::ScrollPerItem;
};

} // namespace App
