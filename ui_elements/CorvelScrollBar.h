#pragma once

#include "CorvelElementsExport.h"

#include <QScrollBar>

class QAbstractScrollArea;

namespace Corvel {

// A scroll bar that draws its handle only while the mouse is over its scroll area and there is
// something to scroll; groove and arrows are drawn as the style decides.
class CORVEL_ELEMENTS_EXPORT CorvelScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    // The area becomes the bar's parent; the bar repaints as the mouse enters and leaves it.
    CorvelScrollBar(Qt::Orientation orientation, QAbstractScrollArea* area);
    ~CorvelScrollBar() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractScrollArea* m_area;
};

// Gives the area a vertical and a horizontal CorvelScrollBar; the area owns them and deletes the
// bars they replace.
CORVEL_ELEMENTS_EXPORT void convertScrollBarsToCorvel(QAbstractScrollArea* area);

} // namespace Corvel
